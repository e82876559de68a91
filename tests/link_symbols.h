// The program read at link level: the symbols each object file defines and uses
// (nm over the objects the build made, or over a small tree compiled here), by
// the source under src/ each object comes from.
#pragma once
#include <map>
#include <string>
#include <vector>

// An object file and its source, relative to src/ ("base/files.cc").
struct object_file {
  std::string source;
  std::string path;
};

// One line of nm: the name as linked, nm's class letter (U used, T/D/B/R defined
// and global, lower case local, W/V/u shared definitions) and the section.
struct linked_symbol {
  std::string name;
  char type;
  std::string section;
};

// The objects a list made by the build names, one path a line; each path ends in
// src/<source>.o. Throws when the list cannot be read or names none.
std::vector<object_file> objects_listed(const std::string& list_path);

// Compiles every .cc under src_dir (src_dir on the include path) that has no
// object in obj_dir yet, with the compiler the build uses; the objects of all.
// Throws with the compiler's complaints when a file does not compile.
std::vector<object_file> compile_tree(const std::string& src_dir, const std::string& obj_dir);

// The symbols of every object by its source, from one run of nm. Throws when nm
// fails or an object has no symbols.
std::map<std::string, std::vector<linked_symbol>> symbols_of(const std::vector<object_file>& objects);

// A linked name as C++ reads it ("follow_interface_language(molk_config*)").
std::string demangled(const std::string& name);
