// The portrait book: its pagination of side starts, its cover, contents and
// back cover, and the maker that puts them together.
#include "portraits/portrait_pdf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "base/colors.h"
#include "base/config.h"
#include "base/molk_time.h"
#include "base/test_folder.h"
#include "pdf/pdf.h"
#include "portraits/portrait_constructor.h"
#include "portraits/portrait_record.h"
#include "portraits/side_table.h"

namespace {

// Gives n copies of line, each ending in a line break, so offsets in the cases are easy to count.
std::string lines_of(int n, std::string_view line) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string(line) + "\n";
  return s;
}

std::string repeat(std::string_view unit, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += unit;
  return s;
}

// Today is 12.12.2026.
void fix_today() {
  // Here tm_mon counts from 0 and tm_year from 1900. molk_time_fix then makes pdf_today return
  // this day, so the cover's date can be matched exactly.
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 12;
  molk_time_fix(t, 0);
}

// View 6 with put-all and planes "645123" draws the compressed head and every numbered plane with
// all its sides, with both cover and contents on.
std::unique_ptr<molk_config> make_cfg(int lang) {
  auto cfg = std::make_unique<molk_config>();
  cfg->menu_lang_flag = lang;
  cfg->pdf__color_scheme_flag = 1;
  cfg->pdf__cover_flag = 1;
  cfg->pdf__contents_flag = 1;
  cfg->view_flag = 6;
  cfg->portrait_trines_set__flag = 1;
  std::strcpy(cfg->view_name, "whole optional view");
  std::strcpy(cfg->portrait_planes, "645123");
  std::strcpy(cfg->portrait_sides, "put-all");
  return cfg;
}

// At most eight units are copied. make_unique value-initialises the record, so any unit left out
// stays an empty string.
std::unique_ptr<time_portrait> make_portrait(const char* name, const std::vector<const char*>& parts) {
  auto tp = std::make_unique<time_portrait>();
  tp->portrait_initials.name.assign(name);
  for (size_t i = 0; i < parts.size() && i < 8; ++i) std::strcpy(tp->vrem.part_texts[i], parts[i]);
  return tp;
}

