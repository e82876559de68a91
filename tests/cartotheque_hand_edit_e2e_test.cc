// End-to-end tests of cartotheques edited by hand or by an editor that trims
// blanks, of lines longer than command '77' reads, and of a cartotheque that is
// a link: every list keeps its own records, and no edit acts on anything the
// user did not mean.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace fs = std::filesystem;

namespace {

// A later run: the dictionaries writer asks again, then the start waits for ENTER.
const std::string kAgain = "b\n\n";
const std::string kFile = "molk-cartotheques/molk-examplary-cartotheque";
const std::string kSeparator = "~ ~ ~ ~ ~ ~ ~ \n";
const std::string kBorder = "---- ---- ----\n:::: :::: ::::\n";

// The text as an editor that trims trailing blanks saves it.
std::string trimmed_lines(const std::string& text) {
  std::string out;
  size_t from = 0;
  while (from < text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(from, end - from);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line;
    if (end < text.size()) out += '\n';
    from = end + 1;
  }
  return out;
}

// Line r (from 1) among the lines that begin with "- ", with its line break.
std::string dash_line(const std::string& text, int r) {
  size_t at = 0;
  for (int seen = 0;; ++at) {
    at = text.find("\n- ", at);
    if (at == std::string::npos) return "";
    if (++seen == r) break;
  }
  return text.substr(at + 1, text.find('\n', at + 1) - at);
}

std::string list_head(const std::string& name, const std::string& separator = kSeparator) {
  return "\n* dates schedule --- [" + name + "]:\n" + separator;
}

// After "ad 1" with Anna and "del 2: 1" on the cartotheque "people" of lists family
// and friends: Anna stands after family's last record, and Columbus left friends.
void expect_anna_added_and_columbus_deleted(const program_folder& pf, const run_result& r, const std::string& family,
                                            const std::string& last_record, const std::string& friends) {
  EXPECT_TRUE(has(r.out, "> entry 1 from list No.2 «friends»")) << r.out;
  EXPECT_EQ(pf.read("molk-cartotheques/people"),
            with_after(family, last_record, "- 03.11.1987 : Anna \n") + without(friends, "- 1492 : Columbus \n"));
}

TEST(CartothequeHandEdit, AnEditorThatTrimsBlanksCostsNoListItsFirstRecord) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  const std::string trimmed = trimmed_lines(pf.read(kFile));
  ASSERT_TRUE(has(trimmed, "\n~ ~ ~ ~ ~ ~ ~\n- 06.06.1799 :"));
  pf.write(kFile, trimmed);
  const std::string pushkin = dash_line(trimmed, 1);
  ASSERT_EQ(pushkin, "- 06.06.1799 : Александр Пушкин / Alexander Pushkin\n");

