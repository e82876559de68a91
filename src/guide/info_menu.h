// Command '7': the menu of the information texts of section 7.
#pragma once

struct molk_config;

inline constexpr int kInfoMenuInputMax = 10;  // the menu of section 7 reads at most 9 characters

// The menu of section 7: shows a document by its number, with '+' also as a
// PDF file in the texts folder; returns when the user goes back.
void display_info_7_submenu(molk_config* cfg);