class PortraitBook : public ::testing::Test {
 protected:
  // The fixed day serves the fixture tests; plain TESTs fix it themselves.
  void SetUp() override { fix_today(); }
  // Restores the real clock and removes the folder with the PDFs and tool outputs.
  void TearDown() override {
    molk_time_unfix();
    remove_test_folder(dir);
  }
  std::string file(const std::string& name) const { return dir + "/" + name; }
  // A poppler tool's standard output.
  std::string tool(const std::string& command) {
    // Output goes to a file in the test folder, and stderr is dropped. A non-zero exit fails the
    // test, but the file is still read.
    const std::string out = file("tool.out");
    EXPECT_EQ(0, std::system((command + " > '" + out + "' 2>/dev/null").c_str())) << command;
    std::ifstream in(out, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::vector<std::string> pages_of(const std::string& pdf) {
    std::vector<std::string> pages;
    // -layout keeps the columns of each line. Splitting on form feeds makes pages[0] the first
    // page of the PDF.
    std::stringstream ss(tool("pdftotext -layout '" + pdf + "' -"));
    std::string page;
    while (std::getline(ss, page, '\f')) pages.push_back(page);
    return pages;
  }
  std::string dir = make_test_folder("molk-portrait-pdf-test");
};

TEST(PortraitPagination, PagesOfSideStartsFollowTheEngine) {
  const std::string kRedZhe = C_RED "ж";
  const std::string wide(100, 'a');  // 100 columns: two lines in the PDF
  struct Case {
    const char* what;
    std::string text;
    size_t offset;
    uint16_t page;
  } cases[] = {
      {"line 55 is the last of page 1", lines_of(54, "x") + "M\n", 54 * 2, 1},
      {"line 56 opens page 2", lines_of(55, "x") + "M\n", 55 * 2, 2},
      {"wrapped lines count as the lines they take", lines_of(27, wide) + "M", 27 * 101, 1},
      {"one more wrapped line pushes it over", lines_of(28, wide) + "M", 28 * 101, 2},
      {"the line breaks before a side at a page end go", lines_of(55, "x") + "\n\n\n * M", 55 * 2, 2},
      {"blanks lead to the sign", "   \n  M", 0, 1},
      {"escapes and multi-byte signs take one column or none",
       lines_of(27, repeat(kRedZhe, 100)) + C_GREEN "M", 27 * (100 * kRedZhe.size() + 1), 1},
      {"a side that draws nothing after it has no page", lines_of(3, "x") + "  \n\n", 6, 0},
      {"an offset past the text has no page", "x\n", 5, 0},
  };
  for (const Case& c : cases) {
    // Every case also checks that offset 0 maps to page 1 and that kSideNotBound maps to page 0.
    // Pages are preset to 9, so an entry left unwritten would show.
    const size_t offsets[] = {c.offset, 0, kSideNotBound};
    uint16_t pages[3] = {9, 9, 9};
    pdf_pages_of_offsets(c.text, offsets, pages);
    EXPECT_EQ(pages[0], c.page) << c.what;
    EXPECT_EQ(pages[1], 1) << c.what;
    EXPECT_EQ(pages[2], 0) << c.what;
  }
}

TEST(PortraitPagination, WordWrapMovesASideToTheNextPage) {
  // 54 full lines, then words from column 30 on: the last word that does not fit
  // moves to line 56, the first of page 2.
  const std::string text = lines_of(54, "x") + std::string(30, 'y') + repeat(" word", 11) + " last";
  const size_t last = text.rfind("last");
  const size_t offsets[] = {last, last - 5};
  uint16_t pages[2];
  pdf_pages_of_offsets(text, offsets, pages);
  EXPECT_EQ(pages[0], 2);
  EXPECT_EQ(pages[1], 1);
}

TEST(PortraitCover, NameAndTimeMarkCentredWithDashesForMissingUnits) {
  struct Case {
    int lang;
    std::vector<const char*> parts;
    std::string line;
  } cases[] = {
      {1, {"12", "345", "07", "08", "9", "05", "03", "1990"},
       C_MAGENTA "name: " C_BOLD_GREEN "anna" C_BLUE " ———— " C_MAGENTA "marke: " C_CYAN "12" C_YELLOW ":" C_CYAN
                 "345" C_YELLOW ":" C_CYAN "07" C_YELLOW ":" C_CYAN "08" C_YELLOW ":" C_CYAN " 9" C_MAGENTA
                 "—" C_BOLD_CYAN "05" C_RED "." C_BOLD_CYAN "03" C_RED "." C_BOLD_CYAN "1990"},
      {0, {"", "", "", "", "", "", "", ""},
       C_MAGENTA "имя: " C_BOLD_GREEN "anna" C_BLUE " ———— " C_MAGENTA "времь: " C_CYAN "--" C_YELLOW ":" C_CYAN
                 "--" C_YELLOW ":" C_CYAN "--" C_YELLOW ":" C_CYAN "--" C_YELLOW ":" C_CYAN "--" C_MAGENTA
                 "—" C_BOLD_CYAN "--" C_RED "." C_BOLD_CYAN "--" C_RED "." C_BOLD_CYAN "----"},
  };
  for (const Case& c : cases) {
    auto cfg = make_cfg(c.lang);
    auto tp = make_portrait("anna", c.parts);
    out_buf buf(5000);
    // This is a plain TEST, not the fixture, so the day is fixed and unfixed around the call here.
    fix_today();
    construct_the_cover(buf, *tp, cfg.get());
    molk_time_unfix();
    ASSERT_FALSE(buf.overflow);
    // The line is centred on 88 columns: the blank lead is half of what its display width leaves,
    // rounded down.
    const std::string centred = std::string(static_cast<size_t>((88 - pdf_display_width(c.line)) / 2), ' ');
    EXPECT_NE(buf.str().find("\n" + centred + c.line + "\n"), std::string::npos) << buf.str();
    // The cover opens with the seven blank lines of pdf_append_lines(buf, 7).
    EXPECT_EQ(buf.str().compare(0, 7, "\n\n\n\n\n\n\n"), 0);
    const std::string date = c.lang == 1 ? C_BLUE "by " : C_BLUE "от ";
    EXPECT_NE(buf.str().find(date + C_MAGENTA "< " C_BLUE "12" C_MAGENTA "." C_BLUE "12" C_MAGENTA "." C_BLUE
                                   "2026 " C_MAGENTA ">\n"),
              std::string::npos);
    EXPECT_NE(buf.str().find(c.lang == 1 ? " portrait of time " : "облик времени осты"), std::string::npos);
  }
}

// The row of the side with the English key in the table of sides.
size_t row_of(std::string_view en) {
  // Looks up by English key (language 1). A missing key fails the test and falls back to row 0.
  const std::optional<size_t> row = find_side_key(en, 1);
  EXPECT_TRUE(row.has_value()) << en;
  return row.value_or(0);
}

// The default empty span gives every listed side page 0.
std::string contents_of(const molk_config& cfg, std::span<const uint16_t> pages = {}) {
  out_buf buf(12000);
  construct_portrait_contents(buf, &cfg, pages);
  EXPECT_FALSE(buf.overflow);
  return buf.str();
}

// Five line breaks, then each piece centred on 88 columns: 42 blanks before the four columns of
// "____" and 39 before the ten of " contents " and of the rule.
const std::string kTitleFrameEn = "\n\n\n\n\n" + std::string(42, ' ') + C_MAGENTA "____\n\n" + std::string(39, ' ') +
                                  C_BOLD_MAGENTA " contents \n" + std::string(39, ' ') + C_CYAN "——————————\n\n\n";

// Views 1 and 3 share the simple note, view 4 has its own, and view 7 adds nothing after the
// frame.
TEST(PortraitContents, NotesOfTheSimpleViewsAndNothingForOthers) {
  const std::string rule = C_BLUE + repeat("—", 88) + "\n";
  struct Case {
    int view;
    std::string after_frame;
  } cases[] = {
      {1, C_RED "note: \n" C_CYAN "this portrait is made within view 'v'; it is extremly simple and has no content. \n" +
              rule + "\n"},
      {3, C_RED "note: \n" C_CYAN "this portrait is made within view 'v'; it is extremly simple and has no content. \n" +
              rule + "\n"},
      {4, C_RED "note: \n" C_CYAN "this portrait is made within view 'v'; it gives compressed portrait planes "
                "altogether. \n" + rule + "\n"},
      {7, ""},
  };
  for (const Case& c : cases) {
    auto cfg = make_cfg(1);
    cfg->view_flag = c.view;
    std::strcpy(cfg->view_name, "v");
    EXPECT_EQ(contents_of(*cfg), kTitleFrameEn + c.after_frame) << c.view;
  }
}

// Rebuilds one contents row as contents_side_line is expected to draw it.
std::string side_line(const std::string& key, int page) {
  return C_BLUE "      > " C_CYAN + key + C_RED "  " + std::string(static_cast<size_t>(50 - pdf_display_width(key)), '.') + "  " C_BLUE +
         std::to_string(page) + "\n";
}

TEST(PortraitContents, PlanesInFixedOrderWithEveryListedSideAndItsPage) {
  auto cfg = make_cfg(1);
  std::strcpy(cfg->portrait_planes, "543216");
  cfg->portrait_trines_set__flag = 3;
  cfg->trines_manual_count = 7;
  const std::span<const portrait_side> table = portrait_side_table();
  std::vector<uint16_t> pages(table.size());
  // Page row + 1 tells each row apart. Giving tr-5 page 0 shows that a side without a page is
  // still listed.
  for (size_t row = 0; row < pages.size(); ++row) pages[row] = static_cast<uint16_t>(row + 1);
  pages[row_of("tr-5")] = 0;
  const std::string text = contents_of(*cfg, pages);
  const char* const heads[] = {"[" C_MAGENTA "ᴪ" C_CYAN "]" C_RED " . " C_GREEN "compressed time portrait \n",
                               "[" C_MAGENTA "1" C_CYAN "]" C_RED " . " C_BOLD_GREEN "inns: constant symbols \n",
                               "[" C_MAGENTA "2" C_CYAN "]", "[" C_MAGENTA "3" C_CYAN "]",
                               "[" C_MAGENTA "4" C_CYAN "]", "[" C_MAGENTA "5" C_CYAN "]"};
  // Each head is searched from where the previous one was found, which checks the fixed order
  // despite the planes text "543216".
  size_t at = 0;
  for (const char* h : heads) {
    const size_t found = text.find(h, at);
    ASSERT_NE(found, std::string::npos) << h << text;
    at = found;
  }
  EXPECT_NE(text.find(std::string(58, ' ') + "page \n" C_CYAN "[" C_MAGENTA "ᴪ"), std::string::npos);
  EXPECT_NE(text.find("trines: complex symbols :: " C_BLUE "manual set, 7 trines \n"), std::string::npos);
  EXPECT_NE(text.find("also, the demonstrative setting for sides was activated;"), std::string::npos);
  // Every side of the table is listed under "put-all", also one without a page.
  for (size_t row = 0; row < table.size(); ++row) {
    // Plane 6 rows are skipped because sides are listed only under planes 1 to 5.
    if (table[row].plane == 6) continue;
    EXPECT_NE(text.find(side_line(std::string(side_key(table[row], 1)), pages[row])), std::string::npos)
        << side_key(table[row], 1);
  }
  EXPECT_NE(text.find(side_line("tr-5", 0)), std::string::npos);
}

TEST(PortraitContents, SidesBySubstringOfEitherKeyAndViewFiveListsItsPlanesOnly) {
  auto cfg = make_cfg(1);
  std::strcpy(cfg->portrait_sides, "tr-1s врмн-1");
  std::strcpy(cfg->portrait_planes, "35");
  std::string text = contents_of(*cfg);
  // tr-1 is listed because it lies within the given "tr-1s". tnm-1 is reached through its
  // other-language key in the sides text.
  EXPECT_NE(text.find(side_line("tr-1", 0)), std::string::npos);
  EXPECT_NE(text.find(side_line("tr-1s", 0)), std::string::npos);
  EXPECT_NE(text.find(side_line("tnm-1", 0)), std::string::npos);
  EXPECT_EQ(text.find("tr-2"), std::string::npos);
  // The planes "35" have neither 6 nor 9, so there is no compressed head. A sides text other than
  // put-all adds no note on the demonstrative setting.
  EXPECT_EQ(text.find("ᴪ"), std::string::npos);
  EXPECT_EQ(text.find("demonstrative"), std::string::npos);

  cfg->view_flag = 5;
  // View 5 caps the planes at 2, so the given tr-1 does not appear although plane 3 is in the
  // text.
  std::strcpy(cfg->portrait_planes, "69 123");  // view 5 lists planes ᴪ, 1 and 2 only
  std::strcpy(cfg->portrait_sides, "inns-1 tw-note tr-1");
  text = contents_of(*cfg);
  EXPECT_NE(text.find(C_RED "note: \n" C_CYAN "this portrait is made within view 'whole optional view'; it includes "
                            "only sides of 1st and 2nd planes. \n\n"),
            std::string::npos);
  EXPECT_NE(text.find(side_line("inns-1", 0)), std::string::npos);
  EXPECT_NE(text.find(side_line("tw-note", 0)), std::string::npos);
  EXPECT_EQ(text.find("tr-1"), std::string::npos);
}

TEST(PortraitContents, RussianNotesOfViewSix) {
  auto cfg = make_cfg(0);
  const std::string text = contents_of(*cfg);
  EXPECT_NE(text.find(C_GREEN "примечание: \n" C_CYAN "данный облик составлен по виду 'whole optional view'; он "
                              "включает все стороны облика и черты сторон. \n" C_BLUE),
            std::string::npos);
  EXPECT_NE(text.find(std::string(58, ' ') + "страница \n"), std::string::npos);
  // The Russian keys are listed under language 0.
  EXPECT_NE(text.find(side_line("ины-1", 0)), std::string::npos);
}

TEST(PortraitBackCover, RedOrnamentAndSignature) {
  auto cfg = make_cfg(1);
  out_buf buf(3000);
  construct_the_backcover(buf, cfg.get());
  EXPECT_FALSE(buf.overflow);
  // The ornament and the signature must come out red, as construct_the_backcover passes C_RED.
  EXPECT_NE(buf.str().find(C_RED "____\n"), std::string::npos);
  EXPECT_NE(buf.str().find(C_BOLD_GREEN "MO" C_BOLD_RED "LK" "  " C_CYAN "0.99.1.260107\n"), std::string::npos);
}

// A portrait text with side starts in awkward places: after wrapped lines, word
// wraps, multi-byte signs, escapes and blank lines that a new page drops.
std::string awkward_text(std::vector<size_t>& starts) {
  // Each side's start is the offset of its coloured marker line. The filler between markers makes
  // the side starts land after wrapped lines, word wraps, multi-byte signs with escapes, and blank
  // lines.
  std::string t;
  auto side = [&](int k) {
    starts.push_back(t.size());
    t += C_GREEN "\n @@" + std::to_string(k) + " \n";
  };
  side(0);
  t += lines_of(40, std::string(100, 'a'));
  side(1);
  for (int i = 0; i < 300; ++i) t += "word ";
  t += "\n";
  side(2);
  t += lines_of(30, repeat(C_RED "ж" C_BLUE "z", 60));
  t += lines_of(23, "short");
  side(3);
  t += "\n\n\n\n\n";
  side(4);
  t += lines_of(200, "line");
  side(5);
  return t;
}

TEST_F(PortraitBook, EverySideOfTheContentsOnThePageItsStartIsLaidOn) {
  auto cfg = make_cfg(1);
  cfg->pdf__cover_flag = 0;
  std::strcpy(cfg->portrait_planes, "3");
  auto tp = make_portrait("anna", {"", "", "", "", "", "05", "03", "1990"});
  std::vector<size_t> starts;
  const std::string text = awkward_text(starts);
  // The six starts go to the six rows from tr-1 on, which the keys below expect to be tr-1 to
  // tr-3s in table order.
  side_starts side_at = unbound_side_starts(portrait_side_table().size());
  for (size_t k = 0; k < starts.size(); ++k) side_at[row_of("tr-1") + k] = starts[k];
  const std::string pdf = file("book.pdf");
  ASSERT_EQ(1, pdf__make_pdf_of_portrait(*tp, cfg.get(), text, side_at, pdf));
  const std::vector<std::string> pages = pages_of(pdf);
  ASSERT_GT(pages.size(), 6u);
  // With the cover off, the first page is the contents, whose footer shows the compressed sign.
  ASSERT_NE(pages[0].find("<< ᴪ >>"), std::string::npos);
  const char* const keys[] = {"tr-1", "tr-1s", "tr-2", "tr-2s", "tr-3", "tr-3s"};
  int previous = 0;
  for (int k = 0; k < 6; ++k) {
    const std::string key = std::string(keys[k]) + " ";
    const size_t at = pages[0].find(key);
    ASSERT_NE(at, std::string::npos) << key << pages[0];
    const size_t eol = pages[0].find('\n', at);
    // The page number is the last word of the key's line in the contents.
    const int page = std::atoi(pages[0].substr(pages[0].rfind(' ', eol) + 1, eol).c_str());
    EXPECT_GE(page, previous) << key;
    previous = page;
    ASSERT_LT(static_cast<size_t>(page), pages.size()) << key;
    // The text pages are footed with their own number, so page k of the contents is pages[k].
    EXPECT_NE(pages[page].find("<< " + std::to_string(page) + " >>"), std::string::npos);
    EXPECT_NE(pages[page].find("@@" + std::to_string(k)), std::string::npos) << key << " page " << page;
    if (page > 1) {
      // The marker must not already appear on the page before, which would make the listed page
      // too late.
      EXPECT_EQ(pages[page - 1].find("@@" + std::to_string(k)), std::string::npos) << key;
    }
  }
  // A last page above 4 shows that the starts really spread over several pages.
  EXPECT_GT(previous, 4);
}

TEST_F(PortraitBook, MetadataAndTheFlagsOfCoverAndContents) {
  auto cfg = make_cfg(1);
  auto tp = make_portrait("anna", {"", "", "", "", "", "05", "03", "1990"});
  const std::string pdf = file("a.pdf");
  const std::string text = lines_of(60, "portrait line");
  ASSERT_EQ(1, pdf__make_pdf_of_portrait(*tp, cfg.get(), text, {}, pdf));
  const std::string info = tool("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("Title:           portrait of time\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Subject:         name: anna | marke: ''::--05.03.1990.\n"), std::string::npos) << info;
  // Five pages: cover, contents, two text pages for the 60 lines, and the back cover.
  EXPECT_NE(info.find("Pages:           5\n"), std::string::npos) << info;
  std::vector<std::string> pages = pages_of(pdf);
  ASSERT_GE(pages.size(), 5u);
  // The footers tell the parts apart: one sign for the cover, the compressed sign for the
  // contents, numbers for the text, and a dot for the back cover.
  EXPECT_NE(pages[0].find("<< † >>"), std::string::npos);
  EXPECT_NE(pages[1].find("<< ᴪ >>"), std::string::npos);
  EXPECT_NE(pages[2].find("<< 1 >>"), std::string::npos);
  EXPECT_NE(pages[4].find("<< · >>"), std::string::npos);

  cfg->menu_lang_flag = 0;
  ASSERT_EQ(1, pdf__make_pdf_of_portrait(*tp, cfg.get(), text, {}, pdf));
  EXPECT_NE(tool("pdfinfo '" + pdf + "'").find("Subject:         имя: anna | времь: ''::--05.03.1990.\n"),
            std::string::npos);

  // Without cover and contents, only the two text pages remain, numbered from 1.
  cfg->pdf__cover_flag = 0;
  cfg->pdf__contents_flag = 0;
  ASSERT_EQ(1, pdf__make_pdf_of_portrait(*tp, cfg.get(), text, {}, pdf));
  pages = pages_of(pdf);
  EXPECT_NE(tool("pdfinfo '" + pdf + "'").find("Pages:           2\n"), std::string::npos);
  EXPECT_NE(pages[0].find("<< 1 >>"), std::string::npos);
  EXPECT_NE(pages[1].find("<< 2 >>"), std::string::npos);
}

TEST_F(PortraitBook, AFailedSaveLeavesNoFile) {
  auto cfg = make_cfg(1);
  auto tp = make_portrait("anna", {});
  // The folder does not exist, so the save fails and the call returns 0.
  const std::string pdf = file("no-such-folder/a.pdf");
  EXPECT_EQ(0, pdf__make_pdf_of_portrait(*tp, cfg.get(), "text\n", {}, pdf));
  EXPECT_FALSE(std::ifstream(pdf).good());
}

TEST_F(PortraitBook, AnEmptyPortraitWithoutCoversIsNoDocument) {
  auto cfg = make_cfg(1);
  cfg->pdf__cover_flag = 0;
  cfg->pdf__contents_flag = 0;
  auto tp = make_portrait("anna", {});
  const std::string pdf = file("empty.pdf");
  // Empty text with no cover and no contents gives no pages, so no file is written.
  EXPECT_EQ(0, pdf__make_pdf_of_portrait(*tp, cfg.get(), "", {}, pdf));
  EXPECT_FALSE(std::ifstream(pdf).good());
  cfg->pdf__cover_flag = 1;  // the covers alone make a book
  EXPECT_EQ(1, pdf__make_pdf_of_portrait(*tp, cfg.get(), "", {}, pdf));
  EXPECT_NE(tool("pdfinfo '" + pdf + "'").find("Pages:           2\n"), std::string::npos);
}

}  // namespace
