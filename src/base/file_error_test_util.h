// The file layer's typed errors as tests pass them between processes (an exit
// status, a pipe) and print them in a failure message.
#pragma once
#include "base/test_only.h"

#include <cstdlib>
#include <ostream>

#include "base/file_errors.h"

// The error as one number: 0 for none, the system's value, or 200 + the fault's
// place for the layer's own (every one of them fits an exit status).
inline int error_code(file_error e) {
  if (e.fault() == file_fault::system) return e.system_error();
  return e ? 200 + static_cast<int>(e.fault()) : 0;
}
// The error a number of error_code stands for.
inline file_error error_of_code(int code) {
  if (code >= 200 && code <= 200 + static_cast<int>(file_fault::system))
    return static_cast<file_fault>(code - 200);
  return file_error::from_system(code);
}

// For gtest's messages.
inline void PrintTo(const file_error& e, std::ostream* out) { *out << "'" << file_error_text(e) << "'"; }
inline void PrintTo(file_fault f, std::ostream* out) { *out << "'" << file_error_text(f) << "'"; }
