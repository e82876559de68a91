// PDF output: books of console text (UTF-8 with colour escapes, 88 columns)
// written as encrypted PDF documents, the pagination of their text, and the
// pieces of the generated pages that every book shares. The makers of the
// books and their covers live with their commands.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/buffers.h"

struct molk_config;

inline constexpr int kPdfPageSlots = 300;         // pages one part may take
inline constexpr int kPdfLineWidth = 88;          // columns of a PDF line
inline constexpr const char* kPdfDateText = "07.01.2026";  // creation and modification date
inline constexpr size_t kPdfTitleField = 192;     // bytes of the title, with its end
inline constexpr size_t kPdfSubjectField = 300;   // bytes of the subject, with its end, unless a book says more

// ---- Books -------------------------------------------------------------------

// The part a run of pages belongs to; it names their page labels
// ("<< † >>", "<< ᴪ >>", "<< 1 >>" counted from 1 in every part, "<< · >>").
enum class pdf_part_kind { cover, contents, text, backcover };

// One part: console-form text laid onto new pages (an empty text lays none).
struct pdf_part {
  pdf_part_kind kind;
  std::string_view text;
  bool overflowed = false;  // its staging buffer refused text: the book is not written
};

// A book: its parts in order and its document information.
struct pdf_book {
  std::vector<pdf_part> parts;
  std::string title;                          // cut at a sign to kPdfTitleField
  std::string subject;                        // cut at a sign to subject_field
  size_t subject_field = kPdfSubjectField;
  int lang = 0;                               // author, creator and keywords: 0 Russian, 1 English
  int scheme = 1;                             // colour scheme 1..3 (pdf__color_scheme_flag)
  std::string owner_password;                 // empty: kPdfOwnerPasswordDefault
};

// A book without parts, with the language, colour scheme and owner password of
// the configuration (scheme 1 and the default password when cfg is null).
pdf_book pdf_book_of(const molk_config* cfg);
// Writes the book at path, replacing a file there. Prints nothing but library
// errors and the reason of a refusal (a part that overflowed its staging buffer
// or needs more than kPdfPageSlots pages, the font, the library). A book of no
// page is not written. Leaves no partial file behind; true when written.
bool pdf_write_book(const pdf_book& book, const std::string& path);

// The text pages (from 1) on which a book lays the first sign other than a
// blank at or after each byte offset of a text part; 0 for an offset after
// which none is laid. Draws nothing.
void pdf_pages_of_offsets(std::string_view text, std::span<const size_t> offsets, std::span<uint16_t> pages);

// ---- Lines of generated pages ---------------------------------------------------

// Display columns: escapes and line breaks count nothing, every other sign one.
int pdf_display_width(std::string_view text);
// Puts (88 - width) / 2 blanks (at most 399) in front of the line.
void center_one_line(std::string& line);
// Appends (width - line width) / 2 blanks, the line and a line break; returns
// the bytes written (0 when dest refused them).
size_t one_line_to_buf__centered(out_buf& dest, composed line, int width);
// Appends a red two-blank gap and dots up to width columns; stays below 200 bytes.
void align_line_to_width(formatted& line, int width);

// ---- Pieces every book's pages share ---------------------------------------------
// Each appends console-form text to a staging buffer; an overflow shows in
// buffer.overflow.

// The figures of the covers: the wide one of the portrait and text books, the
// narrow one, framed by dotted rows, of the words books.
enum class pdf_figure { wide, narrow };
// Appends the figure, each row after indent in colour (the frame rows in frame_colour).
void pdf_append_figure(out_buf& buf, pdf_figure figure, own_text indent, own_text colour, own_text frame_colour);
// Appends the back cover: the ornament in colour and the signature with the version.
void pdf_append_back_cover(out_buf& buf, int lang, own_text colour);
// The room a buffer gives the back cover.
inline constexpr size_t kBackCoverSize = 3000;
// Appends n line breaks.
void pdf_append_lines(out_buf& buf, int n);
// Appends the line centred for kPdfLineWidth columns.
void pdf_append_centred(out_buf& buf, composed line);
// The unit n times.
formatted pdf_repeat(composed unit, int n);

// Today's date as two-digit day and month and four-digit year.
struct pdf_date_parts {
  char day[4], month[4], year[8];
};
pdf_date_parts pdf_today();

// Author signature of the document information, by interface language.
std::string_view pdf_author_signature(int lang);
