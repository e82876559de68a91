/*
 * Tests the layout engine's helpers directly (display width, centring, dot leaders, escape
 * colours, the ToUnicode map), then writes whole books with pdf_write_book and reads them back
 * through pdfinfo and pdftotext. The PdfTest fixture fixes today's date and owns a temporary
 * folder that holds each book and each tool's output.
 */
#include "pdf/pdf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/colors.h"
#include "pdf/pdf_engine.h"
#include "pdf/pdf_test_util.h"
#include "base/text_args_test_util.h"

namespace {

// An escape sequence as bytes, the same in both builds.
std::string esc(const char* code) { return std::string(1, kEsc) + "[" + code + "m"; }

}  // namespace

// Escapes and line breaks add nothing and each sign, whatever its byte length, adds one: "a", the
// 2-byte б and the 3-byte ᴪ make 3.
TEST(PdfEngine, DisplayWidthSkipsEscapesAndLineBreaks) {
  EXPECT_EQ(0, pdf_display_width(""));
  EXPECT_EQ(3, pdf_display_width(C_RED "a" C_RESET "бᴪ\n"));
  // A 4-byte sign still counts one column, though draw_sign lays it as a blank.
  EXPECT_EQ(2, pdf_display_width("\xF0\x9D\x94\xB8x"));
}

TEST(PdfEngine, CentringAndDotLeaders) {
  std::string line = "abcd";
  // (88 - 4) / 2 = 42 blanks in front.
  center_one_line(line);
  EXPECT_EQ(std::string(42, ' ') + "abcd", line);
  std::string wide(90, 'x');
  std::string same = wide;
  // A line as wide as the row or wider (90 ≥ 88) is left as it is.
  center_one_line(same);
  EXPECT_EQ(wide, same);
  std::string cyr = C_BLUE "имя";  // escapes and multi-byte signs count one column each
  // pdf_display_width skips the escape, so "имя" is 3 columns and (88 - 3) / 2 still rounds down
  // to 42.
  center_one_line(cyr);
  EXPECT_EQ(std::string(42, ' ') + C_BLUE "имя", cyr);

  out_buf buf(64);
  // Width 14 gives (14 - 4) / 2 = 5 blanks; with the four letters and a line break that makes the
  // 10 bytes reported.
  EXPECT_EQ(10u, one_line_to_buf__centered(buf, "abcd", 14));
  EXPECT_EQ("     abcd\n", buf.str());
  out_buf tiny(4);
  // When the buffer refuses those 10 bytes the count is 0 and the buffer marks overflow.
  EXPECT_EQ(0u, one_line_to_buf__centered(tiny, "abcd", 14));
  EXPECT_TRUE(tiny.overflow);

  formatted lead = test_formatted("ab");
  // The red gap adds no width, so a dot goes on each column from 2 up to 9: eight dots.
  align_line_to_width(lead, 10);
  EXPECT_EQ(std::string("ab") + C_RED "  ........", lead);
  formatted longer = test_formatted(std::string(198, 'x'));
  // 198 bytes plus the gap pass the 199-byte limit, so nothing is added.
  align_line_to_width(longer, 250);
  EXPECT_LT(longer.size(), 200u);
}

TEST(PdfEngine, EscapeColours) {
  pdf_rgb c{};
  struct row {
    std::string esc;
    bool sets;
    pdf_rgb want;
  } rows[] = {
      {esc("0"), true, {1, 1, 1}},          {esc("0;31"), true, {1, 0.4f, 0.5f}},
      {esc("1;31"), true, {1, 0.7f, 0.7f}}, {esc("0;34"), true, {0.2f, 0.6f, 1}},
      {esc("1;36"), true, {0.7f, 0.9f, 0.9f}}, {esc("0;37"), false, {}},
      {esc("2;31"), false, {}},             {esc("0;30"), false, {}},
  };
  // Besides the reset, normal and bold codes, three escapes set nothing: digits 7 and 0 lie
  // outside 1 to 6, and intensity 2 is neither 0 nor 1.
  for (const row& r : rows) {
    EXPECT_EQ(r.sets, pdf_escape_colour(r.esc, c)) << r.esc.substr(1);
    if (r.sets) {
      EXPECT_FLOAT_EQ(r.want.r, c.r);
      EXPECT_FLOAT_EQ(r.want.g, c.g);
      EXPECT_FLOAT_EQ(r.want.b, c.b);
    }
  }
}

