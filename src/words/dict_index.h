// Index of the key records in a loaded dictionary, so that "is this record in the
// text?" costs one hash look-up instead of a scan of up to 48 MB. Its answers are
// exactly those of a substring search of the loaded text.
#pragma once
#include <string_view>

#include "shell/buffers.h"

// True when the record occurs anywhere in the dictionary text (up to its first zero byte).
bool dict_contains_record(const out_buf& dict, std::string_view record);
// Appends a line to the loaded text and keeps its index current; false when it does not fit.
bool dict_append_text(out_buf& dict, std::string_view line);
// Drops the index of a buffer whose text was replaced.
void dict_index_forget(const out_buf& dict);
