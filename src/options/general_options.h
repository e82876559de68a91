// General options: screen mode, work modes, the logger and zi switch screens,
// the hot time-name, and the screen of the interface language.
#pragma once
#include <cstddef>

struct molk_config;

// Bytes read of the hot time-name typed; the rest of the line is dropped.
inline constexpr size_t kHotTimenameAnswerWidth = 320;

void opt__screen_width(molk_config* cfg);
void opt__molk_mode(molk_config* cfg);
// Returns the count of the printed confirmation (not used by the callers).
int opt__hotshot_timename(molk_config* cfg);

void display_opt__choose_interface_lang(molk_config* cfg);
void display_opt__screen_width(molk_config* cfg);
void display_opt__molk_workmods(molk_config* cfg);
void display_opt__switch_logger(molk_config* cfg);
void display_opt__switch_zi_sign(molk_config* cfg);
void display_opt__hotshot_timename(molk_config* cfg);
