// Read-only data files built into the executables (see data/embed.list).
#pragma once
#include <string_view>

// Bytes of the embedded file with this symbol name; empty when there is none.
std::string_view embedded_file(std::string_view name);
