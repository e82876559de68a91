// Writing a book: create the document, embed the font, lay the parts, set the
// information and encryption, save, free. Library errors are recorded by the
// error handler and checked after every call; nothing jumps.
#include <cstdio>
#include <cstring>
#include <string>

#include "base/bilingual.h"
#include "base/byte_buffer.h"
#include "base/config.h"
#include "base/embedded.h"
#include "base/output.h"
#include "base/platform.h"
#include "base/shared_files.h"
#include "pdf/pdf_engine.h"

namespace {

void error_handler(HPDF_STATUS error_no, HPDF_STATUS detail_no, void* /*user_data*/) {
  console_write(molk_strf("ERROR: error_no=%04X, detail_no=%u\n", static_cast<unsigned>(error_no),
                          static_cast<unsigned>(detail_no)));
}

struct pdf_job {
  HPDF_Doc doc = nullptr;
  HPDF_Font font = nullptr;
  HPDF_Page pages[kPdfPageSlots] = {};
  int pages_laid = 0;  // by all parts together
  platform_bytes_file font_file;
  bool ok = true;
};

bool still_ok(pdf_job& j) {
  if (j.ok && (!j.doc || HPDF_GetError(j.doc) != HPDF_OK)) j.ok = false;
  return j.ok;
}

void fail_with(pdf_job& j, composed message) {
  console_write(message);
  j.ok = false;
}

// Cuts text to fit a field of size bytes (with its terminator) at a sign boundary.
std::string fit_field(std::string_view text, size_t size) {
  return std::string(cut_at_sign(text, size ? size - 1 : 0));
}

HPDF_Date date_from_text(std::string_view date) {
  auto digit = [&](size_t i) { return i < date.size() && date[i] >= '0' && date[i] <= '9' ? date[i] - '0' : 0; };
  HPDF_Date d{};
  d.day = digit(0) * 10 + digit(1);
  d.month = digit(3) * 10 + digit(4);
  d.year = digit(6) * 1000 + digit(7) * 100 + digit(8) * 10 + digit(9);
  d.ind = ' ';
  return d;
}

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
  HPDF_SetPageLayout(j.doc, HPDF_PAGE_LAYOUT_SINGLE);
  if (!still_ok(j)) return false;
  HPDF_UseUTFEncodings(j.doc);
  if (!still_ok(j)) return false;
  HPDF_SetCurrentEncoder(j.doc, "UTF-8");
  if (!still_ok(j)) return false;
  std::string_view bytes = embedded_file("font_molk_mono");
  if (bytes.empty() || !platform_bytes_file_open("molk-font", bytes, j.font_file)) {
    fail_with(j, "error: cannot load the PDF font\n");
    return false;
  }
  const char* name = HPDF_LoadTTFontFromFile(j.doc, j.font_file.path.c_str(), HPDF_TRUE);
  if (!still_ok(j) || !name) return j.ok = false;
  j.font = HPDF_GetFont(j.doc, name, "UTF-8");
  if (!still_ok(j) || !j.font) return j.ok = false;
  if (!pdf_replace_tounicode(j.font)) {
    fail_with(j, "error: cannot write the font's text map\n");
    return false;
  }
  return still_ok(j);
}

const char* kind_name(pdf_part_kind kind) {
  switch (kind) {
    case pdf_part_kind::cover: return "cover";
    case pdf_part_kind::contents: return "contents";
    case pdf_part_kind::backcover: return "backcover";
    case pdf_part_kind::text: break;
  }
  return "text";
}

bool lay_part(pdf_job& j, const pdf_part& part, int scheme, int lang) {
  if (!j.ok) return false;
  if (part.overflowed) {
    fail_with(j, "error: a generated PDF page does not fit its buffer\n");
    return false;
  }
  const pdf_laid laid = pdf__fill_doc_with_text(j.doc, j.pages, j.font, part.text, kind_name(part.kind), scheme);
  j.pages_laid += laid.pages;
  if (laid.overflowed) {
    // The book is refused whole, so the message says how to get a smaller one.
    fail_with(j, molk_strf(pick(lang,
                                "ошибка: тексту нужно больше %d страниц PDF, файл не записан; выберите меньше "
                                "сторон или имён, или формат 'txt' (настройка 'ф')\n",
                                "error: the text needs more than %d PDF pages, no file is written; choose fewer "
                                "sides or names, or the 'txt' format (option 'fmt')\n"),
                           kPdfPageSlots));
  }
  return still_ok(j);
}

