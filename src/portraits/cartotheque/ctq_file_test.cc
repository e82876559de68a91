/*
 * Tests the loader that finds cartotheque lists in a text by their header and end border and fills
 * two tables: `ctq_lists`, which holds the names and record views, and `ctq_position_map`, which
 * holds the byte offsets of every header, name, border and record. The `CtqFile` fixture runs both
 * fills on one text and captures what they print. `CtqLoad` also points `test_c0` at a file in the
 * sandbox, so `load_all_lists_from_file` reads from disk. The `ru` and `en` helpers build
 * well-formed lists, and `hand_list` builds lists the way an editor might leave them. The cases
 * cover whole-text detection, limits, cutting at a sign, edited borders, insertion points, line
 * ends, reloads and broken files.
 */
#include "portraits/cartotheque/ctq_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/config.h"
#include "options/config_test_util.h"
#include "base/config_test_util.h"

namespace {

// What one loaded list should hold. The records are strings so they can be compared with the
// string views the table keeps.
struct expected_list {
  std::string name;
  std::vector<std::string> records;
};

// Builds "\n", the header, the name, "]:\n", the separator line, the records, both border lines
// and one trailing empty line. For example, en("a", "- 1 : one \n") ends in "- 1 : one \n---- ----
// ----\n:::: :::: ::::\n\n".
std::string list_text(std::string_view header, std::string_view name, std::string_view records) {
  std::string text = "\n";
  text.append(header).append(name).append("]:\n~ ~ ~ ~ ~ ~ ~ \n").append(records);
  return text + "---- ---- ----\n:::: :::: ::::\n\n";
}
// `ru` and `en` differ only in the header constant put before the name.
std::string ru(std::string_view name, std::string_view records) { return list_text(kCtqHeaderRu, name, records); }
std::string en(std::string_view name, std::string_view records) { return list_text(kCtqHeaderEn, name, records); }

// A text cut where a program rewriting the file in place paused is not whole, wherever
// in a list the cut falls; hand-edited texts whose lists all end are.
TEST(CtqWhole, ATextIsWholeWhenItsLastListEndsWithBothBorderLinesAndNoHeaderIsCut) {
  // Two whole lists, one per header language, which the cases below cut at different points.
  const std::string two = en("a", "- 1 : one \n") + ru("b", "- 2 : two \n- 3 : three \n");
  struct Case {
    std::string text;
    bool whole;
  };
  // Cutting two characters off `two` removes only the trailing "\n\n", so the second border line
  // stands unterminated at the end and the text still counts as whole.
  const Case cases[] = {
      {"", true},
      {"notes only\n", true},
      {two, true},
      {two + "notes after\n", true},
      {two.substr(0, two.size() - 2), true},                        // the border's second line at the very end
      {"* dates schedule --- [a]:\n- 1 : x \n" + en("b", ""), true},  // a border missing before the next header
      {two.substr(0, two.find("- 3")), false},                      // cut between two records
      {two.substr(0, two.find("three")), false},                    // cut inside a record
      {two.substr(0, two.rfind("----")), false},                    // cut before the border
      {two.substr(0, two.rfind("::::") + 2), false},                // cut inside its second line
      {two.substr(0, two.rfind("---- ----") ), false},              // cut inside its first line
      {en("a", "") + "\n* dates sch", false},                         // cut inside a header
      {en("a", "") + "\n* перечень", false},
      {en("a", "") + "\n*", false},
      {en("a", "") + "\n" + std::string(kCtqHeaderEn) + "b", false},
  };
  // The text is streamed on failure, so the failing case shows up in the test output.
  for (const Case& c : cases) EXPECT_EQ(ctq_text_is_whole(c.text), c.whole) << c.text;
}

class CtqFile : public ::testing::Test {
 protected:
  // With this flag, the fills print the English notices that the tests search for.
  void SetUp() override { test_c0.menu_lang_flag = 1; }
  // Loads text into both tables; returns what the load printed.
  std::string load(const std::string& text) {
    // Both fills read the same text, and `expect_lists` checks that they agree on the list and
    // record counts.
    testing::internal::CaptureStdout();
    upload_all_lists(lists, text, &test_c0);
    upload_all_lists_markers(map, text, &test_c0);
    return testing::internal::GetCapturedStdout();
  }
  // The counts are checked with ASSERT, so the loop below never indexes past either table.
  void expect_lists(const std::vector<expected_list>& want, const std::string& what) {
    ASSERT_EQ(lists.count(), static_cast<int>(want.size())) << what;
    ASSERT_EQ(map.lists.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(lists.lists[i].name, want[i].name) << what;
      // The table keeps views, which are turned into strings here so they can be compared with the
      // expected records.
      const std::vector<std::string_view>& got = lists.lists[i].records;
      EXPECT_EQ(std::vector<std::string>(got.begin(), got.end()), want[i].records) << what;
      // Only the record counts of the position map are checked here; its offsets are checked in
      // their own test.
      EXPECT_EQ(map.lists[i].records.size(), want[i].records.size()) << what;
    }
  }

