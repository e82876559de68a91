// PDF output: the makers that turn composed console text (UTF-8 with colour
// escapes, 88 columns) into encrypted PDF documents, the page builders of their
// covers, contents and back covers, and the text layout engine under them.
#pragma once
#include <hpdf.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/buffers.h"
#include "base/config.h"

struct time_portrait;

inline constexpr int kPdfPageSlots = 300;         // pages one part may take
inline constexpr int kPdfLineWidth = 88;          // columns of a PDF line
inline constexpr const char* kPdfDateText = "07.01.2026";  // creation and modification date

// ---- Makers ----------------------------------------------------------------
// Each writes one document at path and prints nothing but library errors; the
// caller reports the outcome. No maker leaves a partial file behind.

// Time portrait book: cover (pdf__cover_flag), contents (pdf__contents_flag),
// text, back cover (pdf__cover_flag). The contents give each bound side the
// page on which its text starts (chap_starts, mapped through the pagination).
// 1 written, 0 failed. Also declared in portraits/portrait_output.h, its caller.
int pdf__make_pdf_of_portrait(const time_portrait& tp, const molk_config* cfg, std::string_view text,
                              const std::string& path);

// Words stream of command '44': cover, text, back cover. 1 written, 0 failed.
// The first argument is ignored (callers pass 0).
int pdf__make_pdf_of_words_stream(int unused, std::string_view text, const molk_config* cfg,
                                  const std::string& path);
// Found words of command '45': cover (query, dictionary label), text, back cover.
// 1 written, 0 failed.
int pdf__make_pdf_of_words_found(std::string_view query, std::string_view dict_label, std::string_view text,
                                 const molk_config* cfg, const std::string& path);
// Information text: cover, text, contents (the information sections), back
// cover. Returns 0 when written and 1 when not (the opposite of the others).
int pdf__make_pdf_of_text(std::string_view title, std::string_view key, std::string_view dated_line,
                          std::string_view text, const molk_config* cfg, const std::string& path);

// The PDF branch of the framed information-text printer: composes the framed
// text into global_buf at width 88, writes it as "<texts folder>/molk-text-KEY.pdf"
// (Russian "торп-сведь-KEY.pdf"), prints the written / not written notice and
// empties global_buf. Returns the maker's result (0 written).
int molk_info__print_molk_text_to_pdf(std::string_view key, std::string_view title, std::string_view dated_line,
                                      std::string_view text);

// The identity ToUnicode CMap of the embedded font (text codes are BMP code points).
std::string pdf_tounicode_cmap();
// Puts that map in place of the one libharu 2.3.0 made for the font; false when it could not.
bool pdf_replace_tounicode(HPDF_Font font);

// ---- Layout engine ----------------------------------------------------------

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
// The text pages (from 1) on which the engine lays the first sign other than a
// blank at or after each byte offset; 0 for an offset after which none is laid.
// A dry run of the same pagination: nothing is drawn.
void pdf_pages_of_offsets(std::string_view text, std::span<const size_t> offsets, std::span<uint16_t> pages);
// True when the last pdf__fill_doc_with_text ran out of page slots.
bool pdf_part_overflowed();
// Adds a full-size page filled with the colour; stores its handle in *slot.
void append_new_page(HPDF_Doc doc, HPDF_Page* slot, int index, pdf_rgb colour);
void pdf_set_clr(HPDF_Page* slot, float r, float g, float b);
// Sets the fill colour from a colour escape ("\e[0m" or a seven-byte one).
void pdf_identify_clr(HPDF_Page* slot, std::string_view escape);
// Fill colour of a colour escape; false when the escape sets none.
bool pdf_escape_colour(std::string_view escape, pdf_rgb& out);

// Display columns: escapes and line breaks count nothing, every other sign one.
int pdf_display_width(std::string_view text);
// Puts (88 - width) / 2 blanks (at most 399) in front of the line.
void center_one_line(std::string& line);
// Appends (width - line width) / 2 blanks, the line and a line break; returns
// the bytes written (0 when dest refused them).
size_t one_line_to_buf__centered(out_buf& dest, std::string_view line, int width);
// Appends a red two-blank gap and dots up to width columns; stays below 200 bytes.
void align_line_to_width(std::string& line, int width);

// ---- Page builders ------------------------------------------------------------
// Each appends console-form text to its staging buffer; an overflow shows in
// buffer.overflow.

void construct_text_cover(out_buf& buf, std::string_view title, std::string_view key, std::string_view dated_line,
                          const molk_config* cfg);
void construct_text_contents(out_buf& buf, const molk_config* cfg);
void construct_text_backcover(out_buf& buf, const molk_config* cfg);
void construct_words_stream_cover(out_buf& buf, const molk_config* cfg);
void construct_words_found_cover(out_buf& buf, std::string_view query, std::string_view dict_label,
                                 const molk_config* cfg);

// Portrait cover: the drawing, the title, the name and the time mark, today's date.
void construct_the_cover(out_buf& buf, const time_portrait& tp, const molk_config* cfg);
// Portrait contents: the note of the view and, for views 5 and 6, the drawn
// planes with their listed sides and the pages in chap_flags.
void construct_portrait_contents(out_buf& buf, const molk_config* cfg);
// Portrait back cover: the ornament and the signature, in red.
void construct_the_backcover(out_buf& buf, const molk_config* cfg);

// Called once by the configuration start-up; it has nothing to do.
void sketcher();

// Author signature of the document information, by interface language.
std::string_view pdf_author_signature(int lang);