  run_result r = pf.run(kAgain + "77\nvid\n3\n1: 1\ncc 1\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_TRUE(has(r.out, "> [ 06.06.1799 ]  Александр Пушкин / Alexander Pushkin :")) << r.out;
  const std::string indent(22, ' ');
  EXPECT_TRUE(has(r.out, indent + "  1 --  06.06.1799 : Александр Пушкин / Alexander Pushkin \n"));
  EXPECT_TRUE(has(r.out, indent + " 34 --  28.03.1868 : Максим Горький / Maxim Gorky \n"));

  // "del" takes the first record of list 1, "ad 2" writes into list 2 right under its separator.
  r = pf.run(kAgain + "77\ndel 1: 1\nad 2\n03 11 1987 Anna\nb\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_TRUE(has(r.out, "> entry 1 from list No.1 «памятные даты / memorable dates»"));
  EXPECT_EQ(pf.read(kFile), with_after(without(trimmed, pushkin), "[пустой список]:\n~ ~ ~ ~ ~ ~ ~\n",
                                       "- 03.11.1987 : Anna \n"));
}

TEST(CartothequeHandEdit, ARecordRightAfterATrimmedSeparatorKeepsItsWholeDate) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  pf.write("molk-cartotheques/dates",
             list_head("dates", "~ ~ ~ ~ ~ ~ ~\n") + "- 14-07-1789 : Bastille\n- 04/10/1957 : Sputnik\n" + kBorder);
  run_result r = pf.run(kAgain + "77\nctq\n>dates\nvid\n3\n1: 1 2\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const size_t bastille = r.out.find("> [ 14.07.1789 ]  Bastille :");
  const size_t sputnik = r.out.find("> [ 04.10.1957 ]  Sputnik :");
  ASSERT_NE(bastille, std::string::npos) << r.out;
  EXPECT_LT(bastille, sputnik);
  EXPECT_FALSE(has(r.out, "[ 07.1789 ]"));
}

TEST(CartothequeHandEdit, AnEndBorderWithOneMoreBlankStillEndsItsList) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  const std::string family = list_head("family") + "- 05.03.1990 : anna \n- 21.12.2012 : bob \n" +
                             "---- ---- ---- \n:::: :::: ::::\n";
  const std::string friends = list_head("friends") + "- 1492 : Columbus \n" + kBorder;
  pf.write("molk-cartotheques/people", family + friends);

  run_result r = pf.run(kAgain + "77\nctq\n>people\nlh\ncc 1\ndel 1: 3\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string indent(22, ' ');
  EXPECT_TRUE(has(r.out, indent + "  list No.2 :: \"friends\" \n")) << r.out;
  EXPECT_TRUE(has(r.out, indent + "  2 --  21.12.2012 : bob \n"));
  EXPECT_FALSE(has(r.out, indent + "  3 -- "));
  // The next list's header is no record of this one: there is nothing to delete.
  EXPECT_TRUE(has(r.out, "> list 1 holds no record 3"));
  EXPECT_TRUE(has(r.out, "> nothing was deleted"));
  EXPECT_EQ(pf.read("molk-cartotheques/people"), family + friends);

  r = pf.run(kAgain + "77\nad 1\n03 11 1987 Anna\nb\ndel 2: 1\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  expect_anna_added_and_columbus_deleted(pf, r, family, "bob \n", friends);
}

TEST(CartothequeHandEdit, AListWhoseBorderIsMissingEndsAtTheNextHeader) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  const std::string family = list_head("family") + "- 05.03.1990 : anna \n\nnotes kept by hand\n";
  const std::string friends = list_head("friends") + "- 1492 : Columbus \n" + kBorder;
  pf.write("molk-cartotheques/people", family + friends);

  run_result r = pf.run(kAgain + "77\nctq\n>people\nvid\n3\n2: 1\nad 1\n03 11 1987 Anna\nb\ndel 2: 1\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_TRUE(has(r.out, "> [ 1492 ]  Columbus :")) << r.out;
  EXPECT_TRUE(has(r.out, "'tl' list 1 of 2"));
  expect_anna_added_and_columbus_deleted(pf, r, family, "anna \n", friends);
}

TEST(CartothequeHandEdit, ALineLongerThanTheCommandReadsIsDroppedWhole) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  const std::string sample = pf.read(kFile);
  std::string twos;
  for (int i = 0; i < 250; ++i) twos += "2 ";
  const std::string long_del = "del 1: " + twos + "12 15";     // cut, it would be "... 12 1"
  const std::string longest_del = "del 1: " + twos + "12 5";   // as long as a line may be
  ASSERT_EQ(long_del.size(), 512u);
  ASSERT_EQ(longest_del.size(), 511u);
  // In the filling loop: cut, the record would lose its name.
  const std::string long_record = "03 11 1987" + std::string(501, ' ') + "Anna";

  run_result r = pf.run(kAgain + "77\n" + long_del + "\nad 3\n" + long_record + "\n04 11 1987 Boris\nb\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(count_of(r.out, "> a line longer than 511 bytes is dropped whole; nothing was done"), 2u) << r.out;
  EXPECT_FALSE(has(r.out, "> entry ")) << r.out;  // nothing deleted
  EXPECT_FALSE(has(r.out, "(non-named)"));
  // The loop went on: the next line was taken.
  EXPECT_EQ(pf.read(kFile), with_after(sample, "[empty list]:\n" + kSeparator, "- 04.11.1987 : Boris \n"));

  const std::string before = pf.read(kFile);
  r = pf.run(kAgain + "77\n" + longest_del + "\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  // The long names of the sample wrap the deletion message: its head is counted.
  EXPECT_EQ(count_of(r.out, " from list No.1 «памятные даты / memorable dates»"), 3u);
  EXPECT_EQ(pf.read(kFile),
            without(without(without(before, dash_line(before, 2)), dash_line(before, 5)), dash_line(before, 12)));
}

TEST(CartothequeHandEdit, AnOptionAnswerLongerThanItsReaderTakesChangesNothing) {
  struct Case {
    std::string key, answer, saved;
    int taken;
  };
  const Case cases[] = {
      {"vid", "1    x", "view_flag", 5},                                   // cut, it would be view 1
      {"ppl", "1" + std::string(95, ' ') + "2", "portrait_planes", 96},    // cut, plane 1 alone
      {"ctq", ">" + std::string(300, 'n'), "filename_list", 256},          // cut, a name never typed
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
    const std::string before = saved_line(pf, c.saved);
    ASSERT_NE(before, "") << c.saved;
    run_result r = pf.run(kAgain + "77\n" + c.key + "\n" + c.answer + "\nlh\nb\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_TRUE(has(r.out, "> a line longer than " + std::to_string(c.taken) +
                               " bytes is dropped whole; nothing was done"))
        << c.key << "\n" << r.out;
    EXPECT_EQ(saved_line(pf, c.saved), before) << c.key;
    EXPECT_TRUE(has(r.out, "list No.1 :: \"памятные даты / memorable dates\"")) << c.key;  // the same file is in use
  }
}

TEST(CartothequeHandEdit, ALinkedCartothequeIsReadButEditsSayTheyAreNotWrittenThroughLinks) {
  struct Case {
    std::string first_run, file, says, ad, del, nl;
  };
  const Case cases[] = {
      {kEnglishFirstRun, kFile,
       "' .. is a link: a cartotheque is read through a link, but edits are not written through links; left as it is",
       "ad", "del 1: 1", "nl: X"},
      {"1\nb\n", "торп-картотеки/торп-образец-картотеки",
       "' .. это ссылка: картотеку по ссылке можно читать, но правки через ссылки не записываются; оставлена как есть",
       "дб", "отм 1: 1", "нс: Х"},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(c.first_run + "0\n").exit_code, 0);
    const std::string sample = pf.read(c.file);
    const fs::path link = pf.path(c.file);
    const fs::path real = link.parent_path() / "real";
    fs::rename(link, real);
    fs::create_symlink("real", link);
    run_result r = pf.run(kAgain + "77\ncc 1: 1\n" + c.ad + "\n" + c.del + "\n" + c.nl + "\nb\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_TRUE(has(r.out, "06.06.1799 : Александр Пушкин / Alexander Pushkin")) << c.file;  // read through the link
    EXPECT_EQ(count_of(flat(r.out), c.says), 3u) << c.file << "\n" << r.out;
    EXPECT_FALSE(has(r.out, "regular file")) << c.file;
    EXPECT_FALSE(has(r.out, "обычный файл")) << c.file;
    EXPECT_EQ(pf.read(c.file), sample);
    EXPECT_TRUE(fs::is_symlink(link));
  }
}

}  // namespace
