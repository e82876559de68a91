// Finding a key text in a large text: the first place at or after `from` where
// it stands, the same answer as std::string_view::find, by one look at sixteen
// places at a time for the key's two most telling bytes (its digits, where it has
// any) before the whole key is compared.
#pragma once
#include <cstddef>
#include <string_view>

size_t find_key_text(std::string_view text, std::string_view key, size_t from = 0);
