// The writable state below app/, read at link level: every variable an object
// of a lower folder keeps in a writable section (namespace-scope and static
// variables, whatever their name or type), so that a new one (a hook set from
// above, a flag left for a later read) cannot come in unnoticed.
#pragma once
#include <string>
#include <vector>

#include "link_symbols.h"

// A variable kept in .data, .bss or thread-local storage ("file: name"): the
// source of its object and its name as C++ reads it, without parameter lists,
// "(anonymous namespace)::" or ABI tags ("dict_slot()::slots"). Const data that
// needs relocation (.data.rel.ro) is not writable; a const object a constructor
// fills at start-up is, to the linker, and is listed.
struct writable_global {
  std::string file;
  std::string name;
  bool operator<(const writable_global& o) const { return file != o.file ? file < o.file : name < o.name; }
  bool operator==(const writable_global&) const = default;
};

// Every writable global of the objects of folders below app/, sorted; compiler
// and sanitizer bookkeeping (static guards, ODR indicators, the personality
// reference) aside.
std::vector<writable_global> writable_globals_below_app(const std::vector<object_file>& objects);

// A linked name as the list names it: "(anonymous namespace)::f(int, char)::n" ->
// "f()::n".
std::string short_name(const std::string& demangled_name);
