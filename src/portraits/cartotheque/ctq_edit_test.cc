/*
 * Tests the cartotheque edits against a real lists file kept in a config sandbox: typed lines made
 * into record lines, new lists appended, the filling loop and deletions. The edit helpers load the
 * tables from the file, capture stdout around one call and return what it printed with colour
 * escapes filtered out, so checks can match plain notice text. A case writes the file, runs an
 * edit, then checks the file text, the notices and whether the "-(bkup)" reserve copy exists. A
 * file that is cut, too large or locked must be left byte for byte as it was written.
 */
#include "portraits/cartotheque/ctq_edit.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "numerology/calendar.h"
#include "portraits/cartotheque/ctq_file.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/output.h"
#include "base/prompts.h"
#include "base/config_test_util.h"
#include "base/held_calls_test_util.h"
#include "base/platform.h"

namespace {

// Builds one whole list in the file layout: a blank line, the English header with the name and
// "]:", the tilde line, the records, the two border lines and a blank line. For example
// list_text("a", "- 1 : x \n") holds one record; two results joined make a file of two lists.
std::string list_text(std::string_view name, std::string_view records) {
  return "\n" + std::string(kCtqHeaderEn) + std::string(name) + "]:\n~ ~ ~ ~ ~ ~ ~ \n" + std::string(records) +
         "---- ---- ----\n:::: :::: ::::\n\n";
}

// Printed output holds more than the one notice a check looks for, so checks test for a substring.
bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// What was printed since the capture began, without colour escapes.
std::string printed() {
  // This ends the capture begun by CaptureStdout, so each capture must be paired with exactly one
  // call here, even where the text is not used.
  std::string out = testing::internal::GetCapturedStdout();
  filter_colors_out(out);
  return out;
}

class CtqEdit : public ::testing::Test {
 protected:
  // Flag 1 gives the English notices and header these cases expect; flag 0, set by some cases,
  // gives the other language. The folder and file name make the lists file sit at kFile inside the
  // sandbox.
  void SetUp() override {
    test_c0.menu_lang_flag = 1;
    set_field(test_c0.cartotheques_folder, "molk-cartotheques");
    set_field(test_c0.filename_list, "lists");
  }
  // The filling cases feed typed lines as input, so console input is restored for the next test.
  void TearDown() override { input_use_console(); }

  void write(const std::string& text) { sb.write(kFile, text); }
  std::string file() const { return sb.read(kFile); }

  // What the typed line makes, and what was printed meanwhile.
  std::string record(std::string_view line, std::string* out = nullptr) {
    // Stdout is captured around the call because a refused line prints its reason and returns
    // empty.
    testing::internal::CaptureStdout();
    std::string r = record_line_from_typed(line, &test_c0);
    const std::string text = printed();
    if (out) *out = text;
    return r;
  }
  std::string new_list(std::string_view input) {
    // The edit is given freshly loaded tables, as the prompt would have them.
    load_all_lists_from_file(lists, map, &test_c0);
    testing::internal::CaptureStdout();
    add_new_list_to_file_subcmd(input, lists, map, &test_c0);
    return printed();
  }
  // Runs the filling loop on input with the typed lines; returns what it printed
  // and keeps where the loop left the user in ended.
  std::string fill(std::string_view input, const std::string& typed) {
    // The lines are fed before the loop starts, and it reads them in order; when the feed runs
    // out, the loop sees the end of input.
    input_feed(typed);
    load_all_lists_from_file(lists, map, &test_c0);
    testing::internal::CaptureStdout();
    // Kept in the fixture so a case can check where the loop left the user after fill returns.
    ended = add_date_to_list_subcmd(input, lists, map, &test_c0);
    return printed();
  }
  std::string del(std::string_view input) {
    load_all_lists_from_file(lists, map, &test_c0);
    testing::internal::CaptureStdout();
    delete_from_list_subcmd(input, lists, map, &test_c0);
    return printed();
  }

