// The explanatory commands: '21' (signs of whole numbers), '22' (signs of
// letter sequences), '23' (signs of calendaric names, a row for each name of a
// range) and '33' (the close look at one row of digits).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "base/colors.h"
#include "base/text_args.h"
#include "numerology/calendaric_name.h"
#include "options/option_keys.h"

struct molk_config;
struct word_encyph;

// Bytes kept of one typed line of each command (explain_read_line).
inline constexpr size_t kNumericLineMax = 63;
inline constexpr size_t kAlphabeticLineMax = 94;
inline constexpr size_t kCalendaricLineMax = 62;

// Each command's loop takes the shortcuts of every prompt; a language changed there
// is followed by follow.

// '21'
void do_algo__numeric(molk_config* cfg, language_follower follow);
void algo_numeric__display_descr_once(molk_config* cfg);
void algo_numeric__display_menu(molk_config* cfg);

// '22'
void do_algo__alphabetic(molk_config* cfg, language_follower follow);
void algo_alphabetic__display_descr_once(molk_config* cfg);
void algo_alphabetic__display_menu(molk_config* cfg);
// Prints the rows from the first to the last sequence.
void go_through_all_abcde_sequences(const word_encyph& first, const word_encyph& last, molk_config* cfg);
// Turns the sequence into its successor in counting order: 1, or 0 when the
// successor would pass 63 signs. The break after a last letter and the notice
// of a word too long are appended to out.
int iterate_on_word_sequence(word_encyph* w, formatted& out, molk_config* cfg);
// 1 when a comes before b or equals it in counting order.
int distance_between_words_ok(const word_encyph& a, const word_encyph& b);

// '23'
void do_algo__calendaric(molk_config* cfg, language_follower follow);
void algo_calendaric__display_descr_once(molk_config* cfg);
void algo_calendaric__display_menu(molk_config* cfg);
// Walks every name of the width from first to last and prints a row for each
// name. Returns the number of names walked.
uint64_t go_through_all_clndr_names(const chronomark& first, const chronomark& last, uint16_t width,
                                    molk_config* cfg);
// Prints one row and advances the row counter.
void print_all_crap(uint64_t* counter, composed label, composed name, molk_config* cfg);

// '33'
void do_algo__close_look(molk_config* cfg, language_follower follow);
void algo_close_look__display_menu(molk_config* cfg);
void algo_close_look__display_descr_once(molk_config* cfg);

// Row composers: each appends one row to out.
void append_numeric_row(formatted& out, long long n, const molk_config* cfg);
void append_alphabetic_row(formatted& out, const word_encyph& w, long long row, const molk_config* cfg);
// label and name are printed as they are: a calendaric name carries its colours.
void append_calendaric_row(formatted& out, uint64_t row, composed label, composed name, const molk_config* cfg);

// Shared by the four commands.
// The rule that the four commands print before their descriptions.
inline constexpr own_text kExplainRule = "\n" C_BOLD_MAGENTA "_–––––––––––––––––––––––––––––––––––––––––––––––_\n";
// Reads one line: with skip_blank, leading white space and empty lines are
// skipped first; then at most max bytes are kept while accept(byte) holds; the
// rest of the line is dropped. Returns 0 at end of input.
int explain_read_line(molk_config* cfg, std::string& out, size_t max, bool (*accept)(unsigned char), bool skip_blank);
// Latin letters, the bytes of Russian letters and digits.
bool explain_letter_or_digit(unsigned char c);
// Prints a description or menu text (a format with at most two "%s").
void explain_screen(const molk_config* cfg, own_text format, const pr_arg& arg = pr_arg(),
                    const pr_arg& arg2 = pr_arg());
// Console output in blocks: rows gather in the block, which is written out
// when it grows past a few pages and at the end.
void explain_flush(formatted& block, bool force);
