// The books of commands '44' and '45', and through them the layout of every
// book: pages, labels, wrap points, colours, glyphs and the owner password.
#include "words/words_pdf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "base/colors.h"
#include "pdf/pdf_test_util.h"

namespace {

// A greyscale page image (PGM from pdftoppm).
struct grey_image {
  int w = 0, h = 0;
  std::vector<unsigned char> px;
  int at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

grey_image render(const std::string& pdf, int page, int x, int y, int w, int h, const temp_folder& tmp) {
  const std::string base = tmp.file("render");
  std::string cmd = "pdftoppm -gray -r 72 -f " + std::to_string(page) + " -l " + std::to_string(page) +
                    " -singlefile -x " + std::to_string(x) + " -y " + std::to_string(y) + " -W " +
                    std::to_string(w) + " -H " + std::to_string(h) + " '" + pdf + "' '" + base + "' 2>/dev/null";
  EXPECT_EQ(0, std::system(cmd.c_str()));
  std::string bytes = read_file(base + ".pgm");
  grey_image img;
  std::istringstream in(bytes);
  std::string magic;
  int maxval = 0;
  in >> magic >> img.w >> img.h >> maxval;
  in.get();
  EXPECT_EQ("P5", magic);
  img.px.resize(static_cast<size_t>(img.w) * img.h);
  in.read(reinterpret_cast<char*>(img.px.data()), static_cast<std::streamsize>(img.px.size()));
  return img;
}

// Dark pixels of the first text cell on page 2 (black on white, scheme 2).
std::vector<bool> ink_of_sign(std::string_view sign, const temp_folder& tmp) {
  auto cfg = make_cfg(1, 2);
  const std::string pdf = tmp.file("sign.pdf");
  EXPECT_EQ(1, pdf__make_pdf_of_words_stream(0, std::string(sign) + "\n", cfg.get(), pdf));
  // First cell: x 100.., baseline 2153 from the bottom (186 from the top), size 28.
  grey_image img = render(pdf, 2, 96, 150, 26, 50, tmp);
  std::vector<bool> ink;
  for (unsigned char p : img.px) ink.push_back(p < 128);
  return ink;
}

int count_ink(const std::vector<bool>& ink) {
  int n = 0;
  for (bool b : ink) n += b;
  return n;
}

}  // namespace

TEST_F(PdfTest, WordsStreamDocumentInformation) {
  auto cfg = make_cfg(1, 1);
  const std::string pdf = tmp.file("stream.pdf");
  ASSERT_EQ(1, pdf__make_pdf_of_words_stream(0, "some words\n", cfg.get(), pdf));
  std::string info = run_tool("pdfinfo '" + pdf + "'", tmp);
  EXPECT_NE(std::string::npos, info.find("Title:           MOLK : some stream of names\n")) << info;
  EXPECT_NE(std::string::npos, info.find("Subject:          < printed 05.03.2026 >\n")) << info;
  EXPECT_NE(std::string::npos,
            info.find("Keywords:        time portrait, date, symbols, names, MOLK, encladment\n"));
  EXPECT_NE(std::string::npos, info.find("Creator:         MOLK 0.99.1.260107\n"));
  EXPECT_NE(std::string::npos, info.find("Author:          MOLK maker\n"));
  EXPECT_NE(std::string::npos, info.find("CreationDate:    Wed Jan  7 00:00:00 2026"));
  EXPECT_NE(std::string::npos, info.find("ModDate:         Wed Jan  7 00:00:00 2026"));
  EXPECT_NE(std::string::npos, info.find("Encrypted:       yes (print:no copy:no change:no addNotes:no"));
  EXPECT_NE(std::string::npos, info.find("Page size:       1654 x 2339 pts"));
  EXPECT_NE(std::string::npos, info.find("Pages:           3\n"));


  auto ru = make_cfg(0, 1);
  ASSERT_EQ(1, pdf__make_pdf_of_words_stream(0, "слова\n", ru.get(), pdf));
  info = run_tool("pdfinfo '" + pdf + "'", tmp);
  EXPECT_NE(std::string::npos, info.find("Title:           ТОРП : некий поток имён\n")) << info;
  EXPECT_NE(std::string::npos, info.find("Subject:          < напечатан 05.03.2026 >\n"));
  EXPECT_NE(std::string::npos, info.find("Keywords:        облик времени, времь, потворы, имена, ТОРП, облечение\n"));
  EXPECT_NE(std::string::npos, info.find("Creator:         ТОРП 0.99.1.260107\n"));
}

// The owner key of the encryption dictionary (it depends on the two passwords only).

std::string owner_key(const std::string& pdf) {
  std::string bytes = read_file(pdf);
  size_t at = bytes.find("/O <");
  if (at == std::string::npos) return {};
  return bytes.substr(at, bytes.find('>', at) - at);
}

TEST_F(PdfTest, OwnerPasswordIsASetting) {
  auto cfg = make_cfg(1, 1);
  const std::string a = tmp.file("a.pdf"), b = tmp.file("b.pdf"), c = tmp.file("c.pdf");
  ASSERT_EQ(1, pdf__make_pdf_of_words_stream(0, "x\n", cfg.get(), a));  // empty setting: the default
  std::strcpy(cfg->pdf__owner_password, "dusk-behind-gate");
  ASSERT_EQ(1, pdf__make_pdf_of_words_stream(0, "x\n", cfg.get(), b));
  std::strcpy(cfg->pdf__owner_password, "another-owner-pw");
  ASSERT_EQ(1, pdf__make_pdf_of_words_stream(0, "x\n", cfg.get(), c));
  ASSERT_FALSE(owner_key(a).empty());
  EXPECT_EQ(owner_key(a), owner_key(b));
  EXPECT_NE(owner_key(a), owner_key(c));
  EXPECT_EQ(0, std::system(("pdfinfo -opw another-owner-pw '" + c + "' >/dev/null 2>&1").c_str()));
}

TEST_F(PdfTest, PageLabelsCountFromOneInEveryPart) {
  auto cfg = make_cfg(1, 1);
  const std::string pdf = tmp.file("labels.pdf");
  ASSERT_EQ(1, pdf__make_pdf_of_words_stream(0, lines_of(56, "line"), cfg.get(), pdf));
  std::string text = run_tool("pdftotext '" + pdf + "' -", tmp);
  // Pages: cover, two text pages, back cover (the text pages separated by form feeds).
  std::vector<std::string> pages;
  std::stringstream ss(text);
  std::string page;
  while (std::getline(ss, page, '\f')) pages.push_back(page);
  ASSERT_GE(pages.size(), 4u);
  EXPECT_NE(std::string::npos, pages[0].find("<< † >>"));
  EXPECT_NE(std::string::npos, pages[1].find("<< 1 >>"));
  EXPECT_NE(std::string::npos, pages[2].find("<< 2 >>"));
  EXPECT_NE(std::string::npos, pages[3].find("<< · >>"));
  EXPECT_NE(std::string::npos, pages[0].find("names stream"));
  EXPECT_NE(std::string::npos, pages[3].find("0.99.1.260107"));
}

TEST_F(PdfTest, PagesOfAPart) {
  auto cfg = make_cfg(1, 3);
  const std::string pdf = tmp.file("pages.pdf");
  auto pages_of = [&](const std::string& text) {
    EXPECT_EQ(1, pdf__make_pdf_of_words_stream(0, text, cfg.get(), pdf));
    std::string info = run_tool("pdfinfo '" + pdf + "'", tmp);
    size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6) - 2;  // less cover and back cover
  };
  EXPECT_EQ(0, pages_of(""));
  EXPECT_EQ(1, pages_of(lines_of(55, "a")));
  EXPECT_EQ(2, pages_of(lines_of(56, "a")));
  // Line breaks that would begin a page are dropped; one past the bottom still opens a page.
  EXPECT_EQ(2, pages_of(lines_of(55, "a") + "\n\n\n"));
  EXPECT_EQ(1, pages_of("\n\n\n" + lines_of(55, "a")));
  // 88 signs make a line; the 89th begins the next one.
  EXPECT_EQ(1, pages_of(std::string(88 * 55, 'x')));
  EXPECT_EQ(2, pages_of(std::string(88 * 55 + 1, 'x')));
}

