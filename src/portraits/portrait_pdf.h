// The portrait PDF book: its cover, its contents (the planes and sides drawn,
// with the page each side starts on), its back cover and its maker.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/buffers.h"

struct molk_config;
struct time_portrait;

// The book at path from the record and the coloured text with its backspaces
// applied: cover (pdf__cover_flag), contents (pdf__contents_flag), text, back
// cover (pdf__cover_flag). The contents give each bound side the page on which
// its text starts: side_starts, by row of the table of sides, point into this
// text and are mapped through the pagination into pages. 1 written, 0 not.
int pdf__make_pdf_of_portrait(const time_portrait& tp, const molk_config* cfg, std::string_view text,
                              std::span<const size_t> side_starts, const std::string& path);

// Portrait cover: the drawing, the title, the name and the time mark, today's date.
void construct_the_cover(out_buf& buf, const time_portrait& tp, const molk_config* cfg);
// Portrait contents: the note of the view and, for views 5 and 6, the drawn
// planes with their listed sides in drawing order and the page of each side
// (pages by row of the table of sides; 0 for a row past its end).
void construct_portrait_contents(out_buf& buf, const molk_config* cfg, std::span<const uint16_t> pages);
// Portrait back cover: the ornament and the signature, in red.
void construct_the_backcover(out_buf& buf, const molk_config* cfg);
