// The writable state below app/, read at link level: every variable an object
// of a lower folder, in either executable, keeps in a writable section
// (namespace-scope and static variables, whatever their name or type), so that a
// new one (a hook set from above, a flag left for a later read) cannot come in
// unnoticed; and the fields of each one's type, from the debug information, so
// that new state cannot hide in a listed one.
//
// What it does not see, and why:
// - State behind a pointer or inside a library's container a global holds (the
//   fields of what g_held points to, of T in a std::vector<T>): the global's own
//   bytes are the pointer or the library's members; following them is following
//   the program's values.
// - State a function keeps outside writable memory: in a file, the environment,
//   or a heap block nothing names.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "link_symbols.h"

// A variable kept in .data, .bss or thread-local storage ("file: name"): the
// source of its object and its name as C++ reads it, without parameter lists,
// "(anonymous namespace)::" or ABI tags ("dict_slot()::slots"). Const data that
// needs relocation (.data.rel.ro) is not writable; a const object a constructor
// fills at start-up is, to the linker, and is listed. fields: the data members
// of its type (of the element type, for an array), read from the object's debug
// information, where the program defines that type ("at_end fed feed pos"),
// so that a new field is new state; "" for a number, a pointer or a library's type.
struct writable_global {
  std::string file;
  std::string name;
  std::string fields;
  auto operator<=>(const writable_global&) const = default;
};

// Every writable global of the objects of folders below app/, sorted; compiler
// and sanitizer bookkeeping (static guards, ODR indicators, the personality
// reference) aside. The objects need debug information (readelf reads it).
std::vector<writable_global> writable_globals_below_app(const std::vector<object_file>& objects);

// A writable global a list names, why it is there, and the fields of its type
// when it was listed.
struct known_global {
  const char* file;
  const char* name;
  const char* why;
  const char* fields = "";
};

// Where a list of writable globals is no longer true, a line each: the globals
// found that it does not name ("file: name {fields}"), those whose fields differ
// from their entry's ("file: name holds {...}, listed as {...}"), and the
// entries nothing found ("file: name").
struct list_differences {
  std::vector<std::string> unlisted;
  std::vector<std::string> changed;
  std::vector<std::string> gone;
};
list_differences compared_with_list(const std::vector<writable_global>& found, std::span<const known_global> listed);

// A linked name as the list names it: "(anonymous namespace)::f(int, char)::n" ->
// "f()::n".
std::string short_name(const std::string& demangled_name);
