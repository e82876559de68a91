// The program read at link level: the symbols each object file defines and uses
// (nm over the objects the build made, or over a small tree compiled here), by
// the source under src/ each object comes from.
#pragma once
#include <map>
#include <string>
#include <vector>

// An object file and its source, relative to src/ ("base/files.cc"); the
// executable it is linked into ("molk" or "molk-plain", the same sources with
// every colour empty); and the folder it was compiled in, where the relative
// paths of its dependency file (path + ".d", the compiler's) start.
struct object_file {
  std::string source;
  std::string path;
  std::string program;
  std::string compile_dir;
};

// The executables, each built from every program source.
inline const char* const kPrograms[] = {"molk", "molk-plain"};

// One line of nm: the name as linked, nm's class letter (U used, T/D/B/R defined
// and global, lower case local, W/V/u shared definitions) and the section.
struct linked_symbol {
  std::string name;
  char type;
  std::string section;
  std::string object;  // the path of the object it is in
};

// The objects a list made by the build names, one a line: the executable, a
// blank and the object's path, which ends in src/<source>.o; they were compiled
// in the list's folder. Throws when the list cannot be read or names none.
std::vector<object_file> objects_listed(const std::string& list_path);

// Compiles every program source (a .cc but *_test.cc, as the build takes them)
// under src_dir (src_dir on the include path) for both executables, as the build
// does (molk-plain with MOLK_PLAIN defined), with debug information and a
// dependency file, where obj_dir holds no object of it yet; the objects of all.
// Throws with the compiler's complaints when a file does not compile.
std::vector<object_file> compile_tree(const std::string& src_dir, const std::string& obj_dir);
// Where compile_tree puts the object of source for program.
std::string tree_object(const std::string& obj_dir, const std::string& program, const std::string& source);

// The paths the compile of an object read, from its dependency file, as written
// there (relative ones start in o.compile_dir). Throws when there is none.
std::vector<std::string> dependencies_of(const object_file& o);

// The symbols of every object by its source, from one run of nm. Throws when nm
// fails or an object has no symbols.
std::map<std::string, std::vector<linked_symbol>> symbols_of(const std::vector<object_file>& objects);

// A linked name as C++ reads it ("follow_interface_language(molk_config*)").
std::string demangled(const std::string& name);

// What a shell command prints on its standard output, and whether it ended well.
bool run_command(const std::string& command, std::string* out);
// A text quoted for the shell.
std::string shell_quoted(const std::string& s);
