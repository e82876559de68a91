// The document sequence shared by the makers: create, embed the font, lay the
// parts, set the information and encryption, save, free. Library errors are
// recorded by the error handler and checked after every call; nothing jumps.
#include <cstdio>
#include <cstring>
#include <string>

#include "pdf/pdf.h"
#include "portraits/portrait_output.h"
#include "portraits/portrait_record.h"
#include "portraits/side_table.h"
#include "base/embedded.h"
#include "base/molk_time.h"
#include "base/output.h"
#include "base/platform.h"

namespace {

// Staging sizes of the generated parts and the information fields.
constexpr size_t kTitleField = 192;
// Each field size counts the terminator, which fit_field leaves room for.
constexpr size_t kSubjectField = 300;
constexpr size_t kTextCoverSize = 4096;
constexpr size_t kTextContentsSize = 8192;
constexpr size_t kTextBackcoverSize = 4096;
constexpr size_t kWordsCoverSize = 5000;
constexpr size_t kWordsBackcoverSize = 3000;
constexpr size_t kPortraitCoverSize = 5000;
// The portrait contents need the largest buffer, since view 6 lists a row for every given side.
constexpr size_t kPortraitContentsSize = 12000;
constexpr size_t kPortraitBackcoverSize = 3000;
// Large enough for the name and the full time mark that portrait_subject builds.
constexpr size_t kPortraitSubjectField = 1256;

// Reports each library error on the console and returns; the failure is picked up later by
// still_ok through HPDF_GetError.
void error_handler(HPDF_STATUS error_no, HPDF_STATUS detail_no, void* /*user_data*/) {
  char msg[64];
  std::snprintf(msg, sizeof msg, "ERROR: error_no=%04X, detail_no=%u\n", static_cast<unsigned>(error_no),
                static_cast<unsigned>(detail_no));
  console_write(msg);
}

// State of one document build, created and released within a single maker.
struct pdf_job {
  HPDF_Doc doc = nullptr;
  HPDF_Font font = nullptr;
  // Page handles shared by every part, so each part continues after the pages laid before it.
  HPDF_Page pages[kPdfPageSlots] = {};
  // Passed to pdf__fill_doc_with_text and replaced by its result after each part.
  uint16_t page_count = 0;
  // Only tested for zero, to refuse a document that would have no page.
  int pages_laid = 0;  // by all parts together
  // The embedded font written out as a file the font loader can open; pdf_end closes it.
  platform_bytes_file font_file;
  bool ok = true;
};

// ok latches false: once the document is missing or the library reports an error, every later
// check fails.
bool still_ok(pdf_job& j) {
  if (j.ok && (!j.doc || HPDF_GetError(j.doc) != HPDF_OK)) j.ok = false;
  return j.ok;
}

// Records a failure that is not a library error, such as an overflow, with its message.
void fail_with(pdf_job& j, const char* message) {
  console_write(message);
  j.ok = false;
}

// Flag 1 selects English, and any other flag or a null cfg selects Russian, as on the covers.
int lang_of(const molk_config* cfg) { return cfg && cfg->menu_lang_flag == 1 ? 1 : 0; }

// Cuts text to fit a field of size bytes (with its terminator) at a sign boundary.
std::string fit_field(std::string_view text, size_t size) { return std::string(cut_at_sign(text, size - 1)); }

// The subject of the word documents: the word "printed" and today's date; the modulo keeps each
// number within its width.
std::string printed_subject(int lang) {
  std::tm t = molk_local_now();
  char buf[kSubjectField];
  std::snprintf(buf, sizeof buf, " < %s %02d.%02d.%04d >", lang == 1 ? "printed" : "напечатан", t.tm_mday % 100,
                (t.tm_mon + 1) % 100, (t.tm_year + 1900) % 10000);
  return buf;
}

// Reads a "dd.mm.yyyy" text by position: day from 0-1, month from 3-4 and year from 6-9. A missing
// or non-digit position counts as 0, so a text of five characters gives year 0.
HPDF_Date date_from_text(std::string_view date) {
  auto digit = [&](size_t i) { return i < date.size() && date[i] >= '0' && date[i] <= '9' ? date[i] - '0' : 0; };
  HPDF_Date d{};
  d.day = digit(0) * 10 + digit(1);
  d.month = digit(3) * 10 + digit(4);
  d.year = digit(6) * 1000 + digit(7) * 100 + digit(8) * 10 + digit(9);
  d.ind = ' ';
  return d;
}

// The error handler is installed at creation, so all later library errors are reported.
bool pdf_begin(pdf_job& j) {
  j.doc = HPDF_New(error_handler, nullptr);
  if (!j.doc) {
    console_write("error: cannot create PdfDoc object\n");
    j.ok = false;
  }
  return j.ok;
}

// Page layout, UTF-8 encoder and the embedded font (through a file libharu can open).
bool pdf__init_doc_setup(pdf_job& j) {
  // Each setting is checked at once, so the first failure stops the setup.
  HPDF_SetPageLayout(j.doc, HPDF_PAGE_LAYOUT_SINGLE);
  if (!still_ok(j)) return false;
  // UTF encodings have to be enabled before the "UTF-8" encoder can be selected.
  HPDF_UseUTFEncodings(j.doc);
  if (!still_ok(j)) return false;
  HPDF_SetCurrentEncoder(j.doc, "UTF-8");
  if (!still_ok(j)) return false;
  // The font is kept in the program and written to a file, because it is loaded from a path.
  std::string_view bytes = embedded_file("font_molk_mono");
  if (bytes.empty() || !platform_bytes_file_open("molk-font", bytes, j.font_file)) {
    fail_with(j, "error: cannot load the PDF font\n");
    return false;
  }
  // HPDF_TRUE embeds the font in the document.
  const char* name = HPDF_LoadTTFontFromFile(j.doc, j.font_file.path.c_str(), HPDF_TRUE);
  if (!still_ok(j) || !name) return j.ok = false;
  j.font = HPDF_GetFont(j.doc, name, "UTF-8");
  if (!still_ok(j) || !j.font) return j.ok = false;
  // The text map is rewritten only after the font is obtained through the UTF-8 encoder.
  if (!pdf_replace_tounicode(j.font)) {
    fail_with(j, "error: cannot write the font's text map\n");
    return false;
  }
  return still_ok(j);
}

// Appends a part's pages after the earlier ones; the colour scheme defaults to 1 when there is no
// configuration.
bool lay_part(pdf_job& j, std::string_view text, std::string_view kind, const molk_config* cfg) {
  if (!j.ok) return false;
  j.page_count = pdf__fill_doc_with_text(j.doc, j.pages, j.page_count, j.font, text, kind,
                                         cfg ? cfg->pdf__color_scheme_flag : 1);
  // An overflow is reported separately, since the page count stays bounded by kPdfPageSlots.
  j.pages_laid += j.page_count;
  if (pdf_part_overflowed()) {
    char msg[96];
    std::snprintf(msg, sizeof msg, "error: the text needs more than %d PDF pages\n", kPdfPageSlots);
    fail_with(j, msg);
  }
  return still_ok(j);
}

// Refuses a part whose staging buffer overflowed, because it would lay cut text.
bool lay_staged(pdf_job& j, const out_buf& staged, std::string_view kind, const molk_config* cfg) {
  if (!j.ok) return false;
  if (staged.overflow) {
    fail_with(j, "error: a generated PDF page does not fit its buffer\n");
    return false;
  }
  return lay_part(j, staged.text, kind, cfg);
}

bool pdf__set_doc_info(pdf_job& j, const std::string& title, const std::string& subject, int lang,
                       size_t subject_field) {
  // The information rows are written in order and stop at the first library error.
  const struct {
    HPDF_InfoType type;
    std::string value;
  } rows[] = {
      {HPDF_INFO_AUTHOR, std::string(pdf_author_signature(lang))},
      {HPDF_INFO_CREATOR, lang == 1 ? "MOLK 0.99.1.260107" : "ТОРП 0.99.1.260107"},
      {HPDF_INFO_TITLE, fit_field(title, kTitleField)},
      {HPDF_INFO_SUBJECT, fit_field(subject, subject_field)},
      {HPDF_INFO_KEYWORDS, lang == 1 ? "time portrait, date, symbols, names, MOLK, encladment"
                                     : "облик времени, времь, потворы, имена, ТОРП, облечение"},
  };
  // The values are std::string members of the rows array, so their c_str pointers stay valid while
  // being set.
  for (const auto& r : rows) {
    HPDF_SetInfoAttr(j.doc, r.type, r.value.c_str());
    if (!still_ok(j)) return false;
  }
  return true;
}

// Information, dates, encryption, save. A failed save leaves no file behind.
bool pdf__fine_doc_creation(pdf_job& j, const std::string& path, const std::string& title,
                            const std::string& subject, const molk_config* cfg,
                            size_t subject_field = kSubjectField) {
  // After any earlier failure nothing is written and no file is saved.
  if (!j.ok) return false;
  if (!pdf__set_doc_info(j, title, subject, lang_of(cfg), subject_field)) return false;
  // Creation and modification dates both come from kPdfDateText, not from the clock.
  const HPDF_Date date = date_from_text(kPdfDateText);
  HPDF_SetInfoDateAttr(j.doc, HPDF_INFO_CREATION_DATE, date);
  if (!still_ok(j)) return false;
  HPDF_SetInfoDateAttr(j.doc, HPDF_INFO_MOD_DATE, date);
  if (!still_ok(j)) return false;
  // The owner password is bounded by its field; an empty one falls back to the default.
  std::string owner;
  if (cfg) owner.assign(cfg->pdf__owner_password, strnlen(cfg->pdf__owner_password, sizeof cfg->pdf__owner_password));
  if (owner.empty()) owner = kPdfOwnerPasswordDefault;
  // An empty user password lets the document open without one, while the owner password and
  // permission still apply.
  HPDF_SetPassword(j.doc, owner.c_str(), "");
  if (!still_ok(j)) return false;
  HPDF_SetPermission(j.doc, 1);
  if (!still_ok(j)) return false;
  // The document is made in memory and written by our own writer, which never
  // follows a link at the path nor leaves a cut file behind.
  HPDF_STATUS st = HPDF_SaveToStream(j.doc);
  // The stream size is taken first, the stream rewound, and then read into a buffer of that size.
  std::string bytes;
  if (st == HPDF_OK && still_ok(j)) {
    bytes.resize(HPDF_GetStreamSize(j.doc));
    HPDF_UINT32 size = static_cast<HPDF_UINT32>(bytes.size());
    HPDF_ResetStream(j.doc);
    st = HPDF_ReadFromStream(j.doc, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
    if (st == HPDF_STREAM_EOF) st = HPDF_OK;  // everything was read
    bytes.resize(size);
  }
  // A path that is a link is refused, and the file is written only when the whole stream was read.
  if (st != HPDF_OK || !still_ok(j) || platform_path_kind(path) == path_kind::link ||
      !platform_write_file_replacing(path, bytes, nullptr))
    j.ok = false;
  return j.ok;
}

// Safe to call after any failure: the document is freed only if created, and the font file is
// always closed.
void pdf_end(pdf_job& j) {
  if (j.doc) HPDF_Free(j.doc);
  j.doc = nullptr;
  platform_bytes_file_close(j.font_file);
}

// "name: anna | marke: qq'tt'ss:pp:hh--dd.mm.yyyy." of the portrait.
std::string portrait_subject(const time_portrait& tp, int lang) {
  // Joins the name and the eight mark parts into one line; empty parts still leave their
  // separators.
  const auto& p = tp.vrem.part_texts;
  return std::string(lang == 1 ? "name" : "имя") + ": " + tp.portrait_initials.name + " | " +
         (lang == 1 ? "marke" : "времь") + ": " + p[0] + "'" + p[1] + "'" + p[2] + ":" + p[3] + ":" + p[4] + "--" +
         p[5] + "." + p[6] + "." + p[7] + ".";
}

}  // namespace

// Lays cover, contents, text and back cover in that order; each step does nothing once the job has
// failed. Returns 1 on success and 0 on failure.
int pdf__make_pdf_of_portrait(const time_portrait& tp, const molk_config* cfg, std::string_view text,
                              const std::string& path) {
  pdf_job j;
  if (!pdf_begin(j)) return 0;
  const int lang = lang_of(cfg);
  // A null configuration lays both covers and contents.
  const bool covers = !cfg || cfg->pdf__cover_flag != 0;
  const bool contents = !cfg || cfg->pdf__contents_flag != 0;
  // When setup fails the parts are skipped, but pdf_end still frees the document.
  if (pdf__init_doc_setup(j)) {
    if (covers) {
      out_buf cover(kPortraitCoverSize);
      construct_the_cover(cover, tp, cfg);
      lay_staged(j, cover, "cover", cfg);
    }
    if (contents) {
      // Each side gets the page on which the text pages will show its start.
      pdf_pages_of_offsets(text, chap_starts, chap_flags);
      out_buf list(kPortraitContentsSize);
      construct_portrait_contents(list, cfg);
      lay_staged(j, list, "contents", cfg);
    }
    // The text is always laid, even when covers and contents are off.
    lay_part(j, text, "text", cfg);
    if (covers) {
      out_buf back(kPortraitBackcoverSize);
      construct_the_backcover(back, cfg);
      lay_staged(j, back, "backcover", cfg);
    }
    // An empty portrait without covers would make a document of no page, which readers refuse.
    if (j.pages_laid == 0) j.ok = false;
    // The larger subject field fits the portrait's name and time mark.
    pdf__fine_doc_creation(j, path, lang == 1 ? "portrait of time" : "облик времени", portrait_subject(tp, lang),
                           cfg, kPortraitSubjectField);
  }
  // ok is copied before pdf_end, which frees the job's resources.
  bool ok = j.ok;
  pdf_end(j);
  return ok ? 1 : 0;
}

// Lays cover, text and back cover of a names stream; returns 1 on success and 0 on failure.
int pdf__make_pdf_of_words_stream(int /*unused*/, std::string_view text, const molk_config* cfg,
                                  const std::string& path) {
  pdf_job j;
  if (!pdf_begin(j)) return 0;
  const int lang = lang_of(cfg);
  if (pdf__init_doc_setup(j)) {
    out_buf cover(kWordsCoverSize);
    construct_words_stream_cover(cover, cfg);
    lay_staged(j, cover, "cover", cfg);
    // The text goes between the covers, with no contents part.
    lay_part(j, text, "text", cfg);
    out_buf back(kWordsBackcoverSize);
    construct_text_backcover(back, cfg);
    lay_staged(j, back, "backcover", cfg);
    pdf__fine_doc_creation(j, path, lang == 1 ? "MOLK : some stream of names" : "ТОРП : некий поток имён",
                           printed_subject(lang), cfg);
  }
  bool ok = j.ok;
  pdf_end(j);
  return ok ? 1 : 0;
}

// Like the stream maker, but with the search cover and a title that names the query.
int pdf__make_pdf_of_words_found(std::string_view query, std::string_view dict_label, std::string_view text,
                                 const molk_config* cfg, const std::string& path) {
  pdf_job j;
  if (!pdf_begin(j)) return 0;
  const int lang = lang_of(cfg);
  if (pdf__init_doc_setup(j)) {
    out_buf cover(kWordsCoverSize);
    construct_words_found_cover(cover, query, dict_label, cfg);
    lay_staged(j, cover, "cover", cfg);
    lay_part(j, text, "text", cfg);
    out_buf back(kWordsBackcoverSize);
    construct_text_backcover(back, cfg);
    lay_staged(j, back, "backcover", cfg);
    // The query is stripped of colour escapes, which would otherwise show up in the title field.
    std::string plain_query(query);
    filter_colors_out(plain_query);
    std::string title = std::string(lang == 1 ? "MOLK : names found" : "ТОРП : наиск имён") + " " + plain_query;
    pdf__fine_doc_creation(j, path, title, printed_subject(lang), cfg);
  }
  bool ok = j.ok;
  pdf_end(j);
  return ok ? 1 : 0;
}

// Lays cover, text, contents and back cover, with the contents after the text. Unlike the other
// makers, this one returns 0 on success and 1 on failure.
int pdf__make_pdf_of_text(std::string_view title, std::string_view key, std::string_view dated_line,
                          std::string_view text, const molk_config* cfg, const std::string& path) {
  pdf_job j;
  if (!pdf_begin(j)) return 1;
  const int lang = lang_of(cfg);
  if (pdf__init_doc_setup(j)) {
    out_buf cover(kTextCoverSize);
    construct_text_cover(cover, title, key, dated_line, cfg);
    lay_staged(j, cover, "cover", cfg);
    lay_part(j, text, "text", cfg);
    out_buf contents(kTextContentsSize);
    construct_text_contents(contents, cfg);
    lay_staged(j, contents, "contents", cfg);
    out_buf back(kTextBackcoverSize);
    construct_text_backcover(back, cfg);
    lay_staged(j, back, "backcover", cfg);
    // The title joins the kind, the key and the quoted title; fit_field cuts it to kTitleField.
    std::string doc_title = std::string(lang == 1 ? "MOLK" : "ТОРП") + " : " + (lang == 1 ? "text" : "изложение") +
                            " " + std::string(key) + ". «" + std::string(title) + "»";
    std::string subject(dated_line);
    filter_colors_out(subject);
    pdf__fine_doc_creation(j, path, doc_title, subject, cfg);
  }
  // The subject is the dated line without colour escapes.
  bool ok = j.ok;
  pdf_end(j);
  return ok ? 0 : 1;
}