  // Relative to the sandbox directory; the reserve copy an edit makes sits at this path with
  // "-(bkup)" appended.
  const std::string kFile = "molk-cartotheques/lists";
  config_sandbox sb;
  ctq_lists lists;
  ctq_position_map map;
  // Starts at leave_command, so a check for to_prompt shows the loop itself returned it.
  filling_end ended = filling_end::leave_command;
};

// Blanks and the signs . / - : between units all become "."; the name keeps its inner blanks but
// loses those at its ends. Once the name begins, a dash stays in it ("voyage - of Columbus"), a
// lone "0" as name gives the no-name mark, and an apostrophe is no separator, so "'11 x" is the
// name.
TEST_F(CtqEdit, ATypedLineBecomesOneRecordLineWhateverSeparatesItsUnits) {
  struct Case {
    const char* typed;
    const char* line;
  };
  const Case cases[] = {
      {"03 11 1987 Anna", "\n- 03.11.1987 : Anna "},
      {"03.11.1987 : Anna", "\n- 03.11.1987 : Anna "},
      {"03/11/1987 Anna", "\n- 03.11.1987 : Anna "},
      {"03-11-1987 - Anna", "\n- 03.11.1987 : Anna "},
      {"  03 : 11 ..1987   Anna  Maria  ", "\n- 03.11.1987 : Anna  Maria "},
      {"1492 voyage - of Columbus", "\n- 1492 : voyage - of Columbus "},
      {"03 11 1987", "\n- 03.11.1987 : (non-named) "},
      {"03 11 1987 0", "\n- 03.11.1987 : (non-named) "},
      {"30 12 03 11 1987 Ann", "\n- 30.12.03.11.1987 : Ann "},
      {"01 02 03 04 05 06 07 08 eight", "\n- 01.02.03.04.05.06.07.08 : eight "},
      {"123456789012345 x", "\n- 123456789012345 : x "},
      {"03'11 x", "\n- 03 : '11 x "},
  };
  // An accepted line prints nothing at all.
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(record(c.typed, &out), c.line) << c.typed;
    EXPECT_EQ(out, "") << c.typed;
  }
  // 190 bytes is kRecordMaxName, the longest name taken; 191 is refused in the next test.
  const std::string name190(190, 'n');
  EXPECT_EQ(record("03 " + name190), "\n- 03 : " + name190 + " ");
  // With flag 0 the no-name mark is the other language's.
  test_c0.menu_lang_flag = 0;
  EXPECT_EQ(record("03 11 1987"), "\n- 03.11.1987 : (без-имени) ");
}

