// Portrait output, shared by commands '55', '66' and '77': composes a filled
// portrait into the output buffer in the chosen view, prints it and, for a
// command typed with '+', writes it to a text or PDF file in the time-portraits
// folder, one file per portrait or one shared file of the running command.
#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

struct molk_config;
struct time_portrait;

// The command that draws the portrait; it names the shared file of writing style 1.
enum class portrait_command { cmd55, cmd66, cmd77 };

// What became of one portrait.
enum class portrait_result {
  output,   // printed (and written when asked)
  skipped,  // the planes hold 'e': nothing is drawn, by choice
  dropped,  // not drawn: the output buffer overflowed or the record could not be made
};

// Composes the portrait by view_flag, prints it and writes its file; output or dropped.
portrait_result decyph_one_date__output_portrait(const time_portrait& tp, molk_config* cfg, portrait_command cmd);

// The path of the portrait's file when the write-to-file flag is on, else empty.
// Writing style 3 steps past taken names with "-(N)" and a notice for each,
// cutting a long name so that the file name fits 255 bytes; a PDF always gets
// a file of its own (writing style 1 becomes 3 for good).
std::string decyph_one_date__portrait__prep_path(const time_portrait& tp, molk_config* cfg, portrait_command cmd);

// The shared file name of writing style 1 for the running command.
std::string_view portrait_shared_file_name(const molk_config& cfg, portrait_command cmd);

// The one file of a drawing in writing style 1: the label, "__" and now as
// "DD-MM-YYYY--hh-mm-ss" ('66' RANGE__…, '77' SELECTION__…).
std::string one_file_name_of_now(std::string_view label);

// Applies the backspaces of console text as a terminal shows them: a backspace
// moves back one sign on its own line, and only a later sign on that line
// overwrites the sign there (escapes are kept, in front of the sign that follows
// them); a backspace at a line start moves nothing.
void apply_backspaces(std::string& text);
// The same, moving each byte offset into the text along with the byte it points
// to (an offset at the end stays at the end; kSideNotBound is left alone).
void apply_backspaces(std::string& text, std::span<size_t> offsets);
// The text of a portrait file: colour escapes removed, backspaces applied.
std::string portrait_file_text(std::string_view console_text);
