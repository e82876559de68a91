// The layout engine under the books, with the libharu types it works on;
// private to pdf/.
#pragma once
#include <hpdf.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "pdf/pdf.h"

struct pdf_rgb {
  float r, g, b;
};

// Lays one part (kind "cover", "contents", "backcover" or any other for text
// pages) onto new pages stored from slot 0 of pages; returns the pages laid.
// An empty text lays none. page_count is not read. Stops early on a library
// error or when the part needs more than kPdfPageSlots pages (then
// pdf_part_overflowed() is true); the caller checks HPDF_GetError.
uint16_t pdf__fill_doc_with_text(HPDF_Doc doc, HPDF_Page* pages, uint16_t page_count, HPDF_Font font,
                                 std::string_view text, std::string_view kind, int scheme);
// True when the last pdf__fill_doc_with_text ran out of page slots.
bool pdf_part_overflowed();
// Adds a full-size page filled with the colour; stores its handle in *slot.
void append_new_page(HPDF_Doc doc, HPDF_Page* slot, int index, pdf_rgb colour);
void pdf_set_clr(HPDF_Page* slot, float r, float g, float b);
// Sets the fill colour from a colour escape ("\e[0m" or a seven-byte one).
void pdf_identify_clr(HPDF_Page* slot, std::string_view escape);
// Fill colour of a colour escape; false when the escape sets none.
bool pdf_escape_colour(std::string_view escape, pdf_rgb& out);

// The identity ToUnicode CMap of the embedded font (text codes are BMP code points).
std::string pdf_tounicode_cmap();
// Puts that map in place of the one libharu 2.3.0 made for the font; false when it could not.
bool pdf_replace_tounicode(HPDF_Font font);