// A unit of one digit is refused wherever it stands, as is a name before the units or a lone "0".
// Nine units pass kRecordMaxUnits (8) and 23 digits pass kRecordMaxUnitDigits (22).
TEST_F(CtqEdit, ARefusedLineSaysWhyAndMakesNothing) {
  struct Case {
    std::string typed, says;
  };
  const Case cases[] = {
      {"3 11 1987 Anna", "> dirty input! don't mix letters and digits '3 1..'"},
      {"03 1 1987 Anna", "> dirty input! don't mix letters and digits '1 1..'"},
      {"03.1.1987 Anna", "> dirty input! what did you mean by that? '1.1..'"},
      {"03 11 7", "> dirty input! what did you mean by that? '7..'"},
      {"03 1ж", "> dirty input! don't mix letters and digits '1ж..'"},
      {"01 02 03 04 05 06 07 08 09 nine", "> too much units in timelet; no more than 8."},
      {"12345678901234567890123 x", "> too long field value."},
      {"Anna 03 11 1987", "> no, that's too easy way to trash up the list"},
      {"0", "> no, that's too easy way to trash up the list"},
      {"03 " + std::string(191, 'n'), "> this name is too long"},
  };
  // Each refused line returns empty and prints its reason.
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(record(c.typed, &out), "") << c.typed;
    EXPECT_TRUE(has(out, c.says)) << c.typed << "\n" << out;
  }
  // Well-formed, but no portrait could be drawn of it: drawing reads the units
  // smallest first, under the name type and calendar in force.
  const Case undrawable[] = {
      {"1987.11.03 Anna", "> too large width of calendaric name token 'day'"},
      {"03 11 1987 12 30 Ann", "> too large width of calendaric name token 'day'"},
      {"1234567890123456789012 x", "> length of token '123456789012345..' has no sense, canceled"},
      {"30 02 2024 x", "> too large quantity of calendaric name field 'day'"},
      {"01 13 2000 x", "> too large quantity of calendaric name field 'month'"},
  };
  // These lines are well formed, so the refusal comes from the drawing reader: its own notice,
  // then the not-added line. "1987.11.03" read smallest first makes 1987 the day, and "30 02 2024"
  // puts day 30 in month 2.
  for (const Case& c : undrawable) {
    std::string out;
    EXPECT_EQ(record(c.typed, &out), "") << c.typed;
    EXPECT_TRUE(has(out, c.says)) << c.typed << "\n" << out;
    EXPECT_TRUE(has(out, "> such a time-mark cannot be portrayed; the record is not added")) << c.typed;
  }
  // Under the calendar and name type in force when it is added.
  test_c0.calendar_flag = 4;
  // The same "01 13 2000" refused under the Gregorian calendar is taken here: month 13 is valid in
  // the Coptic calendar.
  test_c0.active_calendar = &coptic_calendar;
  EXPECT_EQ(record("01 13 2000 x"), "\n- 01.13.2000 : x ");
  // Back to the Gregorian calendar, eight units are taken, the first of three digits read as a
  // millisecond.
  test_c0.calendar_flag = 2;
  test_c0.active_calendar = &gregorian_calendar;
  EXPECT_EQ(record("500 01 01 01 01 01 2000 x"), "\n- 500.01.01.01.01.01.2000 : x ");  // a millisecond
  // Under name type 8 the same line is refused for the width of its first unit.
  test_c0.calendaric_name_type_flag = 8;
  std::string refused;
  EXPECT_EQ(record("500 01 01 01 01 01 2000 x", &refused), "") << "no tertia of three digits";
  EXPECT_TRUE(has(refused, "> too large width of calendaric name token")) << refused;
  test_c0.calendaric_name_type_flag = 7;
  // The shown bytes end on a whole sign.
  std::string out;
  // "7" is a one-digit unit, so the line is refused; the quoted excerpt stops after a whole
  // two-byte 'ж', never inside it.
  record("7 жж", &out);
  EXPECT_TRUE(has(out, "'7 ж..'")) << out;
}

// The name is the text after the colon with blanks trimmed at both ends, and the list goes after
// whatever text the file already holds. Each list's header is in the language in force when it is
// added, so the second list gets the other language's header.
TEST_F(CtqEdit, ANewListIsAppendedInTheInterfaceLanguage) {
  write("notes\n");
  const std::string out = new_list("nl:   Test list  ");
  EXPECT_TRUE(has(out, "> new empty list with name 'Test list' is added")) << out;
  EXPECT_TRUE(has(out, "to file 'lists'")) << out;
  test_c0.menu_lang_flag = 0;
  EXPECT_TRUE(has(new_list("нс: Дни"), "> чистый список с именем 'Дни' добавлен"));
  EXPECT_EQ(file(), "notes\n" + list_text("Test list", "") + "\n* перечень дат --- [Дни]:\n~ ~ ~ ~ ~ ~ ~ \n"
                                                            "---- ---- ----\n:::: :::: ::::\n\n");
  // Reading the file back finds both lists, the second under the name as typed.
  load_all_lists_from_file(lists, map, &test_c0);
  ASSERT_EQ(lists.count(), 2);
  EXPECT_EQ(lists.list(2)->name, "Дни");
}

// Each refused new list prints its reason and leaves the file exactly as written.
TEST_F(CtqEdit, ANewListThatCouldNotBeReadBackIsRefused) {
  const std::string longest(kCtqListNameSize, 'x');
  struct Case {
    std::string text, input, says;
  };
  std::string ninety;
  // Fills the file to kCtqMaxLists lists named l1, l2 and so on, so one more is refused.
  for (int i = 1; i <= kCtqMaxLists; ++i) ninety += list_text(std::string("l").append(std::to_string(i)), "");
  const Case cases[] = {
      {"", "nl:    ", "> list with empty name won't be added"},
      {"", "nl: a]b", "> a list name may not hold the sign ']'"},
      {"", "nl: " + longest + "y", "> the list name is longer than 255 bytes"},
      {ninety, "nl: one more", "> the file already holds 90 lists; no new list is added"},
      {"* dates schedule --- [open]:\n~ ~ ~ ~ ~ ~ ~ \n- 1 : x \n", "nl: swallowed",
       "> the lists file is not whole: a list is left open or a record cut;"},
  };
  for (const Case& c : cases) {
    write(c.text);
    const std::string out = new_list(c.input);
    EXPECT_TRUE(has(out, c.says)) << c.input << "\n" << out;
    EXPECT_FALSE(has(out, "> new empty list")) << c.input;
    EXPECT_EQ(file(), c.text) << c.input;
  }
  // A name of exactly kCtqListNameSize bytes is taken; one byte more was refused above.
  write("");
  new_list("nl: " + longest);
  EXPECT_EQ(file(), list_text(longest, ""));
}

