// Formats made at run time, for the tests that feed the printers generated text.
#pragma once
#include <string>
#include <string_view>

#include "base/test_only.h"
#include "base/text_args.h"

struct own_text_for_tests {
  // text must outlive the own_text and end in a zero byte (a std::string does).
  static own_text of(const std::string& text) { return own_text(text.c_str(), text.size()); }
};

inline own_text test_format(const std::string& text) { return own_text_for_tests::of(text); }

// A text a test made, printed as it is.
inline composed test_composed(std::string_view text) { return trusted_composed(text, "a test's own text"); }
// The same, to build on as composers do.
inline formatted test_formatted(std::string_view text) {
  formatted f;
  f += test_composed(text);
  return f;
}
