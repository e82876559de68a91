/*
 * Builds the PDF book of one information text. The cover and the table of contents are generated
 * into their own out_buf staging buffers, and the back cover comes from pdf_append_back_cover.
 * These are placed around the given text as the four parts of a pdf_book. The book title joins the
 * key and the title, the subject is the dated line without colours, and pdf_write_book's success
 * becomes 0 and failure 1.
 */
#include "guide/info_pdf.h"

#include <string>

#include "base/bilingual.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/output.h"
#include "guide/info_sections.h"
#include "pdf/pdf.h"

namespace {

// Staging sizes of the generated pages.
constexpr size_t kTextCoverSize = 4096;
constexpr size_t kTextContentsSize = 8192;
constexpr size_t kTextBackcoverSize = 4096;

// The dated line without escapes, reduced to its digits and points (its first
// and last characters are not looked at).
std::string date_of_dated_line(std::string_view dated_line) {
  std::string plain(dated_line);
  filter_colors_out(plain);
  std::string out;
  // Only indexes 1 to size-2 are read, so a line shorter than three signs gives nothing; " v1.2 "
  // gives "1.2".
  for (size_t i = 1; i + 1 < plain.size(); ++i)
    if ((plain[i] >= '0' && plain[i] <= '9') || plain[i] == '.') out.push_back(plain[i]);
  return out;
}

}  // namespace

void construct_text_cover(out_buf& buf, std::string_view title, std::string_view key, std::string_view dated_line,
                          const molk_config* cfg) {
  const int lang = yaz(cfg);
  pdf_append_lines(buf, 4);
  pdf_append_figure(buf, pdf_figure::wide, "   ", C_BOLD_MAGENTA, C_BOLD_MAGENTA);
  pdf_append_centred(buf, C_BOLD_GREEN "____");
  pdf_append_lines(buf, 1);
  pdf_append_centred(buf, C_CYAN + pdf_repeat(". ", 18) + ".");
  pdf_append_lines(buf, 3);
  // The header line holds the program name, the word for text, and the key, all in the
  // configuration's language.
  pdf_append_centred(buf, molk_strf(" " C_BOLD_BLUE "%s " C_MAGENTA ":" C_BOLD_BLUE " %s " C_BOLD_GREEN "%s" C_MAGENTA ".",
                                    pick(lang, "ТОРП", "MOLK"), pick(lang, "изложение", "text"), key));
  pdf_append_lines(buf, 2);
  pdf_append_centred(buf, molk_strf(C_MAGENTA "«" C_YELLOW " %s " C_MAGENTA "»", title));
  pdf_append_lines(buf, 1);
  pdf_append_lines(buf, 3);
  pdf_append_centred(buf, C_BLUE + pdf_repeat("—", 18));
  pdf_append_lines(buf, 5);
  // The cover shows only the digits and points taken from the dated line, and the author signature
  // of that language.
  pdf_append_centred(buf, molk_strf(C_BOLD_CYAN " —— " C_MAGENTA "%s " C_GREEN "%s " C_BOLD_CYAN "——"
                                    "                    " C_GREEN " —— " C_CYAN "%s: " C_MAGENTA "%s" C_GREEN " —— ",
                                    pick(lang, "написан к", "written at"), date_of_dated_line(dated_line),
                                    pick(lang, "сложил", "author"), pdf_author_signature(lang)));
}

void construct_text_contents(out_buf& buf, const molk_config* cfg) {
  const int lang = yaz(cfg);
  // Both rules follow kPdfLineWidth: the slash line has kPdfLineWidth / 4 copies of ' // ', and
  // the dash rule has one dash per column.
  const formatted slashes = C_BLUE + pdf_repeat(" // ", kPdfLineWidth / 4) + "\n";
  const formatted rule = C_BLUE + pdf_repeat("—", kPdfLineWidth) + "\n";
  pdf_append_lines(buf, 3);
  buf.append(slashes);
  pdf_append_centred(buf, C_MAGENTA "____");
  buf.append(rule);
  buf.append(own_text::blanks(33) + C_BOLD_MAGENTA + pick(lang, "порядок всех изложений", "  order of all texts  ") + "\n");
  buf.append(own_text::blanks(33) + C_CYAN + pdf_repeat("—", 21) + "\n");
  pdf_append_lines(buf, 2);
  for (int n = 1; n <= 7; ++n) {
    const info_section& s = mk_nf[n - 1];
    const own_text title = s.title[lang];
    // Sections without a title or entries have nothing to list.
    if (s.count == 0 && title.empty()) continue;
    buf.append(C_BLUE "           " + pdf_repeat("-", 51) + molk_strf("|" C_BOLD_GREEN "%d" C_BLUE "|" C_GREEN " %s \n\n", n, title));
    // Entries beyond kInfoEntriesMax are not listed even when count is larger.
    for (int e = 0; e < s.count && e < kInfoEntriesMax; ++e) {
      const info_entry& en = s.entries[e];
      std::string key(en.key);
      // Keys are padded so titles line up after a four-sign column: key "72" gets 2 blanks after
      // its point, and keys of four or more signs still get one.
      int pad = 4 - static_cast<int>(key.size());
      if (pad < 1) pad = 1;
      buf.append(C_BOLD_GREEN + own_text::blanks(15) + molk_strf("%s", key) + C_MAGENTA "." +
                 own_text::blanks(static_cast<size_t>(pad)) + C_CYAN + en.title[lang] + "\n");
    }
    pdf_append_lines(buf, 3);
  }
  buf.append(rule);
  pdf_append_centred(buf, C_BLUE "____");
  pdf_append_lines(buf, 2);
  buf.append(slashes);
  pdf_append_lines(buf, 1);
}

int pdf__make_pdf_of_text(std::string_view title, std::string_view key, std::string_view dated_line,
                          std::string_view text, const molk_config* cfg, const std::string& path) {
  const int lang = yaz(cfg);
  out_buf cover(kTextCoverSize);
  construct_text_cover(cover, title, key, dated_line, cfg);
  out_buf contents(kTextContentsSize);
  construct_text_contents(contents, cfg);
  out_buf back(kTextBackcoverSize);
  pdf_append_back_cover(back, lang, C_CYAN);
  pdf_book book = pdf_book_of(cfg);
  // The part order gives the page order: cover, text, contents, back cover; each generated part
  // carries its buffer's overflow flag along with its text.
  book.parts = {{pdf_part_kind::cover, cover.str(), cover.overflow},
                {pdf_part_kind::text, text},
                {pdf_part_kind::contents, contents.str(), contents.overflow},
                {pdf_part_kind::backcover, back.str(), back.overflow}};
  book.title = std::string(pick(lang, "ТОРП", "MOLK")) + " : " + pick(lang, "изложение", "text").c_str() + " " +
               std::string(key) + ". «" + std::string(title) + "»";
  book.subject = std::string(dated_line);
  // Colour escapes are removed from the subject, as the pdfinfo output in the tests expects.
  filter_colors_out(book.subject);
  return pdf_write_book(book, path) ? 0 : 1;
}
