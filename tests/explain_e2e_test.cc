// The explanatory commands through the real executable.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "base/colors.h"
#include "e2e_util.h"

namespace {

size_t count(const std::string& text, const std::string& needle) {
  size_t n = 0;
  for (size_t p = text.find(needle); p != std::string::npos; p = text.find(needle, p + 1)) ++n;
  return n;
}

TEST(ExplainE2E, NumericRangeAndRay) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run("2\nb\n21\n495-4995\n9223372036854775802+\nb\n0\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(count(r.out, " --  "), 4501u + 6u);
  EXPECT_NE(r.out.find("9223372036854775807  --  "), std::string::npos);
}

TEST(ExplainE2E, NumbersComeInGroupsOfNineRows) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run("2\nb\n21\n1-18\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  // The rows between the two rules of the range, split where a blank line stands.
  const std::string rule = "- - - - - - - - - - - - - - - - - - - -\n";
  const size_t first = r.out.find("  --  i.");
  ASSERT_NE(first, std::string::npos) << r.out;
  const size_t from = r.out.rfind(rule, first);
  ASSERT_NE(from, std::string::npos) << r.out;
  const size_t to = r.out.find(rule, first);
  ASSERT_NE(to, std::string::npos) << r.out;
  std::vector<std::vector<std::string>> groups(1);
  std::istringstream rows(r.out.substr(from + rule.size(), to - from - rule.size()));
  for (std::string line; std::getline(rows, line);) {
    if (line.find(" --  ") != std::string::npos) {
      groups.back().push_back(line);
    } else if (!groups.back().empty()) {
      groups.emplace_back();
    }
  }
  if (groups.back().empty()) groups.pop_back();
  ASSERT_EQ(groups.size(), 2u) << r.out.substr(from, to - from);
  int n = 0;
  for (const auto& g : groups) {
    EXPECT_EQ(g.size(), 9u);
    for (const std::string& row : g) EXPECT_EQ(std::atoi(row.c_str()), ++n) << row;  // 1..9, then 10..18
  }
  EXPECT_EQ(n, 18);
}

// The six signs of a number, worked out here from their definitions: the
// objective sign is the apex of the pyramid of pair reductions, the subjective
// one that of the digit sum's digits, the false one the digital root; the krone
// takes the whole pyramid (its sum, and one sign per row of two or more digits).
struct reference_signs {
  std::string subj, obj, fals, k_subj, k_obj, k_fals;
  explicit reference_signs(const std::string& d) {
    subj = apex(std::to_string(sum(d)));
    obj = apex(d);
    fals = root(d);
    int krone_sum = 0;
    std::string row_signs;
    for (std::string row = d; !row.empty(); row = next_row(row)) {
      krone_sum += sum(row);
      if (row.size() >= 2) row_signs += apex(std::to_string(sum(row)));
    }
    k_subj = apex(std::to_string(krone_sum));
    k_obj = apex(row_signs);  // nothing for a number of one digit
    k_fals = root(std::to_string(krone_sum));
  }
  static int sum(const std::string& d) {
    int s = 0;
    for (char c : d) s += c - '0';
    return s;
  }
  static std::string next_row(const std::string& row) {
    std::string next;
    for (size_t i = 0; i + 1 < row.size(); ++i) {
      const int s = (row[i] - '0') + (row[i + 1] - '0');
      next += static_cast<char>('0' + s / 10 + s % 10);
    }
    return next;
  }
  static std::string apex(std::string row) {
    while (row.size() > 1) row = next_row(row);
    return row;
  }
  static std::string root(const std::string& d) {
    int s = sum(d);
    while (s > 9) s = sum(std::to_string(s));
    return std::to_string(s);
  }
};

// The rows of '21' in their colours: the subjective and objective signs yellow and
// bold blue, both bold green when they are equal; the false sign and the krone's
// false sign blue, red when they differ from their subjective sign.
TEST(ExplainE2E, NumericRowsColourTheirSigns) {
  struct Case {
    const char* n;
    const char* signs;  // subjective, objective, false; the krone's three ('-' for none)
    const char *c_subj, *c_obj, *c_fals, *c_kfals;
  } cases[] = {
      {"7", "777 7-7", C_BOLD_GREEN, C_BOLD_GREEN, C_BLUE, C_BLUE},
      {"110", "232 858", C_YELLOW, C_BOLD_BLUE, C_BLUE, C_BLUE},
      {"18189", "989 625", C_YELLOW, C_BOLD_BLUE, C_BLUE, C_RED},
      {"49999", "444 352", C_BOLD_GREEN, C_BOLD_GREEN, C_BLUE, C_RED},
      {"8999999999999", "988 555", C_YELLOW, C_BOLD_BLUE, C_RED, C_BLUE},
      {"9899999999999", "968 699", C_YELLOW, C_BOLD_BLUE, C_RED, C_RED},
      {"485972359969776793", "887 929", C_BOLD_GREEN, C_BOLD_GREEN, C_RED, C_BLUE},
      {"46499889249549896", "665 125", C_BOLD_GREEN, C_BOLD_GREEN, C_RED, C_RED},
      {"9223372036854775807", "747 627", C_YELLOW, C_BOLD_BLUE, C_BLUE, C_RED},
  };
  for (const Case& c : cases) {  // the table against the definitions
    const reference_signs r(c.n);
    const std::string k_obj = r.k_obj.empty() ? "-" : r.k_obj;
    EXPECT_EQ(r.subj + r.obj + r.fals + " " + r.k_subj + k_obj + r.k_fals, c.signs) << c.n;
  }
  struct Language {
    std::string first_run, k1, k2;
  } languages[] = {{"2\nb\n", "i", "s"}, {"1\nb\n", "я", "в"}};
  for (const char* exe : {MOLK_EXE, MOLK_PLAIN_EXE}) {
    for (const Language& l : languages) {
      std::string input = l.first_run + "21\n";
      for (const Case& c : cases) input += std::string(c.n) + "\n";
      program_folder pf(exe);
      const run_result r = pf.run(input + "b\n0\n");
      ASSERT_EQ(r.exit_code, 0) << r.out;
      for (const Case& c : cases) {
        const std::string s = c.signs;
        auto sign = [&s](size_t i) { return s[i] == '-' ? std::string() : s.substr(i, 1); };
        char number[32];
        std::snprintf(number, sizeof number, "%8s", c.n);
        std::string row = C_GREEN "    " + std::string(number) + " " C_MAGENTA " --  " C_BLUE + l.k1 + "." +
                          c.c_subj + sign(0) + C_BLUE "|" + l.k2 + "." + c.c_obj + sign(1) + C_BLUE "  /" C_RED "-." +
                          c.c_fals + sign(2) + "   " C_MAGENTA "|| " C_BLUE "_." C_MAGENTA + sign(4) +
                          C_BLUE "|_." C_CYAN + sign(5) + "  /" C_RED "-." + c.c_kfals + sign(6) + " \n";
        if (exe == std::string(MOLK_PLAIN_EXE)) row = without_escapes(row);
        EXPECT_EQ(count_of(r.out, row), 1u) << exe << " " << l.k1 << " " << c.n << "\n" << row;
      }
    }
  }
}

TEST(ExplainE2E, AlphabeticRangeAndRefusal) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run("1\nb\n22\nа-я\nв-а\nb\n0\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(count(r.out, "th seq. "), 33u);
  EXPECT_NE(r.out.find("конечное буквосочетание меньше начального"), std::string::npos);
}

TEST(ExplainE2E, CalendaricYearsAndEndOfInput) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run("2\nb\n23\n2020--2030\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(count(r.out, "th year. "), 11u);
}

TEST(ExplainE2E, CloseLookOfTheWholeHotDate) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run("2\nb\n11\nmeta\n30:12/21.03.1990 Ivan\n0\n33\nm0\nm9\nm3\nb\n0\n");
  EXPECT_EQ(r.exit_code, 0);
  // "m0" and "m9" take every digit of the hot date; "m3" its day, month and year.
  EXPECT_EQ(count(r.out, "3 0 1 2 2 1 0 3 1 9 9 0  ————: instance"), 2u);
  EXPECT_EQ(count(r.out, " 2 1 0 3 1 9 9 0  ————: instance"), 3u);
}