  config_sandbox sb;
  ctq_lists lists;
  ctq_position_map map;
};

TEST_F(CtqFile, ListsAreFoundByHeaderAndBorderAmongAnyOtherText) {
  struct Case {
    std::string what, text;
    std::vector<expected_list> lists;
  };
  // The end border without the trailing empty line that `list_text` adds.
  const std::string border = "---- ---- ----\n:::: :::: ::::\n";
  // A record keeps the blank after its hyphen and its closing blank, and one is added when it is
  // missing. A record cut off by the border loses everything past the border.
  const Case cases[] = {
      {"notes around the lists, a Russian and an English header in one file",
       "notes - with hyphens\n" + ru("дни", "- 01.02.2003 : Анна \n") + "more notes\n" +
           en("days", "- 1492 : voyage \n- 04/10/1957 : sputnik \n") + "the end - really\n",
       {{"дни", {" 01.02.2003 : Анна "}}, {"days", {" 1492 : voyage ", " 04/10/1957 : sputnik "}}}},
      {"a record typed without its last blank gets one",
       en("a", "- 05.03.1990 : anna\n"),
       {{"a", {" 05.03.1990 : anna "}}}},
      {"lines without a hyphen between records are passed over",
       en("a", "- 1 : one \n\njust a note\n- 2 : two \n"),
       {{"a", {" 1 : one ", " 2 : two "}}}},
      {"an empty list keeps its name", en("empty", "") + en("b", "- 3 : c \n"), {{"empty", {}}, {"b", {" 3 : c "}}}},
      {"no header: no list", "- 01.01.2000 : not in a list \n" + border, {}},
      {"a header without its end border is no list, and the lists before it stay",
       en("a", "- 1 : one \n") + std::string(kCtqHeaderEn) + "lost]:\n~ ~ ~ ~ ~ ~ ~ \n- 2 : two \n",
       {{"a", {" 1 : one "}}}},
      {"a header whose region would start past its border is no list",
       std::string(kCtqHeaderEn) + "cut]:\n" + border + en("next", "- 4 : four \n"),
       {{"next", {" 4 : four "}}}},
      {"a name closed only after the border is no list",
       std::string(kCtqHeaderEn) + "open:\n~ ~ ~ ~ ~ ~ ~ \n" + border + "] stray\n" + en("b", "- 5 : e \n"),
       {{"b", {" 5 : e "}}}},
      {"nothing past the border belongs to the list: a record running into it is cut there",
       std::string(kCtqHeaderEn) + "a]:\n~ ~ ~ ~ ~ ~ ~ \n- 6 : six " + border + "- 7 : after the border \n",
       {{"a", {" 6 : six "}}}},
  };
  // Every case must load without printing anything.
  for (const Case& c : cases) {
    EXPECT_EQ(load(c.text), "") << c.what;
    expect_lists(c.lists, c.what);
  }
}

TEST_F(CtqFile, ThePositionMapHoldsTheOffsetsOfEveryListAndRecord) {
  const std::string head = "note\n";
  // The header starts right after "note\n", with no leading newline. The first record has no
  // closing blank and is followed by an empty line.
  const std::string text = head + std::string(kCtqHeaderEn) + "ab]:\n~ ~ ~ ~ ~ ~ ~ \n- 1 : x\n\n- 2 : y \n" +
                           "---- ---- ----\n:::: :::: ::::\n";
  load(text);
  ASSERT_EQ(map.lists.size(), 1u);
  const ctq_list_marks& m = map.lists[0];
  const size_t header = head.size();
  // The header offset is 5, the length of `head`, and points at the header's first character.
  EXPECT_EQ(m.header, header);
  EXPECT_EQ(text[m.header], '*');
  // `name_first` and `name_last` are both inclusive, so the name length is `name_last` -
  // `name_first` + 1.
  EXPECT_EQ(text.substr(m.name_first, m.name_last - m.name_first + 1), "ab");
  EXPECT_EQ(text.substr(m.after_header, 14), "~ ~ ~ ~ ~ ~ ~ ");
  // The insertion point is the newline that ends the last record line, just before the border.
  EXPECT_EQ(text.substr(m.insertion, 15), "\n---- ---- ----");
  // `border_end` is the newline that ends the first border line, not the second.
  EXPECT_EQ(text[m.border_end], '\n');
  EXPECT_EQ(text.substr(m.border_end - 14, 14), "---- ---- ----");
  ASSERT_EQ(m.records.size(), 2u);
  // Each record's `line_end` is the index of the newline ending its line. Without the + 1 the
  // newline is left out, and with it the newline is included.
  EXPECT_EQ(text.substr(m.records[0].hyphen, m.records[0].line_end - m.records[0].hyphen), "- 1 : x");
  EXPECT_EQ(text.substr(m.records[1].hyphen, m.records[1].line_end - m.records[1].hyphen + 1), "- 2 : y \n");

  // An empty list still has its insertion point, right before its border.
  load(en("none", ""));
  ASSERT_EQ(map.lists.size(), 1u);
  EXPECT_TRUE(map.lists[0].records.empty());
  // With no records, the insertion point is the newline ending the separator line, so the next
  // character begins the border.
  EXPECT_EQ(en("none", "").substr(map.lists[0].insertion + 1, 14), "---- ---- ----");
}

TEST_F(CtqFile, LimitsKeepWhatWasLoadedBeforeThem) {
  std::string records;
  // One record past the 300-record limit of a single list.
  for (int i = 1; i <= 301; ++i) records += "- " + std::to_string(i) + " : n \n";
  std::string out = load(en("big", records) + en("after", "- 1 : a \n"));
  // The 301st record ends the whole walk: the list keeps 300, the next list is not read.
  ASSERT_EQ(lists.count(), 1);
  EXPECT_EQ(lists.lists[0].records.size(), 300u);
  EXPECT_EQ(lists.lists[0].records.back(), " 300 : n ");
  EXPECT_EQ(map.lists[0].records.size(), 300u);
  // Both spellings are looked for: one with a comma after the list name and one without.
  EXPECT_NE(out.find("> in list '1', dates limit (300) is reached"), std::string::npos);
  EXPECT_NE(out.find("dates loading stopped on that entry"), std::string::npos);
  EXPECT_NE(out.find("> in list '1' dates limit (300) is reached"), std::string::npos);

  std::string many;
  // Ninety-one empty lists named l1 to l91, one past the 90-list limit, so l91 is dropped.
  for (int i = 1; i <= 91; ++i) many += en(std::string("l").append(std::to_string(i)), "");
  out = load(many);
  EXPECT_EQ(lists.count(), 90);
  EXPECT_EQ(map.lists.size(), 90u);
  EXPECT_EQ(lists.lists.back().name, "l90");
  EXPECT_NE(out.find("> lists limit (90) is reached in active file"), std::string::npos);
  EXPECT_NE(out.find("lists loading not finished"), std::string::npos);
  // Exactly 90 lists are no limit reached.
  many.clear();
  for (int i = 1; i <= 90; ++i) many += en(std::string("l").append(std::to_string(i)), "");
  EXPECT_EQ(load(many), "");
  EXPECT_EQ(lists.count(), 90);
}

TEST_F(CtqFile, LongNamesAndRecordsAreCutAtASign) {
  std::string cyrillic;
  // Each "ж" takes two bytes in UTF-8.
  for (int i = 0; i < 200; ++i) cyrillic += "ж";  // 400 bytes
  std::string record = " 1 : ";
  for (int i = 0; i < 300; ++i) record += "ж";
  load(en(cyrillic, "-" + record + "\n"));
  ASSERT_EQ(lists.count(), 1);
  // Cutting at 254 bytes keeps 127 whole two-byte signs and never splits one.
  EXPECT_EQ(lists.lists[0].name.size(), 254u);  // 127 whole signs
  EXPECT_EQ(lists.lists[0].name, cyrillic.substr(0, 254));
  const std::string_view r = lists.lists[0].records[0];
  EXPECT_LE(r.size(), kCtqRecordSize);
  EXPECT_EQ(r.back(), ' ');
  EXPECT_EQ(r.substr(0, r.size() - 1), record.substr(0, r.size() - 1));
  // The record starts with the 5 bytes " 1 : ". An even number of bytes between them and the
  // closing blank means no sign was split.
  EXPECT_EQ((r.size() - 1 - 5) % 2, 0u);  // no half sign before the blank
}

// A list written by hand: the separator and the border as the editor left them.
std::string hand_list(std::string_view name, std::string_view separator, std::string_view records,
                      std::string_view border) {
  // Unlike `list_text`, this adds no border or trailing empty line of its own. An empty separator
  // puts the first record right after the header line.
  return "\n" + std::string(kCtqHeaderEn) + std::string(name) + "]:\n" + std::string(separator) +
         std::string(records) + std::string(border);
}

TEST_F(CtqFile, HandEditedSeparatorsAndBordersKeepEveryListWhole) {
  struct Case {
    std::string what, text;
    std::vector<expected_list> lists;
  };
  // A separator with its last blank trimmed, used for the cases an editor produces.
  const std::string sep = "~ ~ ~ ~ ~ ~ ~ \n", trimmed = "~ ~ ~ ~ ~ ~ ~\n";
  const std::string border = "---- ---- ----\n:::: :::: ::::\n";
  const std::string bastille = "- 14-07-1789 : Bastille\n";
  // Every case must still yield each list whole, with records normalised as usual.
  const Case cases[] = {
      {"a separator whose last blank was trimmed",
       hand_list("a", trimmed, bastille + "- 2 : two \n", border) + hand_list("b", trimmed, "- 3 : three\n", border),
       {{"a", {" 14-07-1789 : Bastille ", " 2 : two "}}, {"b", {" 3 : three "}}}},
      {"a separator with more blanks, or none at all",
       hand_list("a", "~ ~ ~ ~ ~ ~ ~    \n", bastille, border) + hand_list("b", "~~~~~~~\n", bastille, border),
       {{"a", {" 14-07-1789 : Bastille "}}, {"b", {" 14-07-1789 : Bastille "}}}},
      {"a record line in place of the separator",
       hand_list("a", "", bastille, border),
       {{"a", {" 14-07-1789 : Bastille "}}}},
      {"an end border with one more blank",
       hand_list("a", sep, "- 1 : one \n", "---- ---- ---- \n:::: :::: ::::\n") + hand_list("b", sep, "- 2 : two \n", border),
       {{"a", {" 1 : one "}}, {"b", {" 2 : two "}}}},
      {"end borders with blanks before, between and after",
       hand_list("a", sep, "- 1 : one \n", " ---- ---- ----\n:::: :::: ::::\n") +
           hand_list("b", sep, "- 2 : two \n", "----  ---- ----\n :::: :::: ::::\n") +
           hand_list("c", sep, "- 3 : three \n", "---- ---- ----\t\n::::  ::::\n"),
       {{"a", {" 1 : one "}}, {"b", {" 2 : two "}}, {"c", {" 3 : three "}}}},
      {"a list whose border is missing ends at the next header",
       hand_list("a", sep, "- 1 : one \n\n", "") + hand_list("b", sep, "- 2 : two \n", "") + hand_list("c", sep, "", border),
       {{"a", {" 1 : one "}}, {"b", {" 2 : two "}}, {"c", {}}}},
      {"a header line right before another header is no list",
       std::string(kCtqHeaderEn) + "a]:\n" + hand_list("b", sep, "- 2 : two \n", border).substr(1),
       {{"b", {" 2 : two "}}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(load(c.text), "") << c.what;
    expect_lists(c.lists, c.what);
  }
}

TEST_F(CtqFile, NewRecordsGoAfterTheLastRecordOfAListWithAnEditedOrMissingBorder) {
  struct Case {
    std::string what, text;
    size_t list;
    std::string before;  // the text up to the insertion point
  };
  const std::string sep = "~ ~ ~ ~ ~ ~ ~ \n";
  // These are a border with an extra blank after its first line, no border followed by a note, an
  // empty list with no border, and a proper list after them.
  const std::string a_blank = hand_list("a", sep, "- 1 : one \n", "---- ---- ---- \n:::: :::: ::::\n");
  const std::string a_none = hand_list("a", sep, "- 1 : one \n\nnote\n", "");
  const std::string empty_none = hand_list("e", "~ ~ ~ ~ ~ ~ ~\n", "\n", "");
  const std::string b = hand_list("b", sep, "", "---- ---- ----\n:::: :::: ::::\n");
  // Each `before` ends right after the last record, or after the separator line when there is no
  // record. That is the insertion point even when a note or an edited border follows.
  const Case cases[] = {
      {"a border with one more blank", a_blank + b, 0, hand_list("a", sep, "- 1 : one ", "")},
      {"no border", a_none + b, 0, hand_list("a", sep, "- 1 : one ", "")},
      {"no border and no record", empty_none + b, 0, hand_list("e", "~ ~ ~ ~ ~ ~ ~", "", "")},
      {"the list after them", a_none + b, 1, a_none + hand_list("b", "~ ~ ~ ~ ~ ~ ~ ", "", "")},
  };
  for (const Case& c : cases) {
    load(c.text);
    ASSERT_EQ(map.lists.size(), 2u) << c.what;
    const uint32_t at = map.lists[c.list].insertion;
    EXPECT_EQ(c.text.substr(0, at), c.before) << c.what;
    // In every case the insertion point is the newline ending that line.
    EXPECT_EQ(c.text[at], '\n') << c.what;
  }
}

class CtqLoad : public CtqFile {
 protected:
  void SetUp() override {
    CtqFile::SetUp();
    // Files go to "molk-cartotheques/lists" in the sandbox.
    set_field(test_c0.cartotheques_folder, "molk-cartotheques");
    set_field(test_c0.filename_list, "lists");
  }
  // A single call reads the file and fills both tables.
  std::string load_file() {
    testing::internal::CaptureStdout();
    load_all_lists_from_file(lists, map, &test_c0);
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(CtqLoad, AWindowsFileLoadsAsTheSameLists) {
  std::string text = en("a", "- 05.03.1990 : anna \n- 1492 : voyage \n");
  std::string crlf;
  // Every "\n" becomes "\r\n". The same records are expected, so the carriage returns never reach
  // a record.
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  sb.write("molk-cartotheques/lists", crlf);
  load_file();
  expect_lists({{"a", {" 05.03.1990 : anna ", " 1492 : voyage "}}}, "CR LF line ends");
}

TEST_F(CtqLoad, ALoadReplacesEverythingOfTheLoadBefore) {
  std::string ten, three;
  // Ten lists are loaded first, then three, to show that no list or record of the larger load is
  // left over.
  for (int i = 1; i <= 10; ++i) ten += en("ten" + std::to_string(i), "- 1 : x \n");
  for (int i = 1; i <= 3; ++i) three += en("three" + std::to_string(i), "");
  sb.write("molk-cartotheques/lists", ten);
  load_file();
  ASSERT_EQ(lists.count(), 10);
  sb.write("molk-cartotheques/lists", three);
  load_file();
  expect_lists({{"three1", {}}, {"three2", {}}, {"three3", {}}}, "three after ten");
}

TEST_F(CtqLoad, AFileLoadPrintsTheSameLimitNoticesAsTheTwoFillsOneAfterTheOther) {
  std::string over_records, over_lists;
  for (int i = 1; i <= 301; ++i) over_records += "- " + std::to_string(i) + " : n\n";
  for (int i = 1; i <= 91; ++i) over_lists += ru("l" + std::to_string(i), "- 1 : x \n");
  const std::string cases[] = {en("big", over_records) + en("after", "- 1 : a \n"), over_lists,
                               en("a", "- 1 : x \n")};
  for (const std::string& text : cases) {
    // Each text is tried in both message languages, and the file load must print exactly what the
    // two fills printed.
    for (int language : {0, 1}) {
      test_c0.menu_lang_flag = language;
      const std::string two_fills = load(text);
      // The guard yields an empty vector when no list was loaded.
      const std::vector<std::string_view> first_records = lists.count() ? lists.lists[0].records
                                                                        : std::vector<std::string_view>();
      // The records are copied to strings before the file load refills the table, because the
      // table's views are not tied to the caller's text (see the next test).
      const std::vector<std::string> want(first_records.begin(), first_records.end());
      const int count = lists.count();
      sb.write("molk-cartotheques/lists", text);
      EXPECT_EQ(load_file(), two_fills) << text.substr(0, 60);
      ASSERT_EQ(lists.count(), count);
      ASSERT_EQ(map.lists.size(), static_cast<size_t>(count));
      const std::vector<std::string_view>& got = lists.lists[0].records;
      EXPECT_EQ(std::vector<std::string>(got.begin(), got.end()), want);
      EXPECT_EQ(map.lists[0].records.size(), want.size());
    }
  }
}

// The text is overwritten once loaded, so the records must live in storage the table owns.
TEST_F(CtqLoad, RecordsStayWhenTheTextTheyWereLoadedFromIsGone) {
  {
    // Records without their closing blank, one cut at the record limit.
    std::string text = en("a", "- 1 : x\n- 2 : y \n-" + std::string(600, 'z') + "\n");
    load_lists_from_text_quietly(lists, map, text);
    text.assign(text.size(), '#');
  }
  ASSERT_EQ(lists.count(), 1);
  // Lists and records are addressed from 1.
  EXPECT_EQ(*lists.record(1, 1), " 1 : x ");
  EXPECT_EQ(*lists.record(1, 2), " 2 : y ");
  // The 600-byte record has no blank after its hyphen. It keeps `kCtqRecordSize` - 1 bytes and
  // then gets its closing blank.
  EXPECT_EQ(*lists.record(1, 3), std::string(kCtqRecordSize - 1, 'z') + " ");
  // A reload of a shorter file into the same table leaves nothing of the longer one.
  sb.write("molk-cartotheques/lists", en("b", "- 3 : w\n"));
  load_file();
  expect_lists({{"b", {" 3 : w "}}}, "reloaded");
}

TEST_F(CtqLoad, AMissingFileIsCreatedEmpty) {
  // The folder exists, so only the file is missing.
  std::filesystem::create_directories(sb.dir / "molk-cartotheques");
  const std::string out = load_file();
  EXPECT_EQ(lists.count(), 0);
  EXPECT_TRUE(sb.exists("molk-cartotheques/lists"));
  EXPECT_EQ(sb.read("molk-cartotheques/lists"), "");
  EXPECT_NE(out.find("> can't read the chosen lists file"), std::string::npos);
  EXPECT_NE(out.find("trying create new one by path '"), std::string::npos);
  EXPECT_NE(out.find("> new lists-file created"), std::string::npos);
}

TEST_F(CtqLoad, SomethingUnreadableAtThePathIsLeftAlone) {
  // A folder stands at the file's path, so the read fails and nothing may be created over it.
  sb.write("molk-cartotheques/lists/inside", "a folder stands where the file should be");
  const std::string out = load_file();
  EXPECT_EQ(lists.count(), 0);
  EXPECT_EQ(sb.read("molk-cartotheques/lists/inside"), "a folder stands where the file should be");
  EXPECT_NE(out.find("> can't read the chosen lists file"), std::string::npos);
  EXPECT_EQ(out.find("created"), std::string::npos);
}

TEST_F(CtqLoad, AFileLargerThanTheBufferIsCutWithANotice) {
  const std::string lists_text = en("kept", "- 1 : x \n");
  // The padding makes the "lost" list start exactly at the buffer limit, so only "kept" fits.
  std::string text = lists_text + std::string(kCtqFileMaxBytes - lists_text.size(), ' ') + en("lost", "");
  sb.write("molk-cartotheques/lists", text);
  std::string read;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(upload_raw_file(&test_c0, read, cartotheque_path(&test_c0)));
  const std::string out = testing::internal::GetCapturedStdout();
  // The read still succeeds, holding exactly `kCtqFileMaxBytes` bytes, and prints a notice that
  // the file was cut.
  EXPECT_EQ(read.size(), kCtqFileMaxBytes);
  EXPECT_NE(out.find("error: the file buffer is full. file is too large."), std::string::npos);
  load_file();
  expect_lists({{"kept", {" 1 : x "}}}, "cut file");
}

}  // namespace
