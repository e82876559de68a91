// End-to-end: time portraits written as PDF books by '55' and '77' with the
// writing format set to pdf.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace fs = std::filesystem;

namespace {

// First run in English; "b" leaves the initial dictionaries writer; "fmt 2" chooses pdf.
const std::string kStartPdf = "2\nb\n11\nfmt\n2\n0\n";

// Runs command on path with stderr discarded and returns what the tool left in path plus ".out",
// then removes that scratch file. The exit status is checked with a non-fatal expectation, so a
// failing tool still lets the test go on with whatever the file holds, possibly nothing.
std::string tool_output(const std::string& command, const std::string& path) {
  const std::string out = path + ".out";
  // Only the exact command "pdftotext -layout" gets the output file as its own argument; any other
  // command has its stdout redirected there. For p.pdf this gives pdfinfo 'p.pdf' > 'p.pdf.out'
  // 2>/dev/null, or pdftotext -layout 'p.pdf' 'p.pdf.out' 2>/dev/null.
  std::string cmd = command + " '" + path + "' " + (command == "pdftotext -layout" ? "'" + out + "'" : "> '" + out + "'") +
                    " 2>/dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream f(out, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  fs::remove(out);
  return text;
}

// The text of each page, in page order.
std::vector<std::string> pdf_pages(const std::string& path) {
  std::vector<std::string> pages;
  // pdftotext ends each page with a form feed, so splitting on '\f' yields one entry per page in
  // order. Text after the last form feed, if any, becomes one more entry, which the test without a
  // cover skips when it is blank.
  std::stringstream ss(tool_output("pdftotext -layout", path));
  std::string page;
  while (std::getline(ss, page, '\f')) pages.push_back(page);
  return pages;
}

// Index of the page whose label is the given one; -1 when none.
int page_labelled(const std::vector<std::string>& pages, const std::string& label) {
  // Scans from the first page and returns the first match. The label is wrapped as "<< label >>",
  // so looking up "1" does not hit a page marked "<< 11 >>".
  for (size_t i = 0; i < pages.size(); ++i)
    if (has(pages[i], "<< " + label + " >>")) return static_cast<int>(i);
  return -1;
}

// The sides the contents page names, with their page numbers.
std::map<std::string, int> contents_sides(const std::string& contents) {
  std::map<std::string, int> sides;
  std::istringstream in(contents);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string arrow, key, dots;
    int page = -1;
    // A line counts only when it splits into four words, the first ">" and the last an integer: ">
    // tr-1 ..... 7" maps tr-1 to 7. Other lines are skipped. A repeated key keeps its last page,
    // and a page read as 0 is stored as is.
    if (words >> arrow >> key >> dots >> page && arrow == ">") sides[key] = page;
  }
  return sides;
}

