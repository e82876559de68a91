// The numbered folder tree from which the option setters pick a file by
// number: the listing prints it, the lookup turns a number back into a path.
// Both walk the same entries in the same order, so the numbers agree.
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct molk_config;

inline constexpr int kMaxTreeEntries = 512;  // visible entries used per folder

// The visible entry names of a folder in reading order (sorted by bytes), at
// most kMaxTreeEntries; *ok is false when the folder cannot be read.
std::vector<std::string> windows__scandir(const molk_config* cfg, std::string_view folder, bool* ok);
// 1 when the entry is shown, 0 when it is hidden (the program's own file among them).
int filter_1(const molk_config* cfg, std::string_view folder, std::string_view name);
// 2 when folder/name is a real folder (links are not followed), else 1.
int filter_2(std::string_view folder, std::string_view name);
// Prints the numbered tree in the language and screen mode of cfg; 0 when the folder
// shows no entry, else the number of files listed plus one.
int list_all_files_in_dir(std::string_view folder, const molk_config* cfg);
// Writes the path of the file that the listing numbered `number` (from 1) into
// out as folder/relative path; returns 1 when found.
// Returns 0, out unchanged, for an empty folder and for a number that names no
// file (below 1 or past the files shown).
int make_rel_path_by_num_of_file_from_dir_in_list(const molk_config* cfg, std::string_view folder, int number,
                                                  std::string& out);
