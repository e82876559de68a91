// Dictionary name options: the files of the writable and read-only dictionaries.
#pragma once
#include <cstddef>
#include <span>

#include "options/option_keys.h"

struct molk_config;

// Bytes read of the answer (a file name or a number of the tree); the rest of the line is dropped.
inline constexpr size_t kDictNameAnswerWidth = 1024;

// Sets the file name of dictionary n (1 or 2) of the kind "writable" or "readonly".
void opt__set_name_of_a_dict(const char* kind, int n, molk_config* cfg);
// The setters of the words option keys: the four dictionary names. The initial-
// dictionaries writer is bound where its language shortcut can be followed.
std::span<const key_setter> words_key_setters();
