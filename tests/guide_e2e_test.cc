// End-to-end tests of help queries and the information section '7'.
#include <gtest/gtest.h>

#include <string>

#include "e2e_util.h"

namespace {

// The guidebook part of a run: what the query printed after the main-menu prompt,
// up to the end of the last chapter decoration.
std::string guide_part(const std::string& out) {
  // The part starts at the first main-menu prompt and ends at the newline after the last chapter
  // decoration, without that newline. If either mark is missing, or the last decoration comes
  // before the prompt, the part is empty, so a query that prints no guidebook yields "".
  size_t from = out.find("Choose :");
  size_t last = out.rfind("' , ' ,");
  if (from == std::string::npos || last == std::string::npos || last < from) return "";
  size_t to = out.find('\n', last);
  return out.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// First run in English, one help query, ENTER for the pause, quit.
std::string ask(const program_folder& pf, const std::string& query) {
  run_result r = pf.run("2\nb\n" + query + "\n\n0\n");
  // EXPECT rather than ASSERT, since gtest's fatal assertions cannot be used in a function
  // returning a value; a failed run still returns its output for the checks that follow.
  EXPECT_EQ(r.exit_code, 0) << r.out;
  return r.out;
}

// Titles exactly as the program prints them, typos included; a title changed in the guidebook must
// be changed here too.
const char* const kChapterNames[] = {"Ѱ. MOLK in deed",         "1. on for informarion",
                                     "2. handling speech names", "3. handling time portraiting",
                                     "4. handling ennoia orders", "5. setting options",
                                     "6. short controls"};

TEST(HelpQuery, BareKeyPrintsAllSevenChapters) {
  program_folder pf(MOLK_PLAIN_EXE);
  std::string part = guide_part(ask(pf, "?"));
  for (const char* name : kChapterNames) EXPECT_NE(part.find(name), std::string::npos) << name;
  // Each chapter closes with a backquote and 47 dashes, so counting that mark counts the chapters
  // printed.
  EXPECT_EQ(count_of(part, "`" + std::string(47, '-')), 7u);
}

TEST(HelpQuery, OptionsQueryPrintsOnlyChapterFive) {
  program_folder pf(MOLK_PLAIN_EXE);
  std::string part = guide_part(ask(pf, "?11"));
  for (const char* title : {"> molk", "> time portraits", "> rhems", "> speech names", "> alphabets",
                            "> dictionaries", "> working files", "> printing", "> operations"})
    EXPECT_NE(part.find(title), std::string::npos) << title;
  // One closing mark means one chapter printed, and the checks below keep out the usebook and
  // general-controls sections.
  EXPECT_EQ(count_of(part, "`" + std::string(47, '-')), 1u);
  EXPECT_EQ(part.find("> handling usebook"), std::string::npos);
  EXPECT_EQ(part.find("> general controls"), std::string::npos);
  // No chapter heading appears, not even chapter 5's, so a section query prints its sections
  // without the headings.
  for (const char* name : kChapterNames) EXPECT_EQ(part.find(name), std::string::npos) << name;
}

TEST(HelpQuery, QuestionMarkAndGFindTheGuidebookSection) {
  program_folder pf(MOLK_PLAIN_EXE);
  program_folder pf2(MOLK_PLAIN_EXE);  // each query on a first start
  std::string a = guide_part(ask(pf, "??"));
  std::string b = guide_part(ask(pf2, "?g"));
  EXPECT_NE(a.find("> handling usebook"), std::string::npos);
  EXPECT_NE(a.find("shows reference about handling"), std::string::npos);
  // Both spellings must print the same text, byte for byte.
  EXPECT_EQ(a, b);
  EXPECT_EQ(count_of(a, "`" + std::string(47, '-')), 1u);
}

TEST(HelpQuery, JoinedAndSpacedCodesFindTheSameSections) {
  program_folder pf(MOLK_PLAIN_EXE);
  program_folder pf2(MOLK_PLAIN_EXE);  // each query on a first start
  std::string a = guide_part(ask(pf, "?2123"));
  // Codes joined after '?' and codes spaced after 'h' find the same sections; the titles below
  // belong to 21 and 23, and "letter sequences" must stay out.
  std::string b = guide_part(ask(pf2, "h 21 23"));
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  for (const char* title : {"> quantitative noumers", "> calendaric names", "> symbolising krone of symbols",
                            "> throwlets to calendaric time-marks", "> throwlets to quantitative noumers"})
    EXPECT_NE(a.find(title), std::string::npos) << title;
  EXPECT_EQ(a.find("> letter sequences"), std::string::npos);
}

TEST(HelpQuery, QueryMatchingNothingPrintsNoGuidebook) {
  program_folder pf(MOLK_PLAIN_EXE);
  std::string out = ask(pf, "hq");
  EXPECT_EQ(guide_part(out), "");
  // Between the prompt and the ENTER pause only the two newlines of the query.
  size_t prompt = out.find("Choose :  ");
  // Searching from the prompt skips any earlier ENTER pause of the first run.
  size_t pause = out.find("press ENTER", prompt);
  ASSERT_NE(pause, std::string::npos);
  std::string between = out.substr(prompt + 10, pause - prompt - 10);
  EXPECT_EQ(between.substr(0, 2), "\n\n");
  // After the two newlines only spaces, newlines and '[' may stand, so no line of text is printed.
  EXPECT_EQ(between.find_first_not_of(" \n["), std::string::npos) << between;
  EXPECT_EQ(out.find("> handling usebook"), std::string::npos);
}

TEST(InfoSection, NumberShowsTheQuestionsAndAnswers) {
  program_folder pf(MOLK_PLAIN_EXE);
  // After the first run, '7' opens the section, '2' shows text 2, 'b' leaves and '0' quits.
  run_result r = pf.run("2\nb\n7\n2\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find("answering questions"), std::string::npos);
  EXPECT_NE(r.out.find("what is MOLK?"), std::string::npos);
  EXPECT_NE(r.out.find("last edited --.--.--"), std::string::npos);
  EXPECT_EQ(r.out.find("wrong input"), std::string::npos);
}

TEST(InfoSection, PlusWritesThePdfAndReportsSuccess) {
  program_folder pf(MOLK_PLAIN_EXE);
  // '2+' writes text 2 of '7' as a PDF, and its name carries 72.
  run_result r = pf.run("2\nb\n7\n2+\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_TRUE(pf.exists("molk-texts/molk-text-72.pdf")) << r.out;
  // The quoted path ends its line; the success notice is searched only after it.
  size_t at = r.out.find("molk-texts/molk-text-72.pdf'\n");
  ASSERT_NE(at, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("file was written successfully", at), std::string::npos) << r.out;
  // A PDF file begins with "%PDF-".
  EXPECT_EQ(pf.read("molk-texts/molk-text-72.pdf").substr(0, 5), "%PDF-");
}

TEST(InfoSection, WholeKeyIsWrongInputAndBackLeaves) {
  program_folder pf(MOLK_PLAIN_EXE);
  // '72' is taken as a whole key, refused once, and neither shows a text nor creates the output
  // folder.
  run_result r = pf.run("2\nb\n7\n72\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(count_of(r.out, "wrong input. try again."), 1u) << r.out;
  EXPECT_EQ(r.out.find("what is MOLK?"), std::string::npos);
  EXPECT_FALSE(pf.exists("molk-texts"));
}

}  // namespace
