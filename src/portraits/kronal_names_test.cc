/*
 * Checks how kronal names are read from text and from a file. The in-memory tests build texts of
 * numbered markers and check which slots parse_kronal_names_text fills and whether it returns 1.
 * The fixture tests write a file into a sandbox's setups folder and go through
 * load_kronal_names_file and parse_kronal_names, capturing what they print. Together they pin down
 * marker order, the byte limit of a slot, the size limit of the file and its cut at a line end,
 * the notices for unreadable files, and the modes that read no file.
 */
#include "portraits/kronal_names.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "numerology/calendaric_name.h"
#include "portraits/cipher_fill.h"
#include "portraits/planes/krone.h"
#include "portraits/portrait_record.h"
#include "portraits/portrait_test_util.h"
#include "base/colors.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/embedded.h"
#include "base/output.h"
#include "base/config_test_util.h"

namespace {

// Builds the opening of one name; for example, marker(5) gives "[05]---'". The name runs from
// after that quote to the next quote, which names_text supplies.
std::string marker(int n) {
  char m[16];
  std::snprintf(m, sizeof m, "[%02d]---'", n);
  return m;
}

// A names text: free text, then each node's marker and name in the given order.
std::string names_text(const std::vector<int>& order, std::string (*name_of)(int)) {
  // The first line has digits in parentheses but no [NN]---' marker, so the parser has to pass
  // over it. Each later line closes its name with a quote: node 3 gives "label : [03]---'name 3'
  // ".
  std::string t = "free text: title, triangle (1)--(2)\n";
  for (int n : order) t += "label : " + marker(n) + name_of(n) + "' \n";
  return t;
}

// Repeats a sign n times, so n two-byte signs such as ж take 2n bytes.
std::string times(const std::string& sign, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += sign;
  return s;
}

std::string node_name(int n) { return "name " + std::to_string(n); }

// Node numbers 1 to kKronalNodes in rising order, the order in which the parser looks for its
// markers.
std::vector<int> nodes_in_order() {
  std::vector<int> v;
  for (int n = 1; n <= kKronalNodes; ++n) v.push_back(n);
  return v;
}

TEST(KronalNames, ParserMarkerRules) {
  std::vector<int> swapped = nodes_in_order();
  std::swap(swapped[1], swapped[2]);  // 01, 03, 02, 04 ...
  const std::string in_order = names_text(nodes_in_order(), node_name);
  struct Case {
    const char* what;
    std::string text;
    int result;
    std::vector<std::pair<int, std::string>> slots;  // slot and its expected name
  } cases[] = {
      {"the sample",
       std::string(embedded_file("molk_kronal_names_sample")),
       1,
       {{0, ""},
        {1, "потвор времени мышления"},
        {8, "потвор времени в распорядке действительности"},
        {21, "потвор включения обстоятельств в действия"},
        {36, "потвор"},
        {37, ""}}},
      {"markers in order", in_order, 1, {{1, "name 1"}, {17, "name 17"}, {36, "name 36"}}},
      {"02 and 03 swapped", names_text(swapped, node_name), 0, {{1, "name 1"}, {2, "name 2"}, {3, ""}, {4, ""}}},
      {"an empty name",
       names_text(nodes_in_order(), [](int n) { return n == 5 ? std::string() : node_name(n); }),
       1,
       {{4, "name 4"}, {5, ""}, {6, "name 6"}}},
      {"a name over two lines",
       names_text(nodes_in_order(), [](int n) { return n == 9 ? std::string("two\nlines") : node_name(n); }),
       1,
       {{9, "two\nlines"}}},
      {"markers 00 and 37 ignored",
       marker(0) + "zero'\n" + in_order + marker(37) + "extra'\n",
       1,
       {{0, ""}, {1, "name 1"}, {36, "name 36"}, {37, ""}}},
      {"the last name never closes", in_order.substr(0, in_order.rfind('\'')), 0, {{35, "name 35"}, {36, ""}}},
      {"no text", "", 0, {{1, ""}}},
  };
  // Each case parses into fresh names. Each marker is looked for after the name before it, so in
  // the swapped text 02 is still found but 03, which stood before it, is not. When a marker or a
  // closing quote is not found, the call returns 0, keeps the names found so far and leaves the
  // rest empty. Markers 00 and 37 fill nothing, an empty name stays empty, and a line break stays
  // inside its name.
  for (const Case& c : cases) {
    kronal_names names;
    EXPECT_EQ(parse_kronal_names_text(c.text, names), c.result) << c.what;
    for (const auto& [slot, name] : c.slots) EXPECT_EQ(names.slot[slot], name) << c.what << ", slot " << slot;
  }
}

TEST(KronalNames, LongNamesAreCutToTheirSlotAtASignBoundary) {
  struct Case {
    std::string name;
    std::string kept;
  } cases[] = {
      {std::string(500, 'a'), std::string(383, 'a')},
      {times("ж", 200), times("ж", 191)},  // 382 bytes: the 192nd sign would split
  };
  // names_text takes a plain function pointer, and a lambda that captured c.name would not convert
  // to one. So node 3 gets "@" and the long name is put in its place afterwards.
  for (const Case& c : cases) {
    kronal_names names;
    const std::string text =
        names_text(nodes_in_order(), [](int n) { return n == 3 ? std::string("@") : node_name(n); });
    std::string with_long = text;
    with_long.replace(with_long.find("@"), 1, c.name);
    // 500 a's keep 383 bytes, so a slot holds at most 383 bytes. 200 ж (400 bytes) keep 191 signs,
    // because the 192nd would need bytes 383 and 384.
    EXPECT_EQ(parse_kronal_names_text(with_long, names), 1);
    EXPECT_EQ(names.slot[3], c.kept);
    // The cut must stay inside slot 3, so the next marker and its name still parse.
    EXPECT_EQ(names.slot[4], "name 4");
  }
}

TEST(KronalNames, NodeNumbersFollowTheTriangle) {
  const int expected[][3] = {{0, 0, 1},  {0, 7, 8},  {1, 0, 9},  {1, 6, 15}, {2, 0, 16},
                             {3, 4, 26}, {4, 0, 27}, {5, 2, 33}, {6, 1, 35}, {7, 0, 36}};
  // Each row is layer, cell, node. Layer L holds 8 - L cells, numbered on from the layer before,
  // so layer 3 cell 4 is 1 + (8 + 7 + 6) + 4 = 26.
  for (const auto& e : expected) EXPECT_EQ(kronal_node_number(e[0], e[1]), e[2]) << e[0] << "," << e[1];
}

// The kronal names file in the setups folder of a sandbox, English mode.
class KronalNamesFile : public ::testing::Test {
 protected:
  // Points the config at the folder and file name that write uses, so from-file mode reads what
  // each test wrote.
  void SetUp() override {
    test_c0.menu_lang_flag = 1;
    set_field(test_c0.setups_folder, "molk-setups");
    set_field(test_c0.filename_kronal_names, "molk-kronal-names");
  }
  void write(const std::string& text) { sb.write("molk-setups/molk-kronal-names", text); }
  // Parses the file; said gets what was printed.
  int parse_file(kronal_names& names, std::string& said) {
    // The loader and the parser report by printing, so stdout is captured around the call.
    testing::internal::CaptureStdout();
    const int r = parse_kronal_names("from-file", names, test_c0);
    said = testing::internal::GetCapturedStdout();
    return r;
  }
  config_sandbox sb;
};

// The sample followed by its commentary. The startup test needs this to load whole, though it is
// longer than 4095 bytes.
std::string as_written_at_startup() {
  return std::string(embedded_file("molk_kronal_names_sample")) +
         std::string(embedded_file("molk_kronal_names_sample__commentary"));
}

TEST_F(KronalNamesFile, TheStartUpFileLoadsWholeWithoutANotice) {
  const std::string file = as_written_at_startup();
  ASSERT_GT(file.size(), 4095u);  // too large for the dictionary loader's limit
  write(file);
  std::string text;
  testing::internal::CaptureStdout();
  // With the file under kKronalNamesFileLimit, the loader reads all of it into text and prints
  // nothing.
  EXPECT_TRUE(load_kronal_names_file(&test_c0, sb.dir.string() + "/molk-setups/molk-kronal-names", text));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(text, file);
  kronal_names names;
  std::string said;
  EXPECT_EQ(parse_file(names, said), 1);
  EXPECT_EQ(said, "");
  EXPECT_EQ(names.slot[36], "потвор");
}

TEST_F(KronalNamesFile, ALargerFileIsCutAtALineEndWithANotice) {
  std::string lines;
  while (lines.size() < kKronalNamesFileLimit) lines += "a line of commentary that holds no marker\n";
  // The padding alone reaches kKronalNamesFileLimit, so both files are cut. Placed after the
  // sample, the padding loses only commentary lines and every marker survives. Placed before it,
  // the padding pushes every marker past the cut and the parse returns 0.
  struct Case {
    std::string file;
    int result;
  } cases[] = {
      {as_written_at_startup() + lines, 1},                                 // every marker within the limit
      {lines + std::string(embedded_file("molk_kronal_names_sample")), 0},  // every marker past it
  };
  for (const Case& c : cases) {
    write(c.file);
    std::string text;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(load_kronal_names_file(&test_c0, sb.dir.string() + "/molk-setups/molk-kronal-names", text));
    const std::string said = testing::internal::GetCapturedStdout();
    // In both cases the notice appears, and text is a prefix of the file that is no longer than
    // the limit and ends on a newline, so no line is split.
    EXPECT_NE(said.find("the file with kronal names is too large"), std::string::npos) << said;
    EXPECT_LE(text.size(), kKronalNamesFileLimit);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(c.file.compare(0, text.size(), text), 0);
    kronal_names names;
    std::string parse_said;
    EXPECT_EQ(parse_file(names, parse_said), c.result);
  }
}

TEST_F(KronalNamesFile, UnreadableFilesGiveTheLoadersNoticeAndNoNames) {
  struct Case {
    const char* what;
    const char* file_name;
    const char* content;  // null: no file
    const char* notice;
  } cases[] = {
      {"missing", "molk-kronal-names", nullptr, "> dict upload error: no file or no rights to read it."},
      {"empty", "molk-kronal-names", "", "> the dictionary is empty."},
      {"a name leading out of the folder", "../molk-kronal-names", nullptr, "> dict upload error"},
      {"no markers", "molk-kronal-names", "just some text\n", ""},
  };
  for (const Case& c : cases) {
    // Each case sets its own file name and removes the file the case before wrote, so the missing
    // case finds no file. The name with a leading .. must give the loader's upload error.
    set_field(test_c0.filename_kronal_names, c.file_name);
    std::filesystem::remove(sb.dir / "molk-setups" / "molk-kronal-names");
    if (c.content) write(c.content);
    kronal_names names;
    std::string said;
    // Any failure to get text ends in 0 and the parser's control-chains notice, together with the
    // loader's notice for that failure.
    EXPECT_EQ(parse_file(names, said), 0) << c.what;
    EXPECT_NE(plain(said).find(c.notice), std::string::npos) << c.what << ": " << said;
    EXPECT_NE(plain(said).find("> file with kronal names does not contain control chains"), std::string::npos)
        << c.what;
  }
}

TEST_F(KronalNamesFile, OtherModesReadNoText) {
  // The file is written, yet from-elsewhere returns 0 with the control-chains notice, while
  // from-constant returns 1 and prints nothing.
  write(as_written_at_startup());
  kronal_names names;
  testing::internal::CaptureStdout();
  EXPECT_EQ(parse_kronal_names("from-elsewhere", names, test_c0), 0);
  EXPECT_NE(plain(testing::internal::GetCapturedStdout()).find("does not contain control chains"), std::string::npos);
  testing::internal::CaptureStdout();
  EXPECT_EQ(parse_kronal_names("from-constant", names, test_c0), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