TEST(PortraitPdf, FormatPdfWritesTheBookWithItsInformationCoverContentsAndBackCover) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run(kStartPdf + "55+\n05.03.1990 anna\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string pdf = pf.path("molk-time-portraits/05-03-1990-anna.pdf");
  ASSERT_TRUE(fs::exists(pdf)) << r.out;
  EXPECT_TRUE(has(flat(r.out), "05-03-1990-anna.pdf' file is written successfully")) << r.out;
  const std::string info = tool_output("pdfinfo", pdf);
  // Every expected line but the creation date ends in a newline, so the value must end there
  // rather than merely begin with the expected text.
  for (const char* line : {"Title:           portrait of time\n", "Subject:         name: anna | marke: ''::--05.03.1990.\n",
                           "Keywords:        time portrait, date, symbols, names, MOLK, encladment\n",
                           "Author:          MOLK maker\n", "Creator:         MOLK 0.99.1.260107\n",
                           "CreationDate:    Wed Jan  7 00:00:00 2026",
                           "Encrypted:       yes (print:no copy:no change:no addNotes:no algorithm:RC4)\n",
                           "Page size:       1654 x 2339 pts\n"})
    EXPECT_TRUE(has(info, line)) << line << info;
  const std::vector<std::string> pages = pdf_pages(pdf);
  ASSERT_GE(pages.size(), 4u);
  EXPECT_TRUE(has(pages[0], "<< † >>") && has(pages[0], "portrait of time") && has(pages[0], "name: anna"));
  EXPECT_TRUE(has(pages[1], "<< ᴪ >>") && has(pages[1], "contents"));
  // Text pages are numbered from 1 after the cover and contents, so text page n sits at index n +
  // 1.
  EXPECT_TRUE(has(pages[2], "<< 1 >>"));
  EXPECT_TRUE(has(pages.back(), "<< · >>") && has(pages.back(), "0.99.1.260107"));
  // The default sides are listed; the trines sides, drawn, with text pages of the book.
  const std::map<std::string, int> sides = contents_sides(pages[1]);
  for (const char* key : {"inns-1", "tw-note", "tr-1", "tr-1s", "tmrk-1", "tnm-1", "tnm-note"})
    EXPECT_EQ(sides.count(key), 1u) << key << pages[1];
  // Stops the test before at() is called, because a missing key would make at() throw; the
  // expectation above does not stop it.
  ASSERT_EQ(sides.count("tr-1s"), 1u);
  EXPECT_GT(sides.at("tr-1"), 0);
  EXPECT_LE(sides.at("tr-1"), sides.at("tr-1s"));
  // The page labelled with the number of tr-1s must lie after the cover and contents, at index 2
  // or later.
  EXPECT_GE(page_labelled(pages, std::to_string(sides.at("tr-1s"))), 2);
}

