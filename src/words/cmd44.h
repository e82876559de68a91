// Command '44', words deciphering: reads streams of words from the console, a
// words file, the names dump or a dictionary's tail, works every word in the
// dictionary alphabets it fits, records new words and shows the workings.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "options/option_keys.h"

struct molk_config;

inline constexpr size_t kWordsBufSize = 24'000'000;  // one stream
inline constexpr size_t kWordsFileLimit = 23'999'999;  // a words file of this size or more is refused
inline constexpr size_t kOverflowMark = 95'998'976;  // output-buffer fill that drops a stream
// Width of one typed line of words; read as decimal text, whose reader stops past
// 1,000,000, so 2,399,999 bytes are taken; a longer line is dropped whole.
inline constexpr size_t kWordsLineWidth = 23'999'998;

// What one input cycle gave.
enum class words_cycle : uint8_t {
  stream,        // words holds a stream typed or taken at the prompt, or nothing
  options_file,  // words holds the words file of the options, or nothing; the run ends after it
  back,          // a back keyword was typed, or the input ended
};

// How a run of the command ended.
enum class words_run_end : uint8_t {
  left,                  // left at the prompt, or after a file chosen there
  options_file_taken,    // the words file of the options was the stream (whatever its words)
  options_file_refused,  // the words file of the options gave no words
};

// The command loop; a language changed at its prompt is followed by follow.
words_run_end decyph_words_command(molk_config* cfg, language_follower follow);
// One input cycle: fills words with the next stream, or nothing.
words_cycle decyph_words_command_input(std::string& words, molk_config* cfg, language_follower follow);
// The command screen with its prompt.
void decyph_words__display_menu(molk_config* cfg);
// The letter table of an alphabet.
void decyph_words__show_alphabet(int alphabet_number, molk_config* cfg);
// Replaces a digit string by the letters of dictionary 1's alphabet.
void translate_nums_to_letters(std::string& text, molk_config* cfg);
// Switches the dictionarist and the logger off for one stream.
void supress_flags(molk_config* cfg);
// Reads a words file into words.
void decyph_words__load_words_from_file(const std::string& path, std::string& words, molk_config* cfg);
// Cleans, works, checks, composes and outputs one stream; 1 done, 0 stopped.
int decyphrate_one_words_stream(molk_config* cfg, std::string& words);
// Prints the output buffer, writes it to a file when asked, empties it.
void decyph_words__output_words_stream(molk_config* cfg);
// base + index + extension naming no taken name (file_name_taken), the name in base
// cut at a whole sign when it would not fit; index receives the index used.
std::string fill_file_index(std::string& index, std::string_view base, std::string_view extension, int mode);