// The kept list is padded with blanks to exactly kCtqFileMaxBytes and another list follows, so the
// file cannot be read whole. Every edit refuses, none makes a reserve copy, and the filling loop
// returns to the prompt.
TEST_F(CtqEdit, AFileThatCannotBeReadWholeIsNeverWrittenBack) {
  const std::string kept = list_text("kept", "- 1 : x \n");
  const std::string text = kept + std::string(kCtqFileMaxBytes - kept.size(), ' ') + list_text("lost", "");
  write(text);
  EXPECT_TRUE(has(new_list("nl: new"), "> the lists file is larger than 11999998 bytes; it is left as it was"));
  EXPECT_TRUE(has(fill("ad", "03 11 1987 Anna\nb\n"), "is larger than 11999998 bytes"));
  EXPECT_EQ(ended, filling_end::to_prompt);
  EXPECT_TRUE(has(del("del 1: 1"), "is larger than 11999998 bytes"));
  EXPECT_EQ(file(), text);
  EXPECT_FALSE(sb.exists(kFile + "-(bkup)"));

  // A change that would take the file past what is read whole is refused as well.
  const std::string full = kept + std::string(kCtqFileMaxBytes - kept.size() - 10, ' ');
  // Only 10 bytes of room are left, less than a new list or the record line adds, so both edits
  // are refused.
  write(full);
  EXPECT_TRUE(has(new_list("nl: new"), "> the lists file would grow past 11999998 bytes"));
  EXPECT_TRUE(has(fill("ad", "03 11 1987 Anna\nb\n"), "would grow past"));
  EXPECT_EQ(file(), full);
}

// The three texts are cut inside a record, inside the last border line, and inside a second header
// after a whole list.
TEST_F(CtqEdit, AFileWhoseTextIsNotWholeIsNeitherEditedNorCopied) {
  const std::string two = list_text("a", "- 1 : one \n") + list_text("b", "- 2 : two \n- 3 : three \n");
  const std::string cuts[] = {two.substr(0, two.find("three")), two.substr(0, two.rfind("::::") + 2),
                              list_text("a", "") + "\n* dates sch"};
  for (const std::string& text : cuts) {
    write(text);
    // All three edits run before the checks, each on the same unchanged text; each must refuse
    // without making a reserve copy.
    for (const std::string& out : {new_list("nl: new"), fill("ad 1", "03 11 1987 Anna\nb\n"), del("del 1: 1")}) {
      EXPECT_TRUE(has(out, "> the lists file is not whole: a list is left open or a record cut;")) << text << out;
      EXPECT_FALSE(has(out, "backuped")) << text << out;
    }
    EXPECT_EQ(ended, filling_end::to_prompt);
    EXPECT_EQ(file(), text);
    EXPECT_FALSE(sb.exists(kFile + "-(bkup)"));
  }
}

