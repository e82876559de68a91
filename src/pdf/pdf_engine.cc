// The layout engine: console-form text onto fixed-grid pages, one sign per
// show-text call, colours from the escapes or from the scheme.
#include <algorithm>
#include <cstdio>

#include "pdf/pdf_engine.h"
#include "base/colors.h"

namespace {

constexpr float kPageWidth = 1654;
constexpr float kPageHeight = 2339;
constexpr float kTextLeft = 100;
constexpr float kTextTop = 2153;
constexpr float kLineStep = 36;
constexpr float kPageBottom = 186;
constexpr float kFontSize = 28;
constexpr int kWrapFrom = 30;

constexpr pdf_rgb kWhite{1, 1, 1};
constexpr pdf_rgb kDark{0.1f, 0.1f, 0.1f};

struct scheme_colours {
  pdf_rgb background;
  pdf_rgb cover, contents, text, backcover;
  bool from_escapes;
};

scheme_colours colours_of_scheme(int scheme) {
  if (scheme == 1)
    return {kDark, {0.9f, 0.4f, 0.9f}, {0.4f, 0.9f, 0.4f}, {0.6f, 0.4f, 0.5f}, {0.4f, 0.9f, 0.4f}, true};
  if (scheme == 2) return {kWhite, kDark, kDark, kDark, kDark, false};
  return {kDark, kWhite, kWhite, kWhite, kWhite, false};
}

// Byte length of a sign by its lead byte; 0 for a byte that leads none.
size_t lead_len(unsigned char b) {
  if (b < 0x80) return 1;
  if (b >= 0xC0 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF7) return 4;
  return 0;
}

// Byte length of the escape at text[i]: 4 for the reset, 7 for another escape opener,
// 1 for a lone escape byte; cut at the end of the text.
size_t esc_len_at(std::string_view text, size_t i) {
  if (i + 1 >= text.size() || text[i + 1] != '[') return 1;
  size_t n = (i + 3 < text.size() && text[i + 2] == '0' && text[i + 3] == 'm') ? 4 : 7;
  return i + n <= text.size() ? n : text.size() - i;
}

bool is_gap(char c) { return c == ' ' || c == '\n'; }

// Code point of the 2- or 3-byte sign at text[i]; 0 for any other.
uint32_t code_at(std::string_view text, size_t i) {
  const unsigned char b = static_cast<unsigned char>(text[i]);
  size_t n = lead_len(b);
  if (n < 2 || n > 3 || i + n > text.size()) return 0;
  uint32_t cp = b & (n == 2 ? 0x1F : 0x0F);
  for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  return cp;
}

// Combining marks: zero-width signs that libharu draws only together with
// the sign they sit on (it skips a show-text call of zero width).
bool is_combining(uint32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x0483 && cp <= 0x0489) || (cp >= 0x0591 && cp <= 0x05BD) ||
         cp == 0x05BF || cp == 0x05C1 || cp == 0x05C2 || cp == 0x05C4 || cp == 0x05C5 || cp == 0x05C7 ||
         (cp >= 0x1AB0 && cp <= 0x1AFF) || (cp >= 0x1DC0 && cp <= 0x1DFF) || (cp >= 0x20D0 && cp <= 0x20FF) ||
         (cp >= 0xFE20 && cp <= 0xFE2F);
}

// Draws the sign of n bytes at text[pos] with the combining marks after it;
// returns the bytes taken. Every mark counts a column of its own.
size_t draw_sign(HPDF_Page page, std::string_view text, size_t pos, size_t n, int& col) {
  char sign[48] = {};
  if (n == 4) {
    sign[0] = ' ';  // beyond U+FFFF: libharu 2.3.0 cannot draw it
  } else {
    text.copy(sign, n, pos);
  }
  size_t used = n == 4 ? 1 : n;
  size_t taken = n;
  while (pos + taken < text.size() && is_combining(code_at(text, pos + taken))) {
    size_t m = lead_len(static_cast<unsigned char>(text[pos + taken]));
    if (used + m >= sizeof sign || col + 1 >= kPdfLineWidth) break;
    text.copy(sign + used, m, pos + taken);
    used += m;
    taken += m;
    ++col;
  }
  if (page) HPDF_Page_ShowText(page, sign);
  return taken;
}

bool failed(HPDF_Doc doc) { return HPDF_GetError(doc) != HPDF_OK; }

// True when the word after the wrap-point blank at i does not fit the line.
bool word_runs_over(std::string_view text, size_t i, int col) {
  int looked = 1;
  size_t p = i + 1;
  while (p < text.size() && col + looked < kPdfLineWidth) {
    unsigned char b = static_cast<unsigned char>(text[p]);
    if (b == static_cast<unsigned char>(kEsc)) {
      p += esc_len_at(text, p);
      continue;
    }
    if (is_gap(text[p])) return false;
    size_t n = lead_len(b);
    p += n ? n : 1;
    ++looked;
  }
  return true;
}