bool pdf__set_doc_info(pdf_job& j, const pdf_book& book) {
  const int lang = book.lang;
  const struct {
    HPDF_InfoType type;
    std::string value;
  } rows[] = {
      {HPDF_INFO_AUTHOR, std::string(pdf_author_signature(lang))},
      {HPDF_INFO_CREATOR, lang == 1 ? "MOLK " MOLK_VERSION_AND_BUILD : "ТОРП " MOLK_VERSION_AND_BUILD},
      {HPDF_INFO_TITLE, fit_field(book.title, kPdfTitleField)},
      {HPDF_INFO_SUBJECT, fit_field(book.subject, book.subject_field)},
      {HPDF_INFO_KEYWORDS, lang == 1 ? "time portrait, date, symbols, names, MOLK, encladment"
                                     : "облик времени, времь, потворы, имена, ТОРП, облечение"},
  };
  for (const auto& r : rows) {
    HPDF_SetInfoAttr(j.doc, r.type, r.value.c_str());
    if (!still_ok(j)) return false;
  }
  return true;
}

// Information, dates, encryption, save. A failed save leaves no file behind.
bool pdf__fine_doc_creation(pdf_job& j, const std::string& path, const pdf_book& book) {
  if (!j.ok) return false;
  if (!pdf__set_doc_info(j, book)) return false;
  const HPDF_Date date = date_from_text(kPdfDateText);
  HPDF_SetInfoDateAttr(j.doc, HPDF_INFO_CREATION_DATE, date);
  if (!still_ok(j)) return false;
  HPDF_SetInfoDateAttr(j.doc, HPDF_INFO_MOD_DATE, date);
  if (!still_ok(j)) return false;
  const std::string owner = book.owner_password.empty() ? std::string(kPdfOwnerPasswordDefault) : book.owner_password;
  HPDF_SetPassword(j.doc, owner.c_str(), "");
  if (!still_ok(j)) return false;
  HPDF_SetPermission(j.doc, 1);
  if (!still_ok(j)) return false;
  // The document is made in memory and written by our own writer, which never
  // follows a link at the path nor leaves a cut file behind.
  HPDF_STATUS st = HPDF_SaveToStream(j.doc);
  std::string bytes;
  if (st == HPDF_OK && still_ok(j)) {
    bytes.resize(HPDF_GetStreamSize(j.doc));
    HPDF_UINT32 size = static_cast<HPDF_UINT32>(bytes.size());
    HPDF_ResetStream(j.doc);
    st = HPDF_ReadFromStream(j.doc, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
    if (st == HPDF_STREAM_EOF) st = HPDF_OK;  // everything was read
    bytes.resize(size);
  }
  // Whatever stood at the path is replaced whole, never while another program writes it;
  // nothing of it is read.
  byte_buffer none;
  if (st != HPDF_OK || !still_ok(j) || platform_path_kind(path) == path_kind::link ||
      !platform_edit_file(
           path, none,
           [&](byte_buffer&, edit_pieces& pieces) {
             pieces.push_back(bytes);
             return true;
           },
           0)
           .written)
    j.ok = false;
  return j.ok;
}

void pdf_end(pdf_job& j) {
  if (j.doc) HPDF_Free(j.doc);
  j.doc = nullptr;
  platform_bytes_file_close(j.font_file);
}

}  // namespace

pdf_book pdf_book_of(const molk_config* cfg) {
  pdf_book book;
  if (!cfg) return book;
  book.lang = yaz(cfg);
  book.scheme = cfg->pdf__color_scheme_flag;
  book.owner_password.assign(cfg->pdf__owner_password, strnlen(cfg->pdf__owner_password, sizeof cfg->pdf__owner_password));
  return book;
}

bool pdf_write_book(const pdf_book& book, const std::string& path) {
  pdf_job j;
  if (!pdf_begin(j)) return false;
  if (pdf__init_doc_setup(j)) {
    for (const pdf_part& part : book.parts) lay_part(j, part, book.scheme, book.lang);
    // A book without parts that lay anything would be a document of no page, which readers refuse.
    if (j.pages_laid == 0) j.ok = false;
    pdf__fine_doc_creation(j, path, book);
  }
  const bool ok = j.ok;
  pdf_end(j);
  return ok;
}
