// Checks of the source tree's shape: the layer folders of src/, the includes and
// the linked uses between them, and the one program entry point.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "link_symbols.h"

// The layer folders of src/, bottom to top.
inline const std::vector<std::string> kLayers = {"base",     "numerology", "pdf",   "options", "words",
                                                 "portraits", "explain",   "guide", "app"};

// Regular files under src_dir as paths relative to it, sorted.
std::vector<std::string> files_under(const std::string& src_dir);

// Position of a layer folder in kLayers, or -1 when name is not a layer.
int layer_rank(std::string_view name);

// Every include under src_dir that names a higher layer than the file's own, or
// leaves its folder through "..": "folder/file.cc:line: included/path.h", sorted.
std::vector<std::string> upward_includes(const std::string& src_dir);

// Every include, in a program file (a source the program is built from: a .cc
// but *_test.cc, a header whose name does not hold "test"), of a test helper (a
// header whose name holds "test", such as text_args_test_util.h or
// gtest/gtest.h, or gmock's): "folder/file.cc:line: included/path.h", sorted. A
// helper for tests may include another.
std::vector<std::string> test_helper_includes(const std::string& src_dir);
// Every line of a program file (as above) outside comments that names the tests'
// own way to make own texts (own_text_for_tests), but for the friend declaration
// in base/text_args.h: "folder/file:line", sorted.
std::vector<std::string> tests_door_uses(const std::string& src_dir);

// Every use, in an object of one layer folder, of a symbol defined in a higher
// folder, read at link level so that no name or declaration hides it (a forward
// declaration, extern, a vtable, a function's address): "folder/file.cc uses
// name, defined in folder/file.cc", sorted. A symbol defined in several folders
// (an inline function, a template) belongs to the lowest that defines it outright,
// else the lowest that holds a copy; one no object defines is a library's.
std::vector<std::string> upward_uses(const std::vector<object_file>& objects);

// Every entry directly in src_dir that is not a layer folder, sorted.
std::vector<std::string> stray_entries(const std::string& src_dir);

// Every file under src_dir that defines main, relative to src_dir, sorted.
std::vector<std::string> main_definitions(const std::string& src_dir);

// Every line of a file below app/ (tests aside: names holding "test") that
// names the program's configuration instance molk_c0, which app owns and passes
// down: "folder/file.cc:line", sorted.
std::vector<std::string> global_configuration_reads(const std::string& src_dir);

// The findings one per line, for a failure message.
std::string one_per_line(const std::vector<std::string>& findings);