TEST(PdfFont, TextMapIsAnIdentityOfBfrangeBlocks) {
  const std::string map = pdf_tounicode_cmap();
  EXPECT_EQ(std::string::npos, map.find("cidrange"));
  EXPECT_NE(std::string::npos, map.find("/CMapType 2 def\n"));
  EXPECT_NE(std::string::npos, map.find("1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"));
  // Every block announces its entries truly and holds at most 100; ranges stay within one first byte.
  std::istringstream in(map);
  std::string line;
  int blocks = 0, ranges = 0;
  while (std::getline(in, line)) {
    if (!line.ends_with(" beginbfrange")) continue;
    const int announced = std::stoi(line);
    EXPECT_LE(announced, 100);
    int held = 0;
    while (std::getline(in, line) && line != "endbfrange") {
      // A range line reads "<XX00> <XXFF> <XX00>", 20 bytes. The checks require one first byte
      // across the range, FF as its last low byte, and a target equal to its start.
      ASSERT_EQ(20u, line.size()) << line;
      EXPECT_EQ(line.substr(1, 2), line.substr(8, 2)) << line;
      EXPECT_EQ("FF", line.substr(10, 2)) << line;
      EXPECT_EQ(line.substr(1, 4), line.substr(15, 4)) << line;
      ++held;
    }
    EXPECT_EQ(announced, held);
    ++blocks;
    ranges += held;
  }
  EXPECT_EQ(3, blocks);
  // 248 ranges at up to 100 a block fill exactly 3 blocks: 100, 100 and 48.
  EXPECT_EQ(256 - 8, ranges);  // every first byte but the surrogates'
  EXPECT_NE(std::string::npos, map.find("<0020> <00FF> <0020>\n"));
  EXPECT_EQ(std::string::npos, map.find("<D800>"));
}

namespace {

// pdftotext separates pages with form feeds, so each piece is one page's text.
std::vector<std::string> pages_of(const std::string& pdf, const temp_folder& tmp) {
  std::vector<std::string> pages;
  std::stringstream ss(run_tool("pdftotext '" + pdf + "' -", tmp));
  std::string page;
  while (std::getline(ss, page, '\f')) pages.push_back(page);
  return pages;
}

}  // namespace

TEST_F(PdfTest, ABookLaysItsPartsInOrderWithTheirLabelsAndInformation) {
  pdf_book book;
  book.lang = 1;
  book.title = "a title";
  book.subject = "a subject";
  // 56 lines, one more than a page's 55, so the text takes two pages and the book five.
  const std::string text = lines_of(56, "line");
  book.parts = {{pdf_part_kind::cover, "front\n"},
                {pdf_part_kind::contents, "list\n"},
                {pdf_part_kind::text, text},
                {pdf_part_kind::backcover, "back\n"}};
  const std::string pdf = tmp.file("book.pdf");
  ASSERT_TRUE(pdf_write_book(book, pdf));
  const std::string info = run_tool("pdfinfo '" + pdf + "'", tmp);
  EXPECT_NE(std::string::npos, info.find("Title:           a title\n")) << info;
  EXPECT_NE(std::string::npos, info.find("Subject:         a subject\n")) << info;
  EXPECT_NE(std::string::npos, info.find("Author:          MOLK maker\n"));
  EXPECT_NE(std::string::npos, info.find("Creator:         MOLK 0.99.1.260107\n"));
  EXPECT_NE(std::string::npos, info.find("Encrypted:       yes (print:no copy:no change:no addNotes:no"));
  EXPECT_NE(std::string::npos, info.find("Pages:           5\n"));
  const std::vector<std::string> pages = pages_of(pdf, tmp);
  ASSERT_GE(pages.size(), 5u);
  const char* const labels[] = {"<< † >>", "<< ᴪ >>", "<< 1 >>", "<< 2 >>", "<< · >>"};
  const char* const words[] = {"front", "list", "line", "line", "back"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NE(std::string::npos, pages[i].find(labels[i])) << i;
    EXPECT_NE(std::string::npos, pages[i].find(words[i])) << i;
  }
}

TEST_F(PdfTest, TheInformationFieldsAreCutAtASign) {
  pdf_book book;
  // A 202-byte title ending in a 2-byte sign and a 302-byte subject ending in two; the values read
  // back end before ж, never inside it.
  book.title = std::string(200, 'x') + "ж";
  book.subject = std::string(298, 's') + "жж";
  book.parts = {{pdf_part_kind::text, "x\n"}};
  const std::string pdf = tmp.file("fields.pdf");
  ASSERT_TRUE(pdf_write_book(book, pdf));
  std::string info = run_tool("pdfinfo '" + pdf + "'", tmp);
  EXPECT_NE(std::string::npos, info.find("Title:           " + std::string(191, 'x') + "\n")) << info;
  EXPECT_NE(std::string::npos, info.find("Subject:         " + std::string(298, 's') + "\n")) << info;
  EXPECT_NE(std::string::npos, info.find("Author:          сотворец ТОРП\n"));
  book.subject_field = 400;
  ASSERT_TRUE(pdf_write_book(book, pdf));
  info = run_tool("pdfinfo '" + pdf + "'", tmp);
  EXPECT_NE(std::string::npos, info.find("Subject:         " + std::string(298, 's') + "жж\n")) << info;
}

