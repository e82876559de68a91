// Text helpers for expected texts that need nothing of the program, so the
// unit and the end-to-end tests can both build with them.
#pragma once
#include "base/test_only.h"
#include <string>
#include <string_view>

// n blanks.
inline std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// s n times over.
inline std::string rep(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}
