/*
 * Builds the PDF books of words streams and found words. A cover is staged in an out_buf by one of
 * the two cover builders. write_words_book then joins it with the given text and a back cover into
 * one pdf_book, adds the title and a subject holding the print date, and passes the book to
 * pdf_write_book. Both makers return 1 when the book was written and 0 otherwise.
 */
#include "words/words_pdf.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <utility>

#include "base/bilingual.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/molk_time.h"
#include "base/output.h"
#include "numerology/alphabet.h"
#include "pdf/pdf.h"
#include "words/cmd45.h"

namespace {

// Staging size of the cover page.
constexpr size_t kWordsCoverSize = 5000;

// The modulo keeps each date field to its width of 2, 2 and 4 digits. tm_mon counts from 0, so
// January prints as 01.
std::string printed_subject(int lang) {
  std::tm t = molk_local_now();
  char buf[kPdfSubjectField];
  std::snprintf(buf, sizeof buf, " < %s %02d.%02d.%04d >", pick(lang, "напечатан", "printed").c_str(), t.tm_mday % 100,
                (t.tm_mon + 1) % 100, (t.tm_year + 1900) % 10000);
  return buf;
}

// Cover, text and back cover of a words book, written at path; 1 written, 0 not.
int write_words_book(const out_buf& cover, std::string_view text, const molk_config* cfg, std::string title,
                     const std::string& path) {
  const int lang = yaz(cfg);
  out_buf back(kBackCoverSize);
  pdf_append_back_cover(back, lang, C_CYAN);
  pdf_book book = pdf_book_of(cfg);
  // The overflow flags of the staged cover and back cover travel with their parts; the text part
  // has none.
  book.parts = {{pdf_part_kind::cover, cover.str(), cover.overflow},
                {pdf_part_kind::text, text},
                {pdf_part_kind::backcover, back.str(), back.overflow}};
  book.title = std::move(title);
  book.subject = printed_subject(lang);
  // The writer's success is turned into 1 or 0.
  return pdf_write_book(book, path) ? 1 : 0;
}

}  // namespace

void construct_words_stream_cover(out_buf& buf, const molk_config* cfg) {
  const int lang = yaz(cfg);
  const pdf_date_parts d = pdf_today();
  pdf_append_figure(buf, pdf_figure::narrow, own_text::blanks(19), C_CYAN, C_CYAN);
  pdf_append_lines(buf, 3);
  pdf_append_centred(buf, molk_strf(C_RESET "%s", pick(lang, "поток имён", "names stream")));
  pdf_append_lines(buf, 1);
  // Only a stream read from a file names its file; otherwise a blank line takes that place, so the
  // cover keeps the same height.
  if (cfg && cfg->words_input_source_flag == 2)
    pdf_append_centred(buf, molk_strf(C_BLUE "%s" C_GREEN "%s", pick(lang, "из файла: ", "from file: "),
                                      cfg->filename_words_to_read));
  else
    pdf_append_lines(buf, 1);
  pdf_append_lines(buf, 2);
  pdf_append_centred(buf, C_BLUE + pdf_repeat("—", 18));
  pdf_append_lines(buf, 4);
  pdf_append_centred(buf, molk_strf(C_BLUE " ——  —————————————————————————" C_CYAN " <" C_MAGENTA " %s " C_BLUE
                                    "%s" C_MAGENTA "." C_BLUE "%s" C_MAGENTA "." C_BLUE "%s " C_CYAN "> " C_BLUE
                                    "—————————————————————————  —— ",
                                    pick(lang, "напечатан", " printed "), d.day, d.month, d.year));
  // Together with the next call, this leaves four blank lines above the closing crosses.
  pdf_append_lines(buf, 1);
  pdf_append_lines(buf, 3);
  pdf_append_centred(buf, C_BLUE "+  +  +  +");
}

void construct_words_found_cover(out_buf& buf, composed query, std::string_view dict_label,
                                 const molk_config* cfg) {
  const int lang = yaz(cfg);
  const pdf_date_parts d = pdf_today();
  pdf_append_figure(buf, pdf_figure::narrow, own_text::blanks(19), C_YELLOW, C_MAGENTA);
  pdf_append_centred(buf, molk_strf(C_CYAN "%s", pick(lang, " наиск имён ", " names found ")));
  pdf_append_lines(buf, 1);
  pdf_append_centred(buf, query);
  pdf_append_lines(buf, 3);
  pdf_append_centred(buf, C_BLUE + pdf_repeat("—", 18));
  pdf_append_lines(buf, 1);
  // The label is the digit of the slot searched: its file and alphabet are named, not dictionary 1's.
  const int slot = dict_label.size() == 1 && dict_label[0] >= '1' && dict_label[0] <= '4' ? dict_label[0] - '0' : 1;
  pdf_append_centred(buf, molk_strf(C_GREEN "%s%s" C_RED ":" C_RESET " '%s'" C_BLUE, pick(lang, "в словаре ", "in dictionary "),
                                    dict_label, cfg ? search_slot_file(cfg, slot) : std::string_view()));
  pdf_append_lines(buf, 1);
  // A null configuration or an alphabet that is not found leaves the alphabet line empty.
  const alphabet_record* abc = cfg ? alphabet_of(cfg, search_slot_alphabet(cfg, slot)) : nullptr;
  pdf_append_centred(buf, molk_strf("%s", abc ? pick_view(cfg, abc->name_ru, abc->name_en) : std::string_view()));
  pdf_append_centred(buf, C_CYAN + pdf_repeat(".", 20));
  pdf_append_lines(buf, 3);
  pdf_append_centred(buf, molk_strf(C_MAGENTA " ——  —————————————————————————" C_CYAN " <" C_YELLOW " %s " C_BLUE
                                    "%s" C_YELLOW "." C_BLUE "%s" C_YELLOW "." C_BLUE "%s " C_CYAN "> " C_MAGENTA
                                    "—————————————————————————  —— ",
                                    pick(lang, "напечатан", " printed "), d.day, d.month, d.year));
  pdf_append_lines(buf, 3);
  pdf_append_centred(buf, C_BOLD_YELLOW "+  +  +  +");
}

// The first argument plays no part in the book.
int pdf__make_pdf_of_words_stream(int /*unused*/, std::string_view text, const molk_config* cfg,
                                  const std::string& path) {
  out_buf cover(kWordsCoverSize);
  construct_words_stream_cover(cover, cfg);
  return write_words_book(cover, text, cfg,
                          std::string(pick(cfg, "ТОРП : некий поток имён", "MOLK : some stream of names").view()), path);
}

int pdf__make_pdf_of_words_found(composed query, std::string_view dict_label, std::string_view text,
                                 const molk_config* cfg, const std::string& path) {
  out_buf cover(kWordsCoverSize);
  construct_words_found_cover(cover, query, dict_label, cfg);
  // Colour codes are removed from the query, so the title holds only its plain text.
  std::string plain_query(query.view());
  filter_colors_out(plain_query);
  // The title is the bilingual heading, a space, then the query.
  std::string title = std::string(pick(cfg, "ТОРП : наиск имён", "MOLK : names found").view()) + " " + plain_query;
  return write_words_book(cover, text, cfg, std::move(title), path);
}
