// The portrait dictionaries: the four dictionary files that time portraits take
// their words from, loaded into the dictionary buffers 1 to 4 before every date.
#pragma once

struct molk_config;

inline constexpr int kPortraitDictCount = 4;

// Loads the dictionaries whose digits 1..4 stand in portrait_dicts into dict_buf
// 1..4 and records the alphabet of each stamp in portrait_dict_alphabets (0 for a
// buffer not in use, a file without a stamp, or one that did not load, each of
// the last two with its notice). The key index of every loaded buffer is rebuilt
// on its first look-up.
void upload_portrait_dicts(molk_config* cfg);
// The file name of portrait dictionary n (1..4).
const char* portrait_dict_file_name(const molk_config* cfg, int n);