// The filling loop's read goes over the memory of the tables: one that does not go on
// (the file was changed by hand since the tables were loaded, and is not whole, or
// too large) leaves them loaded from the file again, each record as the file holds it.
TEST_F(CtqEdit, AFillingLoopNotEnteredLeavesTheTablesAsTheFileHasThem) {
  // The tables are loaded from one file, then the file is replaced by hand with a cut text or one
  // past kCtqFileMaxBytes. The refused loop must leave the tables equal to a fresh load of the new
  // file.
  const std::string loaded = list_text("first", "- 0101 : loaded \n- 0202 : also loaded \n");
  const std::string whole = list_text("a", "- 1 : one \n") + list_text("b", "- 2 : two \n- 3 : three \n");
  const std::string texts[] = {whole.substr(0, whole.find("three")), whole + std::string(kCtqFileMaxBytes, ' ')};
  for (const std::string& text : texts) {
    write(loaded);
    load_all_lists_from_file(lists, map, &test_c0);
    write(text);
    input_feed("03 11 1987 Anna\nb\n");
    testing::internal::CaptureStdout();
    ended = add_date_to_list_subcmd("ad 1", lists, map, &test_c0);
    // Only ends the capture; the text is not checked here.
    printed();
    ASSERT_EQ(ended, filling_end::to_prompt);
    ctq_lists fresh;
    ctq_position_map fresh_map;
    load_all_lists_from_file(fresh, fresh_map, &test_c0);
    ASSERT_EQ(lists.count(), fresh.count());
    ASSERT_EQ(map.lists.size(), fresh_map.lists.size());
    for (int l = 1; l <= fresh.count(); ++l) {
      EXPECT_EQ(lists.list(l)->name, fresh.list(l)->name);
      EXPECT_EQ(lists.list(l)->records, fresh.list(l)->records);
      // Insertion positions are compared too, since they are where added records go.
      EXPECT_EQ(map.lists[static_cast<size_t>(l - 1)].insertion, fresh_map.lists[static_cast<size_t>(l - 1)].insertion);
    }
    EXPECT_EQ(file(), text);
  }
}

// A file saved with CR LF line ends is edited as LF text; its reserve copy keeps the
// bytes as read, CRs and all.
TEST_F(CtqEdit, AFileWithCrLfLineEndsIsEditedAsTextAndCopiedAsItsBytes) {
  // Turns every "\n" into "\r\n".
  const auto crlf = [](const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
  };
  const std::string lf = list_text("a", "- 1 : one \n- 2 : two \n");
  struct Case {
    const char* what;
    std::function<std::string()> edit;
    std::string left;
  };
  const Case cases[] = {
      {"a record added", [&] { return fill("ad 1", "03 11 1987 Anna\nb\n"); },
       list_text("a", "- 1 : one \n- 2 : two \n- 03.11.1987 : Anna \n")},
      {"a record deleted", [&] { return del("del 1: 1"); }, list_text("a", "- 2 : two \n")},
  };
  for (const Case& c : cases) {
    write(crlf(lf));
    c.edit();
    EXPECT_EQ(file(), c.left) << c.what;
    EXPECT_EQ(sb.read(kFile + "-(bkup)"), crlf(lf)) << c.what;
    // The reserve copy is removed so the next case checks the copy its own edit made.
    std::filesystem::remove(sb.dir / (kFile + "-(bkup)"));
  }
}

// Records go at the end of the current list, before its border, even when other text follows the
// list.
TEST_F(CtqEdit, TheFillingLoopAddsRecordsAtTheEndOfTheCurrentList) {
  write("top\n" + list_text("a", "- 1 : x \n") + list_text("b", "") + "bottom\n");
  // "ad 2" starts on list b, "tl 1" moves to list a, "nl: c" appends list c after "bottom" and
  // moves to it, "tl 7" is refused with three lists, and "b" returns to the prompt.
  const std::string out = fill("ad 2", "03 11 1987 Anna\ntl 1\n1492 voyage\nnl: c\n05 c1\ntl 7\nb\n");
  EXPECT_EQ(ended, filling_end::to_prompt);
  EXPECT_EQ(file(), "top\n" + list_text("a", "- 1 : x \n- 1492 : voyage \n") +
                        list_text("b", "- 03.11.1987 : Anna \n") + "bottom\n" + list_text("c", "- 05 : c1 \n"));
  EXPECT_TRUE(has(out, "> list changed to (1) - 'a'"));
  EXPECT_TRUE(has(out, "> list changed to (3) - 'c'"));
  EXPECT_TRUE(has(out, "'tl' list 3 of 3"));
  EXPECT_TRUE(has(out, "> no list 7 in active file!"));
  EXPECT_TRUE(has(out, "> in active file lists amount is 3"));
  // The reserve copy holds the file as it was before the loop.
  EXPECT_EQ(sb.read(kFile + "-(bkup)"), "top\n" + list_text("a", "- 1 : x \n") + list_text("b", "") + "bottom\n");
}

