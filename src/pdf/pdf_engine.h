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

// What laying a part came to: the pages laid, and whether the part needed more
// than kPdfPageSlots pages (it is then laid only in part).
struct pdf_laid {
  uint16_t pages = 0;
  bool overflowed = false;
};
// Lays one part (kind "cover", "contents", "backcover" or any other for text
// pages) onto new pages stored from slot 0 of pages. An empty text lays none.
// Stops early on a library error, which the caller checks with HPDF_GetError,
// or when the part runs out of page slots.
pdf_laid pdf__fill_doc_with_text(HPDF_Doc doc, HPDF_Page* pages, HPDF_Font font, std::string_view text,
                                 std::string_view kind, int scheme);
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
