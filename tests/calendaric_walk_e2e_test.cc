// The walk through calendaric names across the natural bound of every unit,
// through the real executable: the rows of '23' and the portraits of '66'.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"
#include "portrait_texts.h"

namespace {

// One range that crosses a unit's bound. The walk is written out by hand from the
// calendars' rules: the names in order, "|" for each blank line, which stands
// before every unit below the year that takes the value 1 (January of the first
// name too) and, under moderno, after every hundredth millisecond.
struct bound_case {
  const char* what;
  int calendar;  // 1 Julian, 2 Gregorian, 3 Milutinian, 4 Coptic
  int type;      // 7 moderno, 8 antiqua
  int order;     // 1 smallest part first, 2 date then time, 3 largest part first
  const char* label;
  const char* typed;
  const char* walk;
};

const bound_case kCases[] = {
    {"years", 2, 7, 3, "year", "1999--2001", "1999 2000 2001"},
    {"a month's last day", 2, 7, 2, "day", "30.01.2000--02.02.2000",
     "| 30.01.2000 31.01.2000 | 01.02.2000 02.02.2000"},
    {"a month of 30 days", 2, 7, 3, "day", "2001.04.29--2001.05.01", "2001.04.29 2001.04.30 | 2001.05.01"},
    {"the last month", 2, 7, 2, "month", "11.1999--02.2000", "11.1999 12.1999 | 01.2000 02.2000"},
    {"the last day of a year", 2, 7, 1, "day", "30.12.1999--02.01.2000",
     "30.12.1999 31.12.1999 | | 01.01.2000 02.01.2000"},
    // Leap days: Julian every fourth year; Gregorian not in a century year unless it
    // divides by 400; Milutinian not in a century year unless its remainder by 900 is
    // 200 or 600.
    {"julian 1900", 1, 7, 2, "day", "28.02.1900--01.03.1900", "28.02.1900 29.02.1900 | 01.03.1900"},
    {"julian 2900", 1, 7, 2, "day", "28.02.2900--01.03.2900", "28.02.2900 29.02.2900 | 01.03.2900"},
    {"julian 2023", 1, 7, 2, "day", "28.02.2023--01.03.2023", "28.02.2023 | 01.03.2023"},
    {"gregorian 1900", 2, 7, 2, "day", "28.02.1900--01.03.1900", "28.02.1900 | 01.03.1900"},
    {"gregorian 2000", 2, 7, 2, "day", "28.02.2000--01.03.2000", "28.02.2000 29.02.2000 | 01.03.2000"},
    {"gregorian 2800", 2, 7, 2, "day", "28.02.2800--01.03.2800", "28.02.2800 29.02.2800 | 01.03.2800"},
    {"gregorian 2900", 2, 7, 2, "day", "28.02.2900--01.03.2900", "28.02.2900 | 01.03.2900"},
    {"gregorian 2024", 2, 7, 2, "day", "28.02.2024--01.03.2024", "28.02.2024 29.02.2024 | 01.03.2024"},
    {"milutinian 1900", 3, 7, 2, "day", "28.02.1900--01.03.1900", "28.02.1900 | 01.03.1900"},
    {"milutinian 2000", 3, 7, 2, "day", "28.02.2000--01.03.2000", "28.02.2000 29.02.2000 | 01.03.2000"},
    {"milutinian 2400", 3, 7, 2, "day", "28.02.2400--01.03.2400", "28.02.2400 29.02.2400 | 01.03.2400"},
    {"milutinian 2800", 3, 7, 2, "day", "28.02.2800--01.03.2800", "28.02.2800 | 01.03.2800"},
    {"milutinian 2900", 3, 7, 2, "day", "28.02.2900--01.03.2900", "28.02.2900 29.02.2900 | 01.03.2900"},
    {"milutinian 2023", 3, 7, 2, "day", "28.02.2023--01.03.2023", "28.02.2023 | 01.03.2023"},
    // The Coptic year: twelve months of 30 days and a thirteenth of 5, of 6 in a year
    // whose remainder by 4 is 3 (the year before a Julian leap year).
    {"coptic months", 4, 7, 2, "month", "12.1999--02.2000", "12.1999 13.1999 | 01.2000 02.2000"},
    {"coptic 1901", 4, 7, 2, "day", "30.12.1901--01.01.1902",
     "30.12.1901 | 01.13.1901 02.13.1901 03.13.1901 04.13.1901 05.13.1901 | | 01.01.1902"},
    {"coptic 1899", 4, 7, 3, "day", "1899.12.30--1900.01.01",
     "1899.12.30 | 1899.13.01 1899.13.02 1899.13.03 1899.13.04 1899.13.05 1899.13.06 | | 1900.01.01"},
    {"coptic 1900", 4, 7, 3, "day", "1900.12.30--1901.01.01",
     "1900.12.30 | 1900.13.01 1900.13.02 1900.13.03 1900.13.04 1900.13.05 | | 1901.01.01"},
    {"coptic 1739", 4, 7, 2, "day", "05.13.1739--01.01.1740", "05.13.1739 06.13.1739 | | 01.01.1740"},
    {"coptic 1740", 4, 7, 2, "day", "05.13.1740--01.01.1741", "05.13.1740 | | 01.01.1741"},
    {"coptic 1999, hours", 4, 7, 2, "hour", "06.13.1999|23--01.01.2000|01",
     "06.13.1999|23 06.13.1999|24 | | | 01.01.2000|01"},
    {"hour 24", 2, 7, 2, "hour", "31.01.2000|23--01.02.2000|02",
     "| 31.01.2000|23 31.01.2000|24 | | 01.02.2000|01 01.02.2000|02"},
    {"hour 24, smallest first", 2, 7, 1, "hour", "23/15.06.2000--02/16.06.2000",
     "23/15.06.2000 24/15.06.2000 | 01/16.06.2000 02/16.06.2000"},
    {"prima", 2, 7, 3, "prima", "2000.06.15-05:59--2000.06.15-06:02",
     "2000.06.15-05:59 2000.06.15-05:60 | 2000.06.15-06:01 2000.06.15-06:02"},
    {"secunda", 2, 7, 2, "secunda", "15.06.2000|05:07:59--15.06.2000|05:08:02",
     "15.06.2000|05:07:59 15.06.2000|05:07:60 | 15.06.2000|05:08:01 15.06.2000|05:08:02"},
    {"secunda, antiqua", 2, 8, 1, "secunda", "59:07:05/15.06.2000--02:08:05/15.06.2000",
     "59:07:05/15.06.2000 60:07:05/15.06.2000 | 01:08:05/15.06.2000 02:08:05/15.06.2000"},
    {"millisecond", 2, 7, 2, "millisecunda", "15.06.2000|05:07:08.999--15.06.2000|05:07:09.2",
     "15.06.2000|05:07:08.999 15.06.2000|05:07:08.1000 | | 15.06.2000|05:07:09.1 15.06.2000|05:07:09.2"},
    {"a hundred milliseconds", 2, 7, 2, "millisecunda", "15.06.2000|05:07:08.99--15.06.2000|05:07:08.101",
     "15.06.2000|05:07:08.99 15.06.2000|05:07:08.100 | 15.06.2000|05:07:08.101"},
    {"millisecond, smallest first", 2, 7, 1, "millisecunda", "999.08:07:05/15.06.2000--2.09:07:05/15.06.2000",
     "999.08:07:05/15.06.2000 1000.08:07:05/15.06.2000 | | 1.09:07:05/15.06.2000 2.09:07:05/15.06.2000"},
    {"tertia", 2, 8, 2, "tertia", "15.06.2000|05:07:08.59--15.06.2000|05:07:09.02",
     "15.06.2000|05:07:08.59 15.06.2000|05:07:08.60 | 15.06.2000|05:07:09.01 15.06.2000|05:07:09.02"},
    {"quarta", 2, 8, 2, "quarta", "15.06.2000|05:07:08.09.59--15.06.2000|05:07:08.10.02",
     "15.06.2000|05:07:08.09.59 15.06.2000|05:07:08.09.60 | 15.06.2000|05:07:08.10.01 15.06.2000|05:07:08.10.02"},
    {"quarta, smallest first", 2, 8, 1, "quarta", "59.09.08:07:05/15.06.2000--02.10.08:07:05/15.06.2000",
     "59.09.08:07:05/15.06.2000 60.09.08:07:05/15.06.2000 | 01.10.08:07:05/15.06.2000 02.10.08:07:05/15.06.2000"},
    // Every unit at its top at once: each begins again, and the hundred of the millisecond.
    {"every unit, moderno", 2, 7, 3, "millisecunda", "1999.12.31-24:60:60.999--2000.01.01-01:01:01.2",
     "1999.12.31-24:60:60.999 1999.12.31-24:60:60.1000 | | | | | | | 2000.01.01-01:01:01.1 2000.01.01-01:01:01.2"},
    {"every unit, antiqua", 2, 8, 3, "quarta", "1999.12.31-24:60:60.60.59--2000.01.01-01:01:01.01.02",
     "1999.12.31-24:60:60.60.59 1999.12.31-24:60:60.60.60 | | | | | | | 2000.01.01-01:01:01.01.01 "
     "2000.01.01-01:01:01.01.02"},
    {"every unit, coptic antiqua", 4, 8, 2, "quarta", "05.13.2001|24:60:60.60.60--01.01.2002|01:01:01.01.01",
     "05.13.2001|24:60:60.60.60 | | | | | | | 01.01.2002|01:01:01.01.01"},
    // A ray ends at the top of every unit in the year 999999, and a sequence begins at
    // the first name, under the calendar and the name type in force.
    {"a ray to the last day, coptic", 4, 7, 2, "day", "29.12.999999+",
     "29.12.999999 30.12.999999 | 01.13.999999 02.13.999999 03.13.999999 04.13.999999 05.13.999999 "
     "06.13.999999"},
    {"a ray to the last month, coptic", 4, 7, 3, "month", "999998.12+",
     "999998.12 999998.13 | 999999.01 999999.02 999999.03 999999.04 999999.05 999999.06 999999.07 999999.08 "
     "999999.09 999999.10 999999.11 999999.12 999999.13"},
    {"a ray to the last hour", 2, 7, 1, "hour", "23/31.12.999999+", "23/31.12.999999 24/31.12.999999"},
    {"a ray of eight parts, moderno", 2, 7, 2, "millisecunda", "31.12.999999|24:60:60.998.5+",
     "31.12.999999|24:60:60.998 31.12.999999|24:60:60.999 31.12.999999|24:60:60.1000 |"},
    {"a ray of seven parts, antiqua", 2, 8, 3, "tertia", "999999.12.31-24:60:60.58+",
     "999999.12.31-24:60:60.58 999999.12.31-24:60:60.59 999999.12.31-24:60:60.60"},
    {"a ray of eight parts, antiqua", 2, 8, 1, "quarta", "59.60.60:60:24/31.12.999999+",
     "59.60.60:60:24/31.12.999999 60.60.60:60:24/31.12.999999"},
    {"a sequence of seven parts, moderno", 2, 7, 3, "millisecunda", "0.0.0.0.0.0.3.",
     "| 0.00.00-00:00:00.1 0.00.00-00:00:00.2 0.00.00-00:00:00.3"},
    {"a sequence of eight parts, moderno", 2, 7, 3, "millisecunda", "0.0.0.0.0.0.3.9.",
     "| 0.00.00-00:00:00.1 0.00.00-00:00:00.2 0.00.00-00:00:00.3"},
    {"a sequence of seven parts, antiqua", 2, 8, 2, "tertia", "00.00.0|00:00:00.03.",
     "| 00.00.0|00:00:00.01 00.00.0|00:00:00.02 00.00.0|00:00:00.03"},
    // A quarta under a zero tertia is no name: the first one of eight parts has tertia 1.
    {"a sequence of eight parts, antiqua", 2, 8, 3, "quarta", "0.0.0.0.0.0.1.3.",
     "| | 0.00.00-00:00:00.01.01 0.00.00-00:00:00.01.02 0.00.00-00:00:00.01.03"},
};

// The setters, typed as a user types them at the prompt of '23' or '66'.
std::string settings_of(const bound_case& c) {
  return "cdr\n" + std::to_string(c.calendar) + "\ncns\n" + std::to_string(c.type) + "\nord\n" +
         std::to_string(c.order) + "\n";
}

std::vector<std::string> words_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::string digits_of(const std::string& name) {
  std::string d;
  for (char c : name)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

size_t names_in(const bound_case& c) {
  size_t n = 0;
  for (const std::string& w : words_of(c.walk)) n += w != "|";
  return n;
}

// The walk a case shows between the k-th pair of rule lines of '23': its names and
// blank lines. Each row must carry its number, the case's label and the name's digits.
std::string walk_on_screen(const std::string& out, size_t k, const bound_case& c) {
  const std::string rule(40, '~');
  std::vector<size_t> rules;
  for (size_t p = out.find(rule); p != std::string::npos; p = out.find(rule, p + rule.size())) rules.push_back(p);
  if (rules.size() < 2 * k + 2) return "(no rule lines)";
  const size_t from = rules[2 * k] + rule.size() + 2;  // after the rule's two line breaks
  const size_t to = out.rfind("\n\n", rules[2 * k + 1]);
  if (to == std::string::npos || to < from) return "(no rows)";
  static const std::regex kRow(R"( *([0-9]+)th ([a-z]+)\. '([0-9]*)' \|\| (\S+)  -- .*)");
  std::string walk;
  size_t row = 0;
  std::istringstream lines(out.substr(from, to - from));
  for (std::string line; std::getline(lines, line);) {
    if (!walk.empty()) walk += " ";
    std::smatch m;
    if (line.empty()) {
      walk += "|";
    } else if (!std::regex_match(line, m, kRow)) {
      walk += "(" + line + ")";
    } else {
      walk += m[4].str();
      if (std::stoul(m[1].str()) != ++row || m[2].str() != c.label || m[3].str() != digits_of(m[4].str()))
        walk += "(" + line + ")";
    }
  }
  return walk;
}

TEST(CalendaricWalkE2E, TwentyThreeCrossesTheBoundOfEveryUnit) {
  std::string input = "2\nb\n23\n";
  for (const bound_case& c : kCases) input += settings_of(c) + c.typed + "\n";
  program_folder pf(MOLK_PLAIN_EXE);
  const run_result r = pf.run(input + "b\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  ASSERT_EQ(count_of(r.out, std::string(40, '~')), 2 * std::size(kCases)) << r.out;
  // No end of a range is refused, the ends a ray or a sequence adds among them.
  EXPECT_FALSE(has(r.out, "too large")) << r.out;
  EXPECT_FALSE(has(r.out, "out of time boundaries")) << r.out;
  for (size_t k = 0; k < std::size(kCases); ++k)
    EXPECT_EQ(walk_on_screen(r.out, k, kCases[k]), kCases[k].walk) << kCases[k].what;
}

// '66' walks the same names: each drawn, in order, into the one file of the range
// (writing style 1), and the count of names said after each range.
TEST(CalendaricWalkE2E, SixtySixDrawsEveryNameAcrossTheBounds) {
  std::string input = kEnglishFirstRun + "11\nppm\n1\n0\n66+\nvid\n1\n";
  for (const bound_case& c : kCases) input += settings_of(c) + c.typed + "\n";
  program_folder pf(MOLK_PLAIN_EXE);
  const run_result r = pf.run(input + "b\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string file = pf.read("molk-time-portraits/RANGE__12-12-2026--10-20-30");
  const std::regex said(R"(range is portrayed, names: ([0-9]+) \])");
  auto next_said = std::sregex_iterator(r.out.begin(), r.out.end(), said);
  size_t at = 0;
  for (const bound_case& c : kCases) {
    std::string drawn;
    for (const std::string& w : words_of(c.walk))
      if (w != "|") drawn += quantities_file_text(w, digits_of(w));
    ASSERT_EQ(file.substr(at, drawn.size()), drawn) << c.what;
    at += drawn.size();
    ASSERT_NE(next_said, std::sregex_iterator()) << c.what;
    EXPECT_EQ((*next_said)[1].str(), std::to_string(names_in(c))) << c.what;
    ++next_said;
  }
  EXPECT_EQ(at, file.size());
}

}  // namespace