TEST_F(PdfTest, WrapPoints) {
  auto cfg = make_cfg(1, 3);
  const std::string pdf = tmp.file("wrap.pdf");
  auto text_lines = [&](const std::string& text) {
    EXPECT_EQ(1, pdf__make_pdf_of_words_stream(0, text, cfg.get(), pdf));
    std::string out = run_tool("pdftotext -f 2 -l 2 -layout '" + pdf + "' -", tmp);
    std::vector<std::string> rows;
    std::stringstream ss(out);
    std::string row;
    while (std::getline(ss, row)) {
      while (!row.empty() && (row.back() == ' ' || row.back() == '\f')) row.pop_back();
      if (!row.empty() && row.find("<<") == std::string::npos) rows.push_back(row);
    }
    return rows;
  };
  // A word that would run past column 88 moves whole when its blank is at column 30 or later.
  auto rows = text_lines(std::string(80, 'a') + " bcdefghij");
  ASSERT_EQ(2u, rows.size());
  EXPECT_EQ(std::string(80, 'a'), rows[0]);
  EXPECT_EQ("bcdefghij", rows[1]);
  // Before column 30 a blank is no wrap point: the long word is cut at 88 columns.
  rows = text_lines(std::string(20, 'a') + " " + std::string(80, 'b'));
  ASSERT_EQ(2u, rows.size());
  EXPECT_EQ(std::string(20, 'a') + " " + std::string(67, 'b'), rows[0]);
  EXPECT_EQ(std::string(13, 'b'), rows[1]);
  // The last word of a text moves down after a wrap-point blank even if it fits.
  rows = text_lines(std::string(40, 'a') + " end");
  ASSERT_EQ(2u, rows.size());
  EXPECT_EQ("end", rows[1]);
  // Two blanks in a row are never a wrap point.
  rows = text_lines(std::string(40, 'a') + "  end");
  ASSERT_EQ(1u, rows.size());
}