TEST(PortraitPdf, EverySideOfTheContentsCarriesThePageOfItsHeading) {
  program_folder pf(MOLK_PLAIN_EXE);
  // "> put-all" chooses every side, so the contents names all 26 keyed sides.
  run_result r = pf.run(kStartPdf + "55+\npsd\n> put-all\nb\n05.03.1990 anna\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::vector<std::string> pages = pdf_pages(pf.path("molk-time-portraits/05-03-1990-anna.pdf"));
  const int contents = page_labelled(pages, "ᴪ");
  ASSERT_GE(contents, 0);
  const std::map<std::string, int> sides = contents_sides(pages[contents]);
  ASSERT_EQ(sides.size(), 26u) << pages[contents];
  std::set<std::string> unpaged;
  int last_page = 0;
  for (const auto& [key, page] : sides) {
    if (page == 0) {
      unpaged.insert(key);
      continue;
    }
    const int at = page_labelled(pages, std::to_string(page));
    ASSERT_GE(at, 0) << key << " " << page;
    const std::string heading = "name of side option: \"" + key + "\"";
    EXPECT_TRUE(has(pages[at], heading)) << key << " on page " << page;
    // The heading must first appear on the listed page, not on the page before it. Page 1 is left
    // out because, in this book, the page before it is the contents.
    if (page > 1) {
      EXPECT_FALSE(has(pages[at - 1], heading)) << key;
    }
    last_page = std::max(last_page, page);
  }
  // Only the sides that print a message and no heading have no page.
  EXPECT_EQ(unpaged, (std::set<std::string>{"tmrk-note", "tr-5", "tr-6"}));
  EXPECT_GT(last_page, 20);  // sides run over many pages: a count of line ends would drift
}

TEST(PortraitPdf, WithoutCoverAndContentsOnlyTextPagesAreWritten) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run("2\nb\n11\nfmt\n2\ncv\ncn\n0\n55+\n05.03.1990 anna\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::vector<std::string> pages = pdf_pages(pf.path("molk-time-portraits/05-03-1990-anna.pdf"));
  ASSERT_FALSE(pages.empty());
  for (size_t i = 0; i < pages.size(); ++i) {
    if (pages[i].find_first_not_of(" \n") == std::string::npos) continue;  // after the last form feed
    // With no cover and no contents, index i holds text page i + 1, and no cover, contents or
    // back-cover label may appear.
    EXPECT_TRUE(has(pages[i], "<< " + std::to_string(i + 1) + " >>")) << i << pages[i];
    EXPECT_FALSE(has(pages[i], "<< † >>") || has(pages[i], "<< ᴪ >>") || has(pages[i], "<< · >>"));
  }
}

TEST(PortraitPdf, RangesOf66AndListsOf77AreWrittenAsOneBookAPortrait) {
  struct Case {
    const char* input;
    const char* a_book;
  } cases[] = {
      {"66+\n01.01.2000--03.01.2000\nb\n0\n", "molk-time-portraits/02-01-2000-.pdf"},
      {"77+\n1: 2 5 1\nb\n0\n", nullptr},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    run_result r = pf.run(kStartPdf + c.input);
    ASSERT_EQ(r.exit_code, 0) << r.out;
    int books = 0;
    for (const auto& e : fs::directory_iterator(pf.path("molk-time-portraits")))
      if (e.path().extension() == ".pdf") {
        ++books;
        EXPECT_TRUE(has(tool_output("pdfinfo", e.path().string()), "Title:           portrait of time\n"));
      }
    // Each input must yield exactly three .pdf books, and each must carry the portrait title.
    EXPECT_EQ(books, 3) << c.input << r.out;
    // Only the range case names a book to look for: the middle day, whose name part is empty.
    if (c.a_book) {
      EXPECT_TRUE(pf.exists(c.a_book)) << c.input;
    }
    // A failed write would be reported with "file was not", as the full-disk test shows.
    EXPECT_FALSE(has(r.out, "file was not")) << c.input;
  }
}

// The line of a tool's output that starts with the given label.
std::string line_of(const std::string& text, const std::string& label) {
  // Only the first occurrence of label is used. The result runs up to, but not including, the next
  // newline. When no newline follows, npos - at is larger than the rest, so substr stops at the
  // end. An absent label gives an empty string, which makes the equality checks fail.
  const size_t at = text.find(label);
  if (at == std::string::npos) return "";
  return text.substr(at, text.find('\n', at) - at);
}

// A range date's book tells its time-mark as the book of the typed date does: the
// parts beyond the range's width are empty in the subject and on the cover.
TEST(PortraitPdf, ARangeDateBookTellsItsTimeMarkAsTheTypedDateBookDoes) {
  program_folder pf(MOLK_PLAIN_EXE);
  // One book is drawn for the typed date with no name, then a one-day range is drawn over the same
  // date.
  run_result r = pf.run(kStartPdf + "55+\n01.01.2000\nb\n66+\n01.01.2000--01.01.2000\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  // The typed date with no name is filed as "(non-named)", while the range book has nothing after
  // the date.
  const std::string typed = pf.path("molk-time-portraits/01-01-2000-(non-named).pdf");
  const std::string range = pf.path("molk-time-portraits/01-01-2000-.pdf");
  ASSERT_TRUE(fs::exists(typed) && fs::exists(range)) << r.out;
  EXPECT_EQ(line_of(tool_output("pdfinfo", typed), "Subject:"),
            "Subject:         name: (non-named) | marke: ''::--01.01.2000.");
  // Only the name differs from the typed book's subject; the time-mark is the same.
  EXPECT_EQ(line_of(tool_output("pdfinfo", range), "Subject:"), "Subject:         name:  | marke: ''::--01.01.2000.");
  const std::vector<std::string> typed_pages = pdf_pages(typed), range_pages = pdf_pages(range);
  ASSERT_FALSE(typed_pages.empty());
  ASSERT_FALSE(range_pages.empty());
  EXPECT_EQ(line_of(range_pages[0], "marke:"), "marke: --:--:--:--:--—01.01.2000") << range_pages[0];
  EXPECT_EQ(line_of(range_pages[0], "marke:"), line_of(typed_pages[0], "marke:"));
}

TEST(PortraitPdf, AFullDiskIsToldAndLeavesNoBook) {
  program_folder pf(MOLK_PLAIN_EXE);
  pf.env = "MOLK_FAKE_FILE_LIMIT=100000";  // room for settings and logs, not for a book with its font
  run_result r = pf.run(kStartPdf + "55+\n05.03.1990 anna\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_TRUE(has(flat(r.out), "05-03-1990-anna.pdf' file was not written")) << r.out;
  EXPECT_FALSE(has(r.out, "successfully"));
  EXPECT_FALSE(pf.exists("molk-time-portraits/05-03-1990-anna.pdf"));
}

}  // namespace