std::string page_label(std::string_view kind, int number) {
  if (kind == "cover") return "<< \u2020 >>";
  if (kind == "contents") return "<< \u1D2A >>";
  if (kind == "backcover") return "<< \u00B7 >>";
  char buf[32];
  std::snprintf(buf, sizeof buf, "<< %d >>", number);
  return buf;
}

pdf_rgb label_colour(const scheme_colours& sc, std::string_view kind) {
  if (kind == "cover") return sc.cover;
  if (kind == "contents") return sc.contents;
  if (kind == "backcover") return sc.backcover;
  return sc.text;
}

}  // namespace

void pdf_set_clr(HPDF_Page* slot, float r, float g, float b) { HPDF_Page_SetRGBFill(*slot, r, g, b); }

bool pdf_escape_colour(std::string_view esc, pdf_rgb& out) {
  if (esc.size() == 4 && esc[0] == kEsc && esc.substr(1) == "[0m") {
    out = kWhite;
    return true;
  }
  if (esc.size() != 7 || esc[0] != kEsc || esc[1] != '[' || esc[3] != ';' || esc[4] != '3' || esc[6] != 'm')
    return false;
  static const pdf_rgb normal[6] = {{1, 0.4f, 0.5f}, {0.6f, 0.9f, 0.6f}, {1, 0.9f, 0.4f},
                                    {0.2f, 0.6f, 1},  {1, 0.6f, 1},      {0.5f, 0.9f, 0.9f}};
  static const pdf_rgb bold[6] = {{1, 0.7f, 0.7f}, {0.9f, 1, 0.9f}, {1, 1, 0.7f},
                                  {0.7f, 0.9f, 1}, {1, 0.7f, 1},    {0.7f, 0.9f, 0.9f}};
  int digit = esc[5] - '0';
  if (digit < 1 || digit > 6) return false;
  if (esc[2] == '0') {
    out = normal[digit - 1];
    return true;
  }
  if (esc[2] == '1') {
    out = bold[digit - 1];
    return true;
  }
  return false;
}

void pdf_identify_clr(HPDF_Page* slot, std::string_view escape) {
  pdf_rgb c;
  if (pdf_escape_colour(escape, c)) pdf_set_clr(slot, c.r, c.g, c.b);
}

void append_new_page(HPDF_Doc doc, HPDF_Page* slot, int /*index*/, pdf_rgb colour) {
  *slot = HPDF_AddPage(doc);
  if (!*slot || failed(doc)) return;
  HPDF_Page_SetWidth(*slot, kPageWidth);
  HPDF_Page_SetHeight(*slot, kPageHeight);
  pdf_set_clr(slot, colour.r, colour.g, colour.b);
  HPDF_Page_Rectangle(*slot, 0, 0, HPDF_Page_GetWidth(*slot), HPDF_Page_GetHeight(*slot));
  HPDF_Page_Fill(*slot);
}