TEST_F(PdfTest, SchemeTwoIsDarkOnWhite) {
  auto cfg = make_cfg(1, 2);
  const std::string pdf = tmp.file("scheme2.pdf");
  ASSERT_EQ(1, pdf__make_pdf_of_words_stream(0, C_RED "XXXXXXXXXX\n", cfg.get(), pdf));
  grey_image img = render(pdf, 2, 0, 0, 400, 220, tmp);
  EXPECT_EQ(255, img.at(5, 5));  // white page
  int darkest = 255;
  for (unsigned char p : img.px) darkest = std::min<int>(darkest, p);
  EXPECT_LT(darkest, 60);  // text in dark grey, red escape notwithstanding

  auto one = make_cfg(1, 1);
  ASSERT_EQ(1, pdf__make_pdf_of_words_stream(0, "x\n", one.get(), pdf));
  EXPECT_LT(render(pdf, 2, 0, 0, 40, 40, tmp).at(5, 5), 40);  // dark page in scheme 1
}

// Mean colour of the inked pixels (brighter than the dark page) of a region.

struct mean_rgb {
  double r = 0, g = 0, b = 0;
  int n = 0;
};

mean_rgb ink_colour(const std::string& pdf, int page, int x, int y, int w, int h, const temp_folder& tmp) {
  const std::string base = tmp.file("colour");
  std::string cmd = "pdftoppm -r 72 -f " + std::to_string(page) + " -l " + std::to_string(page) +
                    " -singlefile -x " + std::to_string(x) + " -y " + std::to_string(y) + " -W " +
                    std::to_string(w) + " -H " + std::to_string(h) + " '" + pdf + "' '" + base + "' 2>/dev/null";
  EXPECT_EQ(0, std::system(cmd.c_str()));
  std::string bytes = read_file(base + ".ppm");
  std::istringstream in(bytes);
  std::string magic;
  int iw = 0, ih = 0, maxval = 0;
  in >> magic >> iw >> ih >> maxval;
  in.get();
  mean_rgb m;
  for (int i = 0; i < iw * ih; ++i) {
    unsigned char px[3];
    in.read(reinterpret_cast<char*>(px), 3);
    if (px[0] + px[1] + px[2] < 3 * 100) continue;
    m.r += px[0];
    m.g += px[1];
    m.b += px[2];
    ++m.n;
  }
  if (m.n) {
    m.r /= m.n;
    m.g /= m.n;
    m.b /= m.n;
  }
  return m;
}

