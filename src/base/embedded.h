// Read-only data files built into the executables (see data/embed.list).
#pragma once
#include <string_view>

#include "base/text_args.h"

// Bytes of the embedded file with this symbol name; empty when there is none.
std::string_view embedded_file(std::string_view name);
// An embedded text (a picture, a note) printed as it is, line breaks and all.
inline composed embedded_text(std::string_view name) {
  return trusted_composed(embedded_file(name), "built into the program from data/");
}
