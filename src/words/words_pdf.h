// The PDF books of commands '44' (a words stream) and '45' (the words found):
// their covers and their makers.
#pragma once
#include <string>
#include <string_view>

#include "base/buffers.h"

struct molk_config;

// Words stream of command '44': cover, text, back cover. 1 written, 0 failed.
// The first argument is ignored (callers pass 0).
int pdf__make_pdf_of_words_stream(int unused, std::string_view text, const molk_config* cfg,
                                  const std::string& path);
// Found words of command '45': cover (query, dictionary label), text, back cover.
// 1 written, 0 failed.
int pdf__make_pdf_of_words_found(composed query, std::string_view dict_label, std::string_view text,
                                 const molk_config* cfg, const std::string& path);

// The cover of a words stream: the figure, the source, the date printed.
void construct_words_stream_cover(out_buf& buf, const molk_config* cfg);
// The cover of words found: the figure, the query, the dictionary searched and
// its alphabet, the date printed.
void construct_words_found_cover(out_buf& buf, composed query, std::string_view dict_label,
                                 const molk_config* cfg);