TEST(ExplainE2E, EighthPartUnderNameTypeSevenWalksTheMilliseconds) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run("2\nb\n23\nord3\n2020.01.01.01.01.01.5.9--2020.01.01.01.01.01.6.9\nb\n0\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(count(r.out, "th millisecunda. "), 2u);
  EXPECT_EQ(count(r.out, "th quarta. "), 0u);
  EXPECT_NE(r.out.find("1th millisecunda. '202001010101015' || 2020.01.01-01:01:01.5  --"), std::string::npos);
  EXPECT_NE(r.out.find("2th millisecunda. '202001010101016' || 2020.01.01-01:01:01.6  --"), std::string::npos);
}

TEST(ExplainE2E, AlphabeticOnlyNameReportsATrimmedWordOnce) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run("2\nb\n22\nal12\n" + std::string(70, 'a') + "\nb\n0\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(count(r.out, "was trimmed"), 1u);
  EXPECT_EQ(count(r.out, "th seq. '" + std::string(63, '1') + "'  ||  " + std::string(63, 'a') + "  --"), 1u);
}

// Walks of '22' that a bound keeps short or lets run on without end: a ray's last
// word keeps all but the last 11 signs of the first and ends in 11 last letters,
// so a ray from fewer than 11 signs runs on into longer words; a row from a letter
// is walked to a last word of up to 18 signs (far more rows than anyone waits
// for) and refused past that. An endless walk is seen starting and then stopped.
TEST(ExplainE2E, AlphabeticRaysAndRowsFromALetterAroundTheirSignBounds) {
  const std::string ya = "я";
  auto times = [](const std::string& sign, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += sign;
    return s;
  };
  const char* const kTooLarge = "конечное слово слишком большое для ряда от буквы";
  struct Case {
    std::string line;
    std::vector<std::string> words;  // the first rows, in order
    bool ends;                       // the walk ends after them
    const char* notice;              // or no refusal
  } cases[] = {
      {times(ya, 9) + "ю+", {times(ya, 9) + "ю", times(ya, 10), times("а", 11), times("а", 10) + "б"}, false, nullptr},
      {times(ya, 10) + "ю+", {times(ya, 10) + "ю", times(ya, 11)}, true, nullptr},
      {"б" + times(ya, 10) + "ю+", {"б" + times(ya, 10) + "ю", "б" + times(ya, 11)}, true, nullptr},
      {times("а", 17) + ".", {"а", "б", "я", "аа", "аб"}, false, nullptr},
      {times("а", 18) + ".", {"а", "б", "я", "аа", "аб"}, false, nullptr},
      {times("а", 19) + ".", {}, true, kTooLarge},
  };
  const std::string rule = "  " + std::string(40, '~') + "\n\n";
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    live_instance run(pf, live_instance::console::pipes);
    run.type("1\nb\n22\n" + c.line + "\n");
    if (c.notice) {
      ASSERT_TRUE(run.wait_for(c.notice, 20)) << c.line << "\n" << run.out();
      run.type("b\n0\n");
      EXPECT_EQ(run.wait_end(), 0) << c.line;
      EXPECT_EQ(count(run.out(), "th seq. "), 0u) << c.line;
      continue;
    }
    ASSERT_TRUE(run.wait_for(rule, 20)) << c.line << "\n" << run.out();
    for (const std::string& word : c.words)
      ASSERT_TRUE(run.wait_for("'  ||  " + word + "  --  ", 20)) << c.line << ": " << word << "\n" << run.out();
    if (c.ends) {
      ASSERT_TRUE(run.wait_for(rule, 20)) << c.line << "\n" << run.out();
      EXPECT_EQ(count(run.out(), "th seq. "), c.words.size()) << c.line << "\n" << run.out();
      run.type("b\n0\n");
      EXPECT_EQ(run.wait_end(), 0) << c.line;
    }
    EXPECT_EQ(run.out().find(kTooLarge), std::string::npos) << c.line;
  }
}

}  // namespace