namespace {

// One laying of a part: onto library pages, or a dry run (doc null) that only
// follows the pagination and reports where marked bytes land.
struct layout_run {
  HPDF_Doc doc = nullptr;
  HPDF_Page* pages = nullptr;
  HPDF_Font font = nullptr;
  std::string_view kind;
  scheme_colours sc{};
  std::span<const size_t> marks;  // byte offsets into the text
  std::span<uint16_t> mark_pages;  // page of the first sign at or after each mark
  bool overflowed = false;         // the text needed more than kPdfPageSlots pages
};

// Notes the page of every mark at or before pos still without one.
void reach_marks(layout_run& run, size_t pos, uint16_t page) {
  for (size_t k = 0; k < run.marks.size() && k < run.mark_pages.size(); ++k)
    if (run.mark_pages[k] == 0 && run.marks[k] <= pos) run.mark_pages[k] = page;
}

uint16_t lay_text(layout_run& run, std::string_view text) {
  const bool draw = run.doc != nullptr;
  const pdf_rgb label_clr = label_colour(run.sc, run.kind);
  pdf_rgb carried = kWhite;
  uint16_t laid = 0;
  size_t pos = 0;
  auto stop = [&] { return draw && failed(run.doc); };

  while (pos < text.size()) {
    if (draw && laid >= kPdfPageSlots) {
      run.overflowed = true;
      return laid;
    }
    if (!draw && laid == UINT16_MAX) return laid;
    HPDF_Page* slot = draw ? &run.pages[laid] : nullptr;
    HPDF_Page page = nullptr;
    if (draw) {
      append_new_page(run.doc, slot, laid, run.sc.background);
      if (stop()) return laid;
      page = *slot;
      HPDF_Page_SetFontAndSize(page, run.font, kFontSize);
      HPDF_Page_BeginText(page);
      HPDF_Page_MoveTextPos(page, kTextLeft, kTextTop);
      const std::string label = page_label(run.kind, laid + 1);
      pdf_set_clr(slot, label_clr.r, label_clr.g, label_clr.b);
      HPDF_Page_TextRect(page, 1154, 2278, 1566, 2028, label.c_str(), HPDF_TALIGN_RIGHT, nullptr);
      HPDF_Page_EndText(page);
      HPDF_Page_BeginText(page);
      HPDF_Page_MoveTextPos(page, kTextLeft, kTextTop);
      if (stop()) return laid;
    }
    const uint16_t number = static_cast<uint16_t>(laid + 1);

    while (pos < text.size() && text[pos] == '\n') ++pos;
    if (draw && run.sc.from_escapes) pdf_set_clr(slot, carried.r, carried.g, carried.b);

    int col = 0;
    int line = 0;  // lines moved down on this page; the page is full at the bottom margin
    auto new_line = [&] {
      if (draw) HPDF_Page_MoveTextPos(page, 0, -kLineStep);
      ++line;
      col = 0;
    };
    while (pos < text.size()) {
      if (kTextTop - static_cast<float>(line) * kLineStep <= kPageBottom) {
        if (draw && run.sc.from_escapes) {
          HPDF_RGBColor c = HPDF_Page_GetRGBFill(page);
          carried = {c.r, c.g, c.b};
        }
        break;
      }
      const unsigned char b = static_cast<unsigned char>(text[pos]);
      if (b == '\n') {
        new_line();
        ++pos;
      } else if (b == static_cast<unsigned char>(kEsc)) {
        size_t n = esc_len_at(text, pos);
        if (draw && run.sc.from_escapes) pdf_identify_clr(slot, text.substr(pos, n));
        pos += n;
      } else if (lead_len(b) == 0) {
        ++pos;  // a stray continuation byte: nothing to draw
      } else if (b >= 0x80) {
        size_t n = lead_len(b);
        if (pos + n > text.size()) n = text.size() - pos;
        reach_marks(run, pos, number);
        pos += draw_sign(page, text, pos, n, col);
        if (++col >= kPdfLineWidth) new_line();
      } else if (b == ' ' && pos > 0 && !is_gap(text[pos - 1]) && pos + 1 < text.size() &&
                 !is_gap(text[pos + 1]) && col >= kWrapFrom && col <= kPdfLineWidth &&
                 word_runs_over(text, pos, col)) {
        if (draw) HPDF_Page_ShowText(page, " ");
        ++pos;
        new_line();
      } else {
        if (b != ' ') reach_marks(run, pos, number);
        pos += draw_sign(page, text, pos, 1, col);
        if (++col >= kPdfLineWidth) new_line();
      }
      if (stop()) return laid;
    }
    if (draw) HPDF_Page_EndText(page);
    ++laid;
    if (stop()) return laid;
  }
  return laid;
}

}  // namespace

pdf_laid pdf__fill_doc_with_text(HPDF_Doc doc, HPDF_Page* pages, HPDF_Font font, std::string_view text,
                                 std::string_view kind, int scheme) {
  layout_run run;
  run.doc = doc;
  run.pages = pages;
  run.font = font;
  run.kind = kind;
  run.sc = colours_of_scheme(scheme);
  if (!doc) return {};
  const uint16_t laid = lay_text(run, text);
  return {laid, run.overflowed};
}

void pdf_pages_of_offsets(std::string_view text, std::span<const size_t> offsets, std::span<uint16_t> pages) {
  std::fill(pages.begin(), pages.end(), 0);
  layout_run run;
  run.kind = "text";
  run.sc = colours_of_scheme(1);
  run.marks = offsets;
  run.mark_pages = pages;
  lay_text(run, text);
}

int pdf_display_width(std::string_view text) {
  int w = 0;
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (b == static_cast<unsigned char>(kEsc)) {
      i += esc_len_at(text, i);
      continue;
    }
    size_t n = lead_len(b);
    if (n == 0) {
      ++i;
      continue;
    }
    if (b != '\n') ++w;
    i += n;
  }
  return w;
}

void center_one_line(std::string& line) {
  int w = pdf_display_width(line);
  if (w >= kPdfLineWidth) return;
  int pad = (kPdfLineWidth - w) / 2;
  if (pad > 399) pad = 399;
  line.insert(0, static_cast<size_t>(pad), ' ');
}

size_t one_line_to_buf__centered(out_buf& dest, composed line, int width) {
  int w = pdf_display_width(line.view());
  int pad = w < width ? (width - w) / 2 : 0;
  if (pad > 399) pad = 399;
  formatted out;
  out.append_blanks(static_cast<size_t>(pad));
  out += line;
  out += "\n";
  return dest.append(out) ? out.size() : 0;
}

void align_line_to_width(formatted& line, int width) {
  constexpr size_t kLimit = 199;
  const int w = pdf_display_width(line);
  constexpr own_text gap = C_RED "  ";
  if (line.size() + gap.size() > kLimit) return;
  line += gap;
  for (int i = w; i < width && line.size() < kLimit; ++i) line += ".";
}
