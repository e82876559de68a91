// End-to-end check of every portrait plane at once: '55+' with every plane and
// "put-all", in both languages and all three screen modes, writes portrait
// files of whole text with every side in them.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "e2e_util.h"
#include "portraits/side_table.h"
#include "base/output.h"

namespace {

// The first fault of a portrait file: a byte that no text file of a portrait
// holds (an escape, a backspace, another control byte) or a cut or malformed
// UTF-8 sign; empty when there is none.
std::string first_fault(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    const std::string at = " at byte " + std::to_string(i);
    if (b == '\n' || (b >= 0x20 && b < 0x7F)) {
      ++i;
      continue;
    }
    if (b < 0x80) return "control byte " + std::to_string(b) + at;
    const size_t n = b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : 0;
    if (n == 0) return "bad UTF-8 lead" + at;
    for (size_t k = 1; k <= n; ++k)
      if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return "cut sign" + at;
    i += n + 1;
  }
  return {};
}

TEST(PortraitPlanes55, EveryPlaneInBothLanguagesAndEveryScreenModeWritesWholeText) {
  program_folder pf(MOLK_PLAIN_EXE);
  std::string input = kEnglishFirstRunWithSets + "11\nssn\n+12\nb\n0\n";
  struct Case {
    int lang;  // 1 Russian, 2 English, as the language option numbers them
    int mode;
    const char* name;
  };
  const Case cases[] = {{2, 1, "en1"}, {2, 2, "en2"}, {2, 3, "en3"}, {1, 1, "ru1"}, {1, 2, "ru2"}, {1, 3, "ru3"}};
  for (const Case& c : cases)
    input += "11\nmlk\n" + std::to_string(c.lang) + "\nsw\n" + std::to_string(c.mode) +
             "\n0\n55+\nvid\n6\nppl\n0123456\npsd\n> put-all\nb\n989.59:59:19/05.03.1990 " + c.name + "\nb\n";
  run_result r = pf.run(input + "0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
  EXPECT_FALSE(has(r.out, "overflow"));
  EXPECT_FALSE(has(r.out, "переполн"));
  for (const Case& c : cases) {
    // Switching to Russian renamed the working folders, the files inside them.
    const std::string text = pf.read("торп-облики-времени/05-03-1990-" + std::string(c.name) + ".txt");
    ASSERT_FALSE(text.empty()) << c.name;
    EXPECT_EQ(first_fault(text), "") << c.name;
    const int lang = c.lang == 2 ? 1 : 0;
    for (const portrait_side& s : portrait_side_table()) {
      if (s.plane == 6) continue;  // drawn with no heading
      // A side without a view shows its fixed message instead of a heading.
      std::string expected(s.message);
      filter_colors_out(expected);
      if (s.compose)
        expected = std::string(lang == 1 ? "name of side option" : "имя черты") + ": \"" +
                   std::string(side_key(s, lang)) + "\" \n";
      EXPECT_TRUE(has(text, expected)) << c.name << " " << side_key(s, lang);
    }
  }
}

TEST(PortraitPlanes55, EverySideDrawnAloneShowsItsOwnHeading) {
  struct Case {
    const char* key;
    std::vector<std::string> headings;  // what the side alone puts on the screen
  };
  const std::string sorted = "sorted by intensity growth";
  const Case cases[] = {
      {"inns-1", {"frequency of symbols in time-name krone\n"}},
      {"inns-2", {"frequency of symbols in time-name krone, in pairs"}},
      {"inns-names", {"name tablets for inns of time-name krone"}},
      {"inns-stag-tab", {"inns' number sequential growth in time-name krone"}},
      {"inns-stag-mtx", {"inns' growth asynchrony in time-name krone"}},
      {"tw-1", {"twine tablet on each inn of krone of time-name"}},
      {"tw-note", {"notes for borderline inns and twines of krone of time-name"}},
      {"tw-charge", {"time-name overcharge tablets"}},
      {"tr-1", {"trinary inns, 1st view"}},
      {"tr-1s", {"trinary inns, 1st view", sorted}},
      {"tr-2", {"trinary inns, 2nd view"}},
      {"tr-2s", {"trinary inns, 2nd view", sorted}},
      {"tr-3", {"trinary inns, 3rd view"}},
      {"tr-3s", {"trinary inns, 3rd view", sorted}},
      {"tr-4", {"trinary inns, 4th view"}},
      {"tr-5", {"< trines :: view-5 :: is not implemented yet >"}},
      {"tr-6", {"< trines :: view-6 :: is not implemented yet >"}},
      {"tmrk-1", {"signs for symbols in krone of time name"}},
      {"tmrk-named", {"kronal deias of time name, described"}},
      {"tmrk-note", {"< plane 4 :: time-mark note view :: temporarily unavailable >"}},
      {"tnm-1", {"-- krone signs of time-name --"}},
      {"tnm-vr-nm", {"cloud of names for time-name"}},
      {"tnm-kr-nm", {"cloud of names for krone"}},
      {"tnm-note", {"meanings of signs in this explication:"}},
      {"tnm-hor", {"| names for time «instantives» | - horizontal"}},
      {"tnm-vert", {"| names for time «instantives» | - vertical"}},
  };
  // Every keyed side is in the table.
  size_t keyed = 0;
  for (const portrait_side& s : portrait_side_table()) keyed += s.plane >= 1 && s.plane <= 5;
  ASSERT_EQ(std::size(cases), keyed);
  for (const Case& c : cases) {
    const std::optional<size_t> row = find_side_key(c.key, 1);
    ASSERT_TRUE(row.has_value()) << c.key;
    const int plane = portrait_side_table()[*row].plane;
    program_folder pf(MOLK_PLAIN_EXE);
    run_result r = pf.run(kEnglishFirstRun + "55\nppl\n" + std::to_string(plane) + "\npsd\n>" + c.key +
                          "\nb\n05.03.1990 anna\nb\n0\n");
    ASSERT_EQ(r.exit_code, 0) << c.key << r.out;
    // The drawing: between the prompt the date is typed at and the prompt after it.
    const size_t after = r.out.rfind(" your input: ");
    ASSERT_NE(after, std::string::npos) << c.key;
    const size_t drawn = r.out.rfind(" your input: ", after - 1);
    ASSERT_NE(drawn, std::string::npos) << c.key;
    const std::string screen = r.out.substr(drawn, after - drawn);
    for (const Case& other : cases)
      for (const std::string& h : other.headings) {
        const bool own = std::find(c.headings.begin(), c.headings.end(), h) != c.headings.end();
        EXPECT_EQ(has(screen, h), own) << c.key << " drawn alone, heading: " << h;
      }
  }
}

}  // namespace
