// Express recall: the next input of a command taken from what the program wrote
// earlier (the time-marks dump, the names dump, a dictionary's last records).
#pragma once
#include <cstddef>
#include <string_view>

struct molk_config;

inline constexpr int kRecallEntries = 20;  // dates offered from the dump's end
inline constexpr int kRecallWords = 46;    // words or records taken from a file's end
inline constexpr size_t kRecallAnswerWidth = 5;  // bytes read of the number of the date picked

// Lists the last distinct time-marks dump entries and copies the one picked into
// express_date_input; 1 when picked, else 0.
int opt__express_check_dates_dump_tail(molk_config* cfg);
// Copies the tail of the names dump (folder logs_folder) or of a dictionary
// (folder dicts_folder) into express_words_input; 1 when done, else 0.
int opt__express_check_words_FILE_tail(std::string_view folder, std::string_view file, molk_config* cfg);
