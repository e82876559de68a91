// Checks of the source tree's shape: the layer folders of src/, the includes and
// the linked uses between them, the test helpers kept out of the program, and
// the one program entry point. They read facts where the build has them: the
// objects of both executables (molk-plain's too, so that code only its build
// compiles is read), the symbols nm finds in them, and the headers the compiler
// itself says each compile read; and every program file as tokens, whatever its
// name.
//
// What they do not see, and why:
// - An include spelled through a macro another file defines, in a header no
//   compile reads: the compiler never expands it, and the text check resolves
//   only the file's own macros. A header some compile reads is seen whole.
// - Code under a condition neither executable's build takes (#ifdef _WIN32): no
//   object holds it, so it is read as text only.
// - A lower folder that reaches a higher one at run time only (a function pointer
//   handed through void*, a name looked up in a table of strings) leaves no
//   include and no linked use: telling a callback from a hidden hook is meaning.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "link_symbols.h"
#include "source_scan.h"

// The layer folders of src/, bottom to top.
inline const std::vector<std::string> kLayers = {"base",     "numerology", "pdf",   "options", "words",
                                                 "portraits", "explain",   "guide", "app"};

// Regular files under src_dir as paths relative to it, sorted.
std::vector<std::string> files_under(const std::string& src_dir);

// A file under src/, sorted by the tests' own rule: a test is a *_test.cc (the
// build links those into the unit tests), or a header that includes
// base/test_only.h (which fails every program build that includes it), or that
// mark itself. Every other file is a program file, whatever its name.
struct source_file {
  source_file(std::string r, std::string t) : rel(std::move(r)), text(std::move(t)) {}
  std::string rel;
  std::string text;
  bool test = false;
  // The file as tokens, scanned at the first call.
  const scanned_source& scanned() const;

 private:
  mutable std::shared_ptr<const scanned_source> scan_;
};
// Every regular file under src_dir, sorted.
std::vector<source_file> sources_under(const std::string& src_dir);
// The program files among them.
std::vector<source_file> program_files_under(const std::string& src_dir);

// The file under src/ an include of the file rel names, relative to src/: a
// quoted path beside rel when such a file is there, else from src/ (as -I src
// finds it); "" for a path that leaves src/.
std::string included_file(const std::string& src_dir, const std::string& rel, const include_directive& inc);

// Position of a layer folder in kLayers, or -1 when name is not a layer.
int layer_rank(std::string_view name);

// Every include under src_dir that names a higher layer than the file's own, or
// leaves its folder through "..", written out or through a macro the file
// defines: "folder/file.cc:line: included/path.h" (+ " through NAME"), sorted.
std::vector<std::string> upward_includes(const std::string& src_dir);

// Every header under src_dir that the compile of an object of one layer folder
// read from a higher one, whatever brought it in (a macro, a condition only one
// executable's build takes, a header between), from the compiler's own
// dependency file: "folder/file.cc reads folder/file.h", sorted.
std::vector<std::string> upward_reads(const std::vector<object_file>& objects, const std::string& src_dir);

// Every include, in a program file, of a test helper (a test file by the rule
// above) or of gtest's or gmock's headers: "folder/file.cc:line: included/path.h",
// sorted. A test may include a helper.
std::vector<std::string> test_helper_includes(const std::string& src_dir);
// Every line of a program file that names the tests' own way to make own texts
// (own_text_for_tests) in its code, but for the friend declaration in
// base/text_args.h: "folder/file:line", sorted.
std::vector<std::string> tests_door_uses(const std::string& src_dir);

// Every use, in an object of one layer folder, of a symbol defined in a higher
// folder, read at link level so that no name or declaration hides it (a forward
// declaration, extern, a vtable, a function's address): "folder/file.cc uses
// name, defined in folder/file.cc", sorted. A symbol defined in several folders
// (an inline function, a template) belongs to the lowest that defines it outright,
// else the lowest that holds a copy; one no object defines is a library's.
std::vector<std::string> upward_uses(const std::vector<object_file>& objects);

// Every use, in an object, of a call of the system on files (open and fopen, a file
// stream, stat, flock, rename, unlink, read and write, and their kin): "folder/file.cc
// uses name", with the C call's name ("open", also for its fortified and 64-bit forms)
// or the stream's ("std::basic_ifstream"), sorted, once each.
std::vector<std::string> system_file_calls(const std::vector<object_file>& objects);
// True for a name system_file_calls gives that opens or makes a file (open, fopen, a
// file stream, mkstemp and the like).
bool opens_a_file(std::string_view name);

// Every entry directly in src_dir that is not a layer folder, sorted.
std::vector<std::string> stray_entries(const std::string& src_dir);

// Every file under src_dir that defines main, relative to src_dir, sorted.
std::vector<std::string> main_definitions(const std::string& src_dir);

// Every line of a program file below app/ that names the program's configuration
// instance molk_c0, which app owns and passes down: "folder/file.cc:line", sorted.
std::vector<std::string> global_configuration_reads(const std::string& src_dir);

// The findings one per line, for a failure message.
std::string one_per_line(const std::vector<std::string>& findings);
