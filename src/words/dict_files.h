// Dictionary files: loading into a loaded dictionary, new stamped files,
// merging a ready key record and appending a worked word.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "base/file_errors.h"
#include "base/platform.h"
#include "words/dict_stamp.h"
#include "words/loaded_dict.h"

struct molk_config;
struct word_encyph;

// The longest dictionary every reader loads whole: the loader takes a file of
// kDictBufSize - 2 bytes or more only in part. Appends stop short of it.
inline constexpr size_t kDictFileMax = kDictBufSize - 3;
// True when a dictionary of length bytes (its text or its file) takes more bytes
// and is still loaded whole.
inline bool dict_room_for(size_t length, size_t more) { return more <= kDictFileMax && length <= kDictFileMax - more; }

// Results of upload_a_dictionary.
enum upload_result { kUploadNoFile = 0, kUploadLoaded = 1, kUploadTooLarge = 2, kUploadEmpty = 3 };

// Reads a dictionary file into dest (replacing its text).
int upload_a_dictionary(const molk_config* cfg, loaded_dict& dest, const std::string& path, size_t limit);
// The same with the same result and notices, for a dictionary read again and again:
// a file unchanged since dest was read, or only added to, keeps its indexes
// (loaded_dict::reload, which tells what it did in *reloaded when given).
int reload_a_dictionary(const molk_config* cfg, loaded_dict& dest, const std::string& path, size_t limit,
                        dict_reload* reloaded = nullptr);
// True when the text holds at least one key record.
bool dict_has_words(std::string_view text);
// True when the two paths name one file (one name twice, or two names of it).
bool dict_files_are_one(const std::string& path1, const std::string& path2);
// Checks and loads one writable dictionary for command '44'; path receives the file's path.
void dictionarist__preload_dict(molk_config* cfg, const char* dict_name, loaded_dict& dict, std::string& path,
                                int& fragment_status);
// The notice of a clean dictionary file that could not be written whole: a refusal of
// its guards, a full disk, or "clean file creation is not allowed".
void dict_clean_file_notify(const molk_config* cfg, file_error err, const std::string& path);
// Writes a dictionary file clean: text replaces whatever the file holds, as a
// whole-file edit that keeps nothing of it (written only while the file at the path is
// the one found there). 0 when it was written, else 1, with the error in *why (when
// given: busy, held, changed among them).
int replace_whole_dictionary(const std::string& path, std::string_view text, file_error* why = nullptr);
// 1 when a file holding only the stamp of the alphabet was written; 0 otherwise.
int dictionarist__write_empty_stamped_dict(const molk_config* cfg, const std::string& path, int alphabet_number,
                                           int rewrite);
// Adds a ready key record when absent to the lines pending for the file (out) and to
// the loaded text, and when verbose its notice to shown: 1 added, 0 present, -1
// dictionary full (nothing added; dict_entry_too_large_notify says so). The caller
// appends the pending lines whole (dict_append_line), and only then prints shown.
int dictionarist__write_dd__new_w_entry(const molk_config* cfg, std::string* out, std::string* shown,
                                        loaded_dict& dict, std::string_view record, int verbose);
// The notice of a ready key record that would pass the dictionary's size.
void dict_entry_too_large_notify(const molk_config* cfg, std::string_view record);
// Looks the worked word's key record up and appends it to file and text when absent,
// with its notice (a word_recorder of one word); returns 1.
int dictionarist__add_one_word_to_dict(molk_config* cfg, const word_encyph* w, const alphabet_record* a,
                                       loaded_dict& dict, const std::string& path, int fragment_flag);
// Appends whole lines to an existing dictionary file in one write, on a line of their
// own (after a last record without its line end, a line end first); on a failure
// nothing of them stays in the file. None, or the error.
file_error dict_append_line(const std::string& path, std::string_view lines);
// The key of a record up to its word, "(K1.s|K2.o)--'".
std::string key_record_head(const alphabet_record* a, char subj, char obj);
// The key record "(K1.s|K2.o)--'word'" of a worked word.
std::string key_record_of(const alphabet_record* a, char subj, char obj, std::string_view word);
// The bounds [begin, end) of the line of text that holds byte pos (end excludes the line end).
void line_bounds_at(std::string_view text, size_t pos, size_t* begin, size_t* end);
// Indent of the record messages: command_indent less its first six blanks in modes 2 and 3.
own_text record_message_indent(const molk_config* cfg);

// Start-up stamp check of one writable dictionary; 1 when the file is missing or
// empty, else 0; may set the alphabet number to the stamp found, or dict_flag of cfg to 0.
int init_check_one_dict(const char* file_name, int32_t* alphabet_no, molk_config* cfg);