TEST_F(CtqEdit, TheFillingLoopEndsOnItsBackKeysAndAtTheEndOfInput) {
  write(list_text("a", ""));
  struct Case {
    std::string typed;
    filling_end end;
  };
  const Case cases[] = {{"b\n", filling_end::to_prompt},
                        {"и\n", filling_end::to_prompt},
                        {"bb\n", filling_end::leave_command},
                        {"ИИ\n", filling_end::leave_command},
                        {"03 11 1987 Anna\n", filling_end::leave_command}};
  // "b" and "и" return to the prompt, "bb" and "ИИ" leave the command, and input ending after a
  // record also leaves it once the record is written.
  for (const Case& c : cases) {
    fill("ad", c.typed);
    EXPECT_EQ(ended, c.end) << c.typed;
  }
  // Only the last case added a record, and it is in the file once.
  EXPECT_EQ(file(), list_text("a", "- 03.11.1987 : Anna \n"));
}

TEST_F(CtqEdit, TheFillingLoopIsNotEnteredForAMissingListAndRefusesAFullOne) {
  std::string records;
  // Fills the first list to kCtqMaxRecords records.
  for (int i = 1; i <= kCtqMaxRecords; ++i) records += "- " + std::to_string(1000 + i) + " : n \n";
  const std::string text = list_text("full", records) + list_text("open", "");
  write(text);
  // List 3 does not exist, so the loop is never entered and nothing is asked for.
  std::string out = fill("ad 3", "03 11 1987 Anna\nb\n");
  EXPECT_EQ(ended, filling_end::to_prompt);
  EXPECT_TRUE(has(out, "> no list 3 in active file!"));
  EXPECT_TRUE(has(out, "max amount of lists per file is 90"));
  EXPECT_TRUE(has(out, "> in active file lists amount is 2"));
  EXPECT_FALSE(has(out, "insert record"));
  // With no digits the loop starts on list 1, which is full, so the record is refused.
  out = fill("ad", "03 11 1987 Anna\nb\n");
  EXPECT_TRUE(has(out, "> list 1 already holds 300 records; the record is not added"));
  EXPECT_EQ(file(), text);
}

TEST_F(CtqEdit, DeletionTakesEachNamedRecordOnceAsTheListWas) {
  const std::string text = list_text("a", "- 1 : one \n- 2 : two \n- 3 : three \n- 4 : four \n- 5 : five \n");
  struct Case {
    const char* input;
    std::string left;
  };
  const Case cases[] = {
      {"del 1: 5 4", list_text("a", "- 1 : one \n- 2 : two \n- 3 : three \n")},
      {"del 1: 4 5", list_text("a", "- 1 : one \n- 2 : two \n- 3 : three \n")},
      {"del 1: 4 4", list_text("a", "- 1 : one \n- 2 : two \n- 3 : three \n- 5 : five \n")},
      {"del 1: 2, 1: 2 1", list_text("a", "- 3 : three \n- 4 : four \n- 5 : five \n")},
      {"del 1: 5-1", list_text("a", "")},
      {"del 1", list_text("a", "")},
  };
  // Each deletion leaves a reserve copy equal to the text before it. Numbers are those before the
  // deletion: "5 4" and "4 5" give the same result, "4 4" deletes once, two groups naming list 1
  // take records 2 and 1, "5-1" takes the whole range, and "del 1" alone empties the list.
  for (const Case& c : cases) {
    write(text);
    const std::string out = del(c.input);
    EXPECT_EQ(file(), c.left) << c.input;
    EXPECT_EQ(sb.read(kFile + "-(bkup)"), text) << c.input;
    std::filesystem::remove(sb.dir / (kFile + "-(bkup)"));
  }
  write(text);
  // Deleted records are reported in the order the query names them, 5 before 4.
  const std::string out = del("del 1: 5 4");
  const size_t five = out.find("> entry 5 from list No.1 «a»\n");
  const size_t four = out.find("> entry 4 from list No.1 «a»\n");
  ASSERT_NE(five, std::string::npos) << out;
  EXPECT_LT(five, four);
  EXPECT_TRUE(has(out, "| 5 : five | --- was deleted"));
  EXPECT_TRUE(has(out, "| 4 : four | --- was deleted")) << out;
}

