// The portrait dictionaries: the four dictionary files that time portraits take
// their words from, in the dictionary slots 1 to 4, looked at before every date.
#pragma once

struct molk_config;

inline constexpr int kPortraitDictCount = 4;

// Loads the dictionaries whose digits 1..4 stand in portrait_dicts into the
// dictionary slots 1..4 (a slot whose file is unchanged since it was read keeps
// its text) and records the alphabet of each stamp in
// portrait_dict_alphabets (0 for a slot not in use, a file without a stamp, or one
// that did not load, each of the last two with its notice).
void upload_portrait_dicts(molk_config* cfg);
// The file name of portrait dictionary n (1..4).
const char* portrait_dict_file_name(const molk_config* cfg, int n);
