// Output options: the names of the files that commands write with '+', the
// writing style and format of portraits, and the look of PDF portrait books.
#pragma once
#include <cstddef>

#include "options/option_keys.h"

struct molk_config;

// Bytes read of a file name typed; the rest of the line is dropped.
inline constexpr size_t kFileNameAnswerWidth = 100;
inline constexpr size_t kCartothequeAnswerWidth = 256;  // a file name, a number of the tree or a new name after '>'

// Name template of the words-stream files of command '44'.
void opt__filename__words_stream(molk_config* cfg);
// Name template of the found-words files of command '45'.
void opt__filename__words_found(molk_config* cfg);
// The shared file of portraits written together by commands '55' and '77'.
void opt__filename__output_of_single_portraits(molk_config* cfg);
// The cartotheque file of command '77'; canceled when the user goes back (or the
// input ends), finished otherwise, also when the answer named no file.
setter_outcome opt__filename__dates_cartotheque(molk_config* cfg);
// Writing style: 1 together (one txt file), 3 separately.
void opt__writing_style(molk_config* cfg);
// Writing format: "txt" or "pdf" (pdf forces the separate style).
void opt__writing_format(molk_config* cfg);
// PDF colour scheme: 1 full colours, 2 black on white, 3 white on black.
void opt__pdf_color_scheme(molk_config* cfg);

void display_opt__filename_words_stream(molk_config* cfg);
void display_opt__filename_words_found(molk_config* cfg);
void display_opt__filename_1by1_output(molk_config* cfg);
void display_opt__filename_list_of_dates(molk_config* cfg);
void display_opt__output_options(molk_config* cfg);
void display_opt__writing_format(molk_config* cfg);
void display_opt__pdf_clr_scheme(molk_config* cfg);
// Explanations of the PDF covers and contents switches (opt__switch screens).
void display_opt__switch_pdf_cover(molk_config* cfg);
void display_opt__switch_pdf_contents(molk_config* cfg);
