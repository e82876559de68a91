// Dictionary name options: the files of the writable and read-only dictionaries.
#pragma once
#include <span>

#include "options/option_keys.h"

struct molk_config;

// Sets the file name of dictionary n (1 or 2) of the kind "writable" or "readonly".
void opt__set_name_of_a_dict(const char* kind, int n, molk_config* cfg);
// The setters of the words option keys: the four dictionary names and the initial-dictionaries writer.
std::span<const key_setter> words_key_setters();