TEST_F(PdfTest, ABookOfNoPageOrWithARefusedPartIsNotWritten) {
  const std::string pdf = tmp.file("none.pdf");
  pdf_book empty;
  // Empty texts lay no page, so the book has none and no file is written.
  empty.parts = {{pdf_part_kind::cover, ""}, {pdf_part_kind::text, ""}};
  EXPECT_FALSE(pdf_write_book(empty, pdf));
  EXPECT_FALSE(std::filesystem::exists(pdf));
  pdf_book refused;
  refused.parts = {{pdf_part_kind::cover, "front\n", true}, {pdf_part_kind::text, "x\n"}};
  testing::internal::CaptureStdout();
  EXPECT_FALSE(pdf_write_book(refused, pdf));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "error: a generated PDF page does not fit its buffer\n");
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(PdfTest, ATextOfMoreThanThreeHundredPagesIsRefusedInTheBooksLanguage) {
  const std::string pdf = tmp.file("long.pdf");
  std::string text;
  // 16501 lines at 55 a page need 301 pages, one past the 300 the messages name.
  for (int i = 0; i < 55 * 300 + 1; ++i) text += "x\n";
  const struct {
    int lang;
    const char* message;
  } cases[] = {
      {1, "error: the text needs more than 300 PDF pages, no file is written; choose fewer sides or names, or the "
          "'txt' format (option 'fmt')\n"},
      {0, "ошибка: тексту нужно больше 300 страниц PDF, файл не записан; выберите меньше сторон или имён, или формат "
          "'txt' (настройка 'ф')\n"},
  };
  for (const auto& c : cases) {
    pdf_book book;
    book.lang = c.lang;
    book.parts = {{pdf_part_kind::text, text}};
    testing::internal::CaptureStdout();
    EXPECT_FALSE(pdf_write_book(book, pdf));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message);
    EXPECT_FALSE(std::filesystem::exists(pdf));
  }
}

TEST(PdfBook, SettingsOfTheConfiguration) {
  // With no configuration the book takes language 0, scheme 1, no password and no parts.
  const pdf_book none = pdf_book_of(nullptr);
  EXPECT_EQ(none.lang, 0);
  EXPECT_EQ(none.scheme, 1);
  EXPECT_EQ(none.owner_password, "");
  EXPECT_TRUE(none.parts.empty());
  auto cfg = make_cfg(1, 3);
  std::strcpy(cfg->pdf__owner_password, "another-owner-pw");
  const pdf_book book = pdf_book_of(cfg.get());
  EXPECT_EQ(book.lang, 1);
  EXPECT_EQ(book.scheme, 3);
  EXPECT_EQ(book.owner_password, "another-owner-pw");
}

namespace {

// The lines pdftotext -layout finds on the text page, blanks around them cut, the
// page label and empty lines left out.
std::vector<std::string> laid_lines(const std::string& pdf, const temp_folder& tmp) {
  std::vector<std::string> lines;
  std::stringstream ss(run_tool("pdftotext -layout '" + pdf + "' -", tmp));
  std::string line;
  while (std::getline(ss, line)) {
    // Blanks and form feeds are cut at the start and blanks at the end; a line with nothing else
    // is skipped.
    const size_t b = line.find_first_not_of(" \f"), e = line.find_last_not_of(' ');
    if (b == std::string::npos) continue;
    line = line.substr(b, e - b + 1);
    if (line != "<< 1 >>") lines.push_back(line);
  }
  return lines;
}

}  // namespace

TEST_F(PdfTest, AWordThatJustFitsStaysOnItsLineAndOneSignLongerWraps) {
  // A blank at column 61 of 88: a word of 26 signs ends on column 87 and stays, its line
  // end after it; 27 signs would fill column 88, so the word goes to the next line.
  const std::string head(60, 'a');
  const struct {
    int signs;
    std::vector<std::string> lines;
  } cases[] = {
      {26, {head + " " + std::string(26, 'b'), "c"}},
      {27, {head, std::string(27, 'b'), "c"}},
  };
  for (const auto& c : cases) {
    pdf_book book;
    // The blank after the 60 a's sits at column 60 counted from 0, past kWrapFrom, so the wrap
    // test runs there.
    const std::string text = head + " " + std::string(c.signs, 'b') + "\nc\n";
    book.parts = {{pdf_part_kind::text, text}};
    const std::string pdf = tmp.file("edge.pdf");
    ASSERT_TRUE(pdf_write_book(book, pdf));
    // On a wrap the blank is drawn at the end of the first line and laid_lines cuts it, so the a's
    // stand alone.
    EXPECT_EQ(laid_lines(pdf, tmp), c.lines) << c.signs;
  }
}
