// Text blocks (UTF-8 lines that each end in a newline, measured in displayed
// signs): measuring, padding, setting two side by side, the centred titles and
// dated lines of information texts and the framed headers of time portraits.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/buffers.h"
#include "base/text_args.h"

struct molk_config;

// The largest sign count among the block's lines (0 for an empty block).
uint16_t count_frame_real_w(std::string_view block);
// Pads every line shorter than width signs with blanks, in place. The out_buf
// form refuses a result that does not fit (overflow set, block unchanged).
formatted& align_frame_border(formatted& block, int width);
out_buf& align_frame_border(out_buf& block, int width);
// How many times the byte occurs in the text.
int count_chars(std::string_view text, char byte);
// Appends right set beside left, gap blanks between them, to dest (callers
// clear it first). A left block with fewer lines than the right gets blank
// lines of its width first, in place. An output that would not fit dest is
// refused with a notice and dest is left unchanged.
out_buf& merge_frames(const molk_config* cfg, out_buf& dest, formatted& left, composed right, int gap);
out_buf& merge_frames(const molk_config* cfg, out_buf& dest, out_buf& left, composed right, int gap);
// Zeroes n bytes; returns the buffer.
char* clear_str(char* buffer, size_t n);
// Empties the staging frame.
void clear_prec_frame();

// dst = the title centred for width: max(0, (width - signs) / 2 - 1) blanks, then the title.
void molk_info__constr_text_name(formatted& dst, int width, composed title);
// dst = the same blanks, then mark once per displayed sign of the title.
void molk_info__constr_header_underscore(formatted& dst, own_text mark, int width, composed title);
// Appends the dated line " || word day.month.year || " with its colours.
void molk_info__constr_text_date(formatted& dst, std::string_view word, std::string_view day,
                                 std::string_view month, std::string_view year);

// Appends the framed portrait section header (title centred for 89, or 51 in
// screen mode 1 of cfg) and blank_lines newlines; returns the bytes appended (0 when
// the buffer had no room, with its overflow mark set).
size_t prtrt_constr___uni_header(const molk_config* cfg, out_buf& buf, composed title, int blank_lines);
// Appends the matching section footer and blank_lines newlines; returns the bytes appended.
size_t prtrt_constr___uni_footer(const molk_config* cfg, out_buf& buf, int blank_lines);