TEST_F(PdfTest, SchemeOneColoursFollowTheEscapesAcrossPages) {
  auto cfg = make_cfg(1, 1);
  const std::string pdf = tmp.file("colours.pdf");
  ASSERT_EQ(1, pdf__make_pdf_of_words_stream(0, C_RED + lines_of(56, "XXXXXXXX"), cfg.get(), pdf));
  // First text line of both text pages: red (1, 0.4, 0.5), carried over the page break.
  for (int page : {2, 3}) {
    mean_rgb m = ink_colour(pdf, page, 95, 160, 150, 32, tmp);
    ASSERT_GT(m.n, 20) << page;
    EXPECT_GT(m.r, 200) << page;
    EXPECT_LT(m.g, 150) << page;
  }
  // A new part starts in white: the back cover's plain text is not red.
  ASSERT_EQ(1, pdf__make_pdf_of_words_stream(0, C_RED "XXXXXXXX", cfg.get(), pdf));
  mean_rgb back = ink_colour(pdf, 3, 0, 150, 1654, 2000, tmp);
  ASSERT_GT(back.n, 0);
  EXPECT_GT(back.g, 150);
}

TEST_F(PdfTest, GlyphsOfEveryScriptRender) {
  const std::vector<bool> notdef = ink_of_sign("\u4E00", tmp);  // not in the font
  struct row {
    const char* sign;
    const char* base;  // the same letter without its mark, or null
  } rows[] = {
      {"й", "и"}, {"ё", "е"}, {"ά", "α"}, {"ἀ", "α"}, {"\u05E9\u05B0", "\u05E9"},
      {"ᴪ", nullptr}, {"Ⲁ", nullptr}, {"Ⴀ", nullptr}, {"Ж", nullptr},
  };
  for (const row& r : rows) {
    const std::vector<bool> ink = ink_of_sign(r.sign, tmp);
    EXPECT_GT(count_ink(ink), 10) << r.sign;
    EXPECT_NE(notdef, ink) << r.sign;
    if (r.base) {
      EXPECT_GT(count_ink(ink), count_ink(ink_of_sign(r.base, tmp))) << r.sign;
    }
  }
  // Beyond U+FFFF: a blank.
  EXPECT_EQ(0, count_ink(ink_of_sign("\U0001D538", tmp)));
}

TEST_F(PdfTest, FoundWordsDocument) {
  auto cfg = make_cfg(0, 1);
  const std::string pdf = tmp.file("found.pdf");
  ASSERT_EQ(1, pdf__make_pdf_of_words_found(C_GREEN "по запросу" C_RESET " 1 2", "1", "слово\n", cfg.get(), pdf));
  std::string info = run_tool("pdfinfo '" + pdf + "'", tmp);
  EXPECT_NE(std::string::npos, info.find("Title:           ТОРП : наиск имён по запросу 1 2\n")) << info;
  EXPECT_NE(std::string::npos, info.find("Subject:          < напечатан 05.03.2026 >\n"));
  std::string text = run_tool("pdftotext -f 1 -l 1 '" + pdf + "' -", tmp);
  EXPECT_NE(std::string::npos, text.find("наиск имён"));
  EXPECT_NE(std::string::npos, text.find("molk-dict-1"));
}
