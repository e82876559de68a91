// The portrait PDF book: its cover, its contents (the planes and sides drawn,
// with the page each side starts on), its back cover and its maker.
#pragma once
#include <string>
#include <string_view>

#include "base/buffers.h"

struct molk_config;
struct time_portrait;

// The book at path from the record and the coloured text with its backspaces
// applied: cover (pdf__cover_flag), contents (pdf__contents_flag), text, back
// cover (pdf__cover_flag). The contents give each bound side the page on which
// its text starts (chap_starts, which must point into this text, mapped through
// the pagination into chap_flags). 1 written, 0 not.
int pdf__make_pdf_of_portrait(const time_portrait& tp, const molk_config* cfg, std::string_view text,
                              const std::string& path);

// Portrait cover: the drawing, the title, the name and the time mark, today's date.
void construct_the_cover(out_buf& buf, const time_portrait& tp, const molk_config* cfg);
// Portrait contents: the note of the view and, for views 5 and 6, the drawn
// planes with their listed sides and the pages in chap_flags.
void construct_portrait_contents(out_buf& buf, const molk_config* cfg);
// Portrait back cover: the ornament and the signature, in red.
void construct_the_backcover(out_buf& buf, const molk_config* cfg);
