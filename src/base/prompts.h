// Prompts and the console input readers. Every reader reads one line, drops
// the rest of it, and reports the end of input: input_at_end() is true once
// the console has no more to give (the main loop then ends as on "0").
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

struct molk_config;

inline constexpr int kMaxInputLimit = 128;  // the line handlers read at most 127 bytes

// True once a reader met the end of console input.
bool input_at_end();
// Reads further input from this text instead of the console (tests); reading
// the text to its end is the end of input.
void input_feed(std::string text);
// Returns to the console and forgets the end-of-input mark.
void input_use_console();

// The prompt label of a menu kind ("molk-menu", "molk-opts", "molk-info").
void molk_prompt_typed(molk_config* cfg, std::string_view kind);
// The prompt label in the options layout.
void molk_prompt_any(molk_config* cfg);

// Reads at most limit - 1 bytes (limit capped at 128) of one line into buffer,
// drops the rest of the line and prints the colour reset and a line end. An empty line leaves the
// buffer unchanged. Returns 1 when a line was read, 0 at end of input.
int simple_input_handler(int limit, char* buffer, molk_config* cfg);
int simple_input_handler(int limit, std::string& buffer, molk_config* cfg);
// As simple_input_handler, but a line longer than limit - 1 bytes is dropped
// whole, with a notice, and leaves the buffer unchanged (returns 1).
int whole_input_handler(int limit, char* buffer, molk_config* cfg);
int whole_input_handler(int limit, std::string& buffer, molk_config* cfg);

// Reads an option value in magenta: leading white space and empty lines are
// skipped, then at most width bytes (width as decimal text) up to the end of
// the line. The char* buffer must hold width + 1 bytes. Returns 1 when a value
// was read, 0 at end of input (the buffer then holds what was read, or is
// unchanged when nothing was).
int set_stringy_option(std::string_view width, char* buffer);
int set_stringy_option(std::string_view width, std::string& buffer);
// The same with the width as a number, read as its decimal text would be.
int set_stringy_option(size_t width, char* buffer);
int set_stringy_option(size_t width, std::string& buffer);

// Reads one typed line after skipping white space and empty lines: at most max
// bytes of it, cut back to a whole sign, the rest of the line dropped; prints
// nothing. Returns 1 when a line was read, 0 at end of input (out then empty).
int read_typed_line(std::string& out, size_t max);

// What a reader that never cuts a line found.
enum class typed_line { read, too_long, at_end };
// Reads one typed line as read_typed_line does, but never cuts it: a line of
// more than max bytes is dropped whole and reported too_long (out then empty).
typed_line read_whole_typed_line(std::string& out, size_t max);
// Reads an option value as set_stringy_option does, but never cuts it: a value
// longer than set_stringy_option would take is dropped whole and reported
// too_long (buffer then empty).
typed_line set_stringy_option_whole(size_t width, std::string& buffer);
// The bytes set_stringy_option takes of a value for this width (read as its decimal text).
size_t stringy_option_taken(size_t width);
// Tells that a typed line longer than max bytes was dropped whole, unread.
void long_line_notice(const molk_config* cfg, size_t max);
// Reads an option answer with set_stringy_option_whole: false at the end of
// input, on a back key, or when the answer was too long (dropped whole, with
// the notice), so that the option stays as it was.
bool read_option_answer(const molk_config* cfg, size_t width, std::string& answer);

// Reads one decimal integer in magenta (leading white space and empty lines
// skipped) and the one character after it; 1 when an integer was read, else 0
// with the destination unchanged and the unread text left in the input.
int set_inty_option(int* destination);

// Drops console input up to and including the next newline, or to the end of input.
void clear_input_buffer();
// Waits for the ENTER of the pause screens: drops one line.
void input_wait_enter();
