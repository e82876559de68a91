// End-to-end tests of the trines plane: portraits drawn by '55+' with the
// planes set to "3", compared whole as their files hold them. The first run
// writes no dictionary, so no word is found.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

std::string blanks(size_t n) { return std::string(n, ' '); }

// Repeats a whole string, so multi-byte signs such as "—" can be repeated where std::string(n, c)
// takes only a single byte. n = 0 gives an empty string.
std::string repeat(const std::string& s, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

// Formats one integer into a 16-byte buffer, so only short formats fit: fmt("%2d", 5) gives " 5",
// fmt("%-2d", 5) gives "5 ", and fmt("%3d", 1) gives "  1".
std::string fmt(const char* f, int n) {
  char b[16];
  std::snprintf(b, sizeof b, f, n);
  return b;
}

// The plane frame and a view's header and footer on a wide screen.
const std::string kPlaneBottom = " ' " + std::string(82, '-') + " '\n";
// The title is centred with (89 - size) / 2 - 1 blanks, counting bytes. "  simple set, 20 trines
// " has 25 bytes and gets 31 blanks. The frame's lower line is the same line that closes the
// plane.
std::string preheader(const std::string& title) {
  return " . " + std::string(82, '-') + " .\n" + blanks((89 - title.size()) / 2 - 1) + title + "\n" + kPlaneBottom;
}
const std::string kPostfooter = kPlaneBottom + "\n\n\n";
// Centres the title like preheader and underlines it with one "—" per byte of the title. "trinary
// inns, 1st view" has 22 bytes, so it gets 32 blanks and 22 dashes; only ASCII titles are passed
// in.
std::string view_header(const std::string& title) {
  const size_t pad = (89 - title.size()) / 2 - 1;
  return " .- - - " + std::string(72, '\'') + " - - -.\n" + blanks(pad) + title + "\n" + blanks(pad) +
         repeat("—", title.size()) + "\n";
}
// Closes a view opened by view_header, its 72 dots matching the 72 quotes there.
const std::string kViewFooter = " '- - - " + std::string(72, '.') + " - - -'\n";

// One card: its digits as shown and its keys: subjective, then the three objective keys.
struct card {
  // a, b and c are the three digits as drawn, with zero already shown as "ᴪ". keys holds four
  // signs: keys[0] is the subjective key and keys[1] to keys[3] are the objective keys of the
  // card's three rows, so "6258" draws i.6|s.2, i.6|s.5 and i.6|s.8.
  std::string a, b, c;
  std::string keys;
};

// A line of cards with no word rows (names count 0), then the line rule.
std::string card_line(const std::vector<card>& cards) {
  const std::string lead = blanks(7);
  const auto seps = [&](const std::string& text, char sep) {
    std::string s = lead;
    for (size_t q = 0; q < cards.size(); ++q) s += (q ? std::string(1, sep) : "") + text;
    return s + "\n";
  };
  std::string s = "\n" + lead;
  for (size_t q = 0; q < cards.size(); ++q)
    s += std::string(q ? " " : "").append(blanks(7)) + "'" + cards[q].a + "--" + cards[q].b + "--" + cards[q].c + "'" +
         blanks(8);
  s += "\n" + seps("    ---------------     ", '+');
  // One row for each objective key, with each card repeating its subjective key in every row.
  for (size_t k = 1; k <= 3; ++k) {
    s += lead;
    for (size_t q = 0; q < cards.size(); ++q)
      s += std::string(q ? " " : "") + "     .| i." + cards[q].keys[0] + "|s." + cards[q].keys[k] + " |.      ";
    s += "\n";
  }
  s += seps("        '''''''         ", '.') + seps(blanks(24), '|') + seps(" -                    - ", '|') +
       seps(" -                    - ", '|') + seps("         ~ ~ ~          ", '\'');
  return s + " ' " + repeat("- _ ", 20) + "-  '\n";
}

// Cards sharing one force, in the order they are drawn.
struct force_group {
  int force;
  std::vector<card> cards;
};

// Groups are drawn in the order given and numbered from 1. Each header shows the force two wide,
// the card count left-aligned two wide, and the group number.
std::string view_4(const std::vector<force_group>& groups) {
  std::string s = view_header("trinary inns, 4th view") + "\n\n";
  int g = 0;
  for (const force_group& fg : groups) {
    const int count = static_cast<int>(fg.cards.size());
    s += " . " + std::string(38, '-') + " .\n";  // no blanks past the frame
    s += "     *_*_*  trines with quantity : `" + fmt("%2d", fg.force) + "          | amount : " + fmt("%-2d", count) +
         "       | group : " + std::to_string(++g) + ". \n";
    s += " ' " + std::string(82, '-') + " .\n";
    // Cards go three to a line, so a group of four, such as force 11, gives a line of three and
    // then a line of one.
    for (size_t at = 0; at < fg.cards.size(); at += 3)
      s += card_line(std::vector<card>(fg.cards.begin() + static_cast<long>(at),
                                       fg.cards.begin() + static_cast<long>(std::min(at + 3, fg.cards.size()))));
    s += " ' " + std::string(82, '_') + " '\n" + blanks(12) + std::string(66, '-') + blanks(9) + "\n\n\n\n";
  }
  return s + kViewFooter;
}

// Views 1 to 3 of the manual set "012" with no dictionary words; zero is the
// text drawn for the digit 0, zi_word the word of the zero inn in view 2.
std::string views_1_to_3_of_012(const std::string& zero, const std::string& zi_word) {
  const std::string z = zero;
  const std::string pre = preheader("     manual set    ");
  const std::string ind = blanks(19);
  const std::string dashes = "- - - - - - - - - - - - - - - - - - - - - - - -\n";
  // View 1 of "012" has a single row, with keys i.3|s.4 and force 8.
  std::string v1 = view_header("trinary inns, 1st view") + "\n" + ind + " row   keys        trine    quantity  \n" + ind +
                   dashes + ind + "  1. (i.3|s.4) :| " + z + "--1--2 |`8  - ''\n" + ind + dashes + ind +
                   " row   keys        trine    quantity\n\n" + kViewFooter;
  // Pads zi_word to 20 bytes so that the trine column after it stays where the program puts it.
  const size_t zi_pad = 20 - zi_word.size();
  std::string v2 = view_header("trinary inns, 2nd view") + "\n" +
                   "\n  1. \\\\ ------------------------  |  amount `8\n"
                   "      .                    .--------------------' \n"
                   "    ' " + z + " '... ... ...    ,,, \n" +
                   "     ' ': 1 ,   ,   :  (0|0)-" + zi_word + blanks(zi_pad) + "\\ " + z + "-2-1 :: (i.3|s.5) ''\n" +
                   "        : 2 ,   ,   :  (1|1)-" + blanks(20) + " * " + z + "-1-2 :: (i.3|s.4) ''\n" +
                   "        :   ,   ,   :  (2|2)-" + blanks(20) + "  \\ 1-" + z + "-2 :: (i.3|s.3) ''\n" +
                   "         ... ... ...    –––                          - - - - - - - - - - - - - - - - - \n\n\n" +
                   kViewFooter;
  // The six orderings of the trine's digits, with zero as drawn; view 3 lists them and then pairs
  // them below.
  const std::string t[6] = {z + "12", z + "21", "1" + z + "2", "12" + z, "2" + z + "1", "21" + z};
  std::string v3 = view_header("trinary inns, 3rd view") + "\n\n    1. trine  [" + t[0] + "]-" + t[1] + "-" + t[2] + "-" +
                   t[3] + "-" + t[4] + "-" + t[5] + " : – instant '3'   |  amount `8\n" +
                   "   .--------   .    .   .   .   .   .                 .------------'\n"
                   "  '            |    |   |   |   |   |\n"
                   "       stant '4'  '5' '3' '5' '3' '4'\n  \n"
                   "      -  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -\n\n" +
                   "    : " + t[0] + " | " + t[5] + " -> (i.3|s.4) ->  \n\n" +
                   "    : " + t[1] + " | " + t[3] + " -> (i.3|s.5) ->  \n\n" +
                   "    : " + t[2] + " | " + t[4] + " -> (i.3|s.3) ->  \n\n" +
                   "      ' ' ' ' ' ' ' ' ' ' ' ' '  --------------------- --------------------------'\n\n" + "\n" +
                   kViewFooter;
  return pre + v1 + kPostfooter + pre + v2 + kPostfooter + pre + v3 + kPostfooter;
}

TEST(PortraitTrines, TrineZeroOneTwoShowsTheZiSignInViewsOneToThreeWhenZiIsOn) {
  struct Case {
    const char* options;
    const char* zero;
  } cases[] = {
      {"", "ᴪ"},      // zi is on by default
      {"zi\n", "0"},  // switched off
  };
  // Each case gets a fresh folder, so the zi switch of one case does not carry over to the next.
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    // Sets the manual trine set to "012", applies the case's option, then draws views 1 to 3 with
    // the planes set to 3.
    const run_result r = pf.run(kEnglishFirstRun + "11\ntrn\n> 012\n" + c.options +
                                "0\n55+\nppl\n3\npsd\n> tr-1 tr-2 tr-3\nb\n05.03.1990 anna\nb\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    // The whole file is compared, so any change of spacing or order in these views fails here.
    EXPECT_EQ(pf.read("molk-time-portraits/05-03-1990-anna.txt"), views_1_to_3_of_012(c.zero, ""));
  }
}

// The words of every list of view 3, in file order: what follows "->  " up to the blank line.
std::vector<std::vector<std::string>> view_3_lists(const std::string& file) {
  std::vector<std::vector<std::string>> lists;
  // Each search starts one byte past the last match, so every "->  " is taken in file order.
  for (size_t at = file.find("->  "); at != std::string::npos; at = file.find("->  ", at + 1)) {
    const size_t from = at + 4;
    // A list runs to the next blank line; when there is none, substr takes the rest of the file.
    const std::string text = file.substr(from, file.find("\n\n", from) - from);
    std::vector<std::string> words;
    size_t p = 0;
    // Splits on blanks and newlines. Once no separator follows, p becomes npos and the next search
    // ends the loop.
    while ((p = text.find_first_not_of(" \n", p)) != std::string::npos) {
      const size_t end = text.find_first_of(" \n", p);
      words.push_back(text.substr(p, end - p));
      p = end;
    }
    lists.push_back(words);
  }
  return lists;
}

TEST(PortraitTrines, ViewThreeShowsOneWordMoreThanTheNamesCount) {
  // The first run writes the English nouns as the portrait dictionary.
  const std::string with_words = "2\ntk 3\n+\nb\n";
  const std::string draw = "55+\nppl\n3\npsd\n> tr-3\nb\n05.03.1990 anna\nb\n0\n";
  program_folder none(MOLK_PLAIN_EXE), five(MOLK_PLAIN_EXE);
  // The folder named none enters 0 under nsd before drawing; the other folder keeps the default of
  // 5.
  ASSERT_EQ(none.run(with_words + "11\nnsd\n0\n0\n" + draw).exit_code, 0);
  ASSERT_EQ(five.run(with_words + draw).exit_code, 0);  // 5 by default
  const auto one = view_3_lists(none.read("molk-time-portraits/05-03-1990-anna.txt"));
  const auto six = view_3_lists(five.read("molk-time-portraits/05-03-1990-anna.txt"));
  ASSERT_EQ(one.size(), 60u);  // three lists of each of the 20 simple trines
  ASSERT_EQ(six.size(), one.size());
  size_t full = 0;
  for (size_t i = 0; i < one.size(); ++i) {
    // With a count of 0, each list holds one word. That same word must open the list drawn with
    // the default count, which holds at most six words.
    ASSERT_EQ(one[i].size(), 1u) << i;
    ASSERT_FALSE(six[i].empty()) << i;
    EXPECT_LE(six[i].size(), 6u) << i;
    EXPECT_EQ(one[i][0], six[i][0]) << i;
    if (six[i].size() == 6) ++full;
  }
  // At least one list must reach the full six words, so the default count has an effect.
  EXPECT_GT(full, 0u);
}

// A trine of the simple set of "05.03.1990 anna": digits, subjective key, first objective key, force.
struct trine_row {
  const char* digits;
  char s, o;
  int force;
};

std::string view_1(const std::vector<trine_row>& rows) {
  const std::string ind = blanks(19);
  const std::string dashes = "- - - - - - - - - - - - - - - - - - - - - - - -\n";
  std::string v = view_header("trinary inns, 1st view") + "\n" + ind + " row   keys        trine    quantity  \n" + ind + dashes;
  int n = 0;
  for (const trine_row& r : rows) {
    std::string d[3];
    for (int k = 0; k < 3; ++k) d[k] = r.digits[k] == '0' ? "ᴪ" : std::string(1, r.digits[k]);
    // For {"147", '3', '7', 11}, the row reads "  1. (i.3|s.7) :| 1--4--7 |`11 - ''" after 19
    // blanks.
    v += ind + fmt("%3d", ++n) + ". (i." + r.s + "|s." + r.o + ") :| " + d[0] + "--" + d[1] + "--" + d[2] + " |`" +
         fmt("%-2d", r.force) + " - ''\n";
  }
  return v + ind + dashes + ind + " row   keys        trine    quantity\n\n" + kViewFooter;
}

TEST(PortraitTrines, SortedSideFollowsThePlainOneAndOrdersByGrowingForce) {
  program_folder pf(MOLK_PLAIN_EXE);
  // "tr-1s" holds "tr-1": the plain view is drawn first.
  ASSERT_EQ(pf.run(kEnglishFirstRun + "55+\nppl\n3\npsd\n> tr-1s\nb\n05.03.1990 anna\nb\n0\n").exit_code, 0);
  const std::vector<trine_row> simple = {
      {"147", '3', '7', 11}, {"258", '6', '2', 5},  {"369", '9', '6', 17}, {"357", '6', '2', 11}, {"123", '6', '8', 8},
      {"456", '6', '2', 11}, {"789", '6', '5', 14}, {"159", '6', '2', 18}, {"234", '9', '3', 5},  {"345", '3', '7', 9},
      {"678", '3', '1', 10}, {"579", '3', '1', 17}, {"135", '9', '3', 12}, {"246", '3', '7', 7},  {"468", '9', '6', 8},
      {"567", '9', '6', 13}, {"012", '3', '4', 8},  {"024", '6', '8', 5},  {"036", '9', '3', 11}, {"048", '3', '7', 6},
  };
  // 258, the first of force 5, changes place with 147; equal forces then keep their order.
  std::vector<trine_row> sorted;
  // Taken in this order, the forces run 5 5 5 6 7 8 8 8 9 10 11 11 11 11 12 13 14 17 17 18.
  for (int i : {1, 8, 17, 19, 13, 4, 14, 16, 9, 10, 0, 3, 5, 18, 12, 15, 6, 2, 11, 7}) sorted.push_back(simple[i]);
  const std::string pre = preheader("  simple set, 20 trines  ");
  EXPECT_EQ(pf.read("molk-time-portraits/05-03-1990-anna.txt"),
            pre + view_1(simple) + kPostfooter + pre + blanks(29) + " sorted by intensity growth \n" + view_1(sorted) +
                kPostfooter);
}

TEST(PortraitTrines, ViewFourGroupsTheSimpleTrinesOfAnnaByForce) {
  program_folder pf(MOLK_EXE);  // the coloured build: the file holds no escape
  const run_result r = pf.run(kEnglishFirstRun + "11\nnsd\n0\n0\n55+\nppl\n3\npsd\n> tr-4\nb\n05.03.1990 anna\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  // Inn totals of 05031990: 0:3 1:5 2:0 3:3 4:2 5:4 6:5 7:4 8:1 9:9; a trine's force is the sum of its three.
  const std::vector<force_group> groups = {
      {5, {{"2", "5", "8", "6258"}, {"2", "3", "4", "9342"}, {"ᴪ", "2", "4", "6816"}}},
      {6, {{"ᴪ", "4", "8", "3723"}}},
      {7, {{"2", "4", "6", "3795"}}},
      {8, {{"1", "2", "3", "6897"}, {"4", "6", "8", "9684"}, {"ᴪ", "1", "2", "3453"}}},
      {9, {{"3", "4", "5", "3786"}}},
      {10, {{"6", "7", "8", "3129"}}},
      {11, {{"1", "4", "7", "3714"}, {"3", "5", "7", "6249"}, {"4", "5", "6", "6231"}, {"ᴪ", "3", "6", "9369"}}},
      {12, {{"1", "3", "5", "9351"}}},
      {13, {{"5", "6", "7", "9675"}}},
      {14, {{"7", "8", "9", "6564"}}},
      {17, {{"3", "6", "9", "9693"}, {"5", "7", "9", "3138"}}},
      {18, {{"1", "5", "9", "6267"}}},
  };
  // A trine's force is the sum of its digits' totals: 1-4-7 gives 5 + 2 + 4 = 11, and 2-5-8 gives
  // 0 + 4 + 1 = 5, matching the groups above.
  const std::string file = pf.read("molk-time-portraits/05-03-1990-anna.txt");
  EXPECT_EQ(file, preheader("  simple set, 20 trines  ") + view_4(groups) + kPostfooter);
  // Checks the seventh group's header as literal text rather than through fmt, so the check holds
  // even if the helpers and the program were to change together.
  EXPECT_NE(file.find("     *_*_*  trines with quantity : `11          | amount : 4        | group : 7. \n"),
            std::string::npos);
}

}  // namespace