// Any missing record or list cancels the whole deletion; no reserve copy is made.
TEST_F(CtqEdit, ADeletionNamingAMissingRecordOrListDeletesNothing) {
  const std::string text = list_text("a", "- 1 : one \n- 2 : two \n");
  struct Case {
    const char* input;
    const char* says;
  };
  const Case cases[] = {
      {"del 1: 2 3", "> list 1 holds no record 3"},
      {"del 1: 99", "> list 1 holds no record 99"},
      {"del 2: 1", "> no list 2 in active file"},
      {"del 1: 1, 5: 1", "> no list 5 in active file"},
      {"del x", "> nothing to delete"},
  };
  write(text);
  for (const Case& c : cases) {
    const std::string out = del(c.input);
    EXPECT_TRUE(has(out, c.says)) << c.input << "\n" << out;
    EXPECT_FALSE(has(out, "--- was deleted")) << c.input;
    EXPECT_EQ(file(), text) << c.input;
  }
  EXPECT_FALSE(sb.exists(kFile + "-(bkup)"));
}

// After a stop, an edit whose lock another process holds (the cartotheques folder's, or
// the file's own) waits no longer than the stop's deadline, and names what it gives
// up as not written; the file is left as it was.
TEST_F(CtqEdit, AnEditGivenUpAtAStopIsNamedAsNotWritten) {
  // The parent locks the cartotheques folder in one pass and the lists file in the other. A forked
  // child notes a stop, then tries a new list.
  for (const bool folder_held : {true, false}) {
    const std::string text = list_text("Mine", "");
    write(text);
    const std::string held = (sb.dir / (folder_held ? "molk-cartotheques" : kFile)).string();
    const int fd = open(held.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // A flock lock belongs to the open file description, which the child shares after fork.
    ASSERT_EQ(flock(fd, LOCK_EX), 0);  // as another process holds it
    const pid_t pid = fork();
    // The child's edit opens the path anew, so its lock request conflicts with the one held here.
    // end_child reports the check through the exit status.
    if (pid == 0) {
      close(fd);  // the lock stays with the test's descriptor
      platform_catch_stops();
      std::raise(SIGTERM);  // noted: the waits keep to its deadline
      const std::string out = new_list("nl: Yours");
      end_child(has(out, "> a stop waits no longer: not written to cartotheque '") && has(out, "': Yours") &&
                        !has(out, "is added")
                    ? 0
                    : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Closing only after the child has exited keeps the lock held for the whole of its edit.
    close(fd);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << folder_held;
    EXPECT_EQ(file(), text) << folder_held;
  }
}

// Hand-typed text around records must survive edits.
TEST_F(CtqEdit, HandTypedLinesAroundRecordsStayWhole) {
  // A border typed right after a record, a record line indented, a note between records.
  const std::string head = std::string(kCtqHeaderEn) + "a]:\n~ ~ ~ ~ ~ ~ ~ \n";
  // The border typed right after record 2 moves to its own line when a record is added, and the
  // note line stays in place.
  write(head + "  - 1 : one \nnote\n- 2 : two ---- ---- ----\n:::: :::: ::::\n");
  fill("ad", "03 x\nb\n");
  EXPECT_EQ(file(), head + "  - 1 : one \nnote\n- 2 : two \n- 03 : x \n---- ---- ----\n:::: :::: ::::\n");
  // The indented line counts as record 1, so "1 3" deletes it and the record just added.
  del("del 1: 1 3");
  EXPECT_EQ(file(), head + "note\n- 2 : two \n---- ---- ----\n:::: :::: ::::\n");
  // Deleting the only record, which shares its line with the border, keeps the border whole, and
  // the list reads back empty.
  write(head + "- 2 : two ---- ---- ----\n:::: :::: ::::\n");
  del("del 1: 1");
  EXPECT_EQ(file(), head + "---- ---- ----\n:::: :::: ::::\n");
  load_all_lists_from_file(lists, map, &test_c0);
  ASSERT_EQ(lists.count(), 1);
  EXPECT_TRUE(lists.list(1)->records.empty());
}

}  // namespace
