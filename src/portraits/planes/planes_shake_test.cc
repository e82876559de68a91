// Shakes the plane composers: random time marks, names, dictionaries and
// options, every side composed, and every text checked for whole escapes and
// signs, stray control bytes and, where a plane keeps a page width, its lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "numerology/alphabet.h"
#include "numerology/calendaric_name.h"
#include "options/option_names.h"
#include "portraits/portrait_dict_options.h"
#include "portraits/portrait_options.h"
#include "portraits/cipher_fill.h"
#include "portraits/kronal_names.h"
#include "portraits/planes/express.h"
#include "portraits/planes/express_triangle.h"
#include "portraits/portrait_output.h"
#include "portraits/portrait_record.h"
#include "portraits/portrait_test_util.h"
#include "portraits/side_table.h"
#include "portraits/speech_fill.h"
#include "base/buffers.h"
#include "base/colors.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/embedded.h"
#include "base/molk_time.h"
#include "base/output.h"
#include "base/prompts.h"
#include "words/dict_stamp.h"
#include "words/dicts_initializer.h"
#include "words/loaded_dict.h"
#include "words/portrait_dicts.h"
#include "base/config_test_util.h"

namespace {

// Every escape the colour header defines.
const std::vector<std::string_view>& known_escapes() {
  static const std::vector<std::string_view> all = {
      C_RESET,     C_RED,        C_GREEN,         C_YELLOW,         C_BLUE,         C_MAGENTA,      C_CYAN,
      C_BOLD_RED,  C_BOLD_GREEN, C_BOLD_YELLOW,   C_BOLD_BLUE,      C_BOLD_MAGENTA, C_BOLD_CYAN};
  return all;
}

// The first fault of a composed text: an escape the colour header does not
// define, a cut or malformed UTF-8 sign, a NUL or a control byte other than
// the line end (and the backspace where backspaces are allowed). Empty: none.
std::string first_fault(std::string_view text, bool backspaces) {
  auto where = [&](size_t i) {
    const size_t from = i < 40 ? 0 : i - 40;
    std::string ctx(text.substr(from, 80));
    for (char& c : ctx)
      if (static_cast<unsigned char>(c) < 0x20 && c != '\n') c = '?';
    return " at byte " + std::to_string(i) + " near [" + ctx + "]";
  };
  for (size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (b == 0x1B) {
      bool ok = false;
      for (std::string_view e : known_escapes())
        if (text.substr(i, e.size()) == e) {
          i += e.size();
          ok = true;
          break;
        }
      if (!ok) return "unknown escape" + where(i);
      continue;
    }
    if (b == '\n' || (backspaces && b == '\b')) {
      ++i;
      continue;
    }
    if (b < 0x20 || b == 0x7F) return "control byte " + std::to_string(b) + where(i);
    if (b < 0x80) {
      ++i;
      continue;
    }
    size_t n = 0;
    if (b >= 0xC2 && b <= 0xDF)
      n = 1;
    else if (b >= 0xE0 && b <= 0xEF)
      n = 2;
    else if (b >= 0xF0 && b <= 0xF4)
      n = 3;
    else
      return "bad UTF-8 lead" + where(i);
    for (size_t k = 1; k <= n; ++k)
      if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
        return "cut UTF-8 sign" + where(i);
    i += n + 1;
  }
  return {};
}

// Widest line of the text as a file holds it (no escapes, backspaces applied).
struct widest_line {
  int signs = 0;
  std::string line;
};
widest_line widest(std::string_view console_text) {
  widest_line w;
  for (const std::string& line : lines_of(portrait_file_text(console_text))) {
    const int n = signs_in_multibyte_s(line);
    if (n > w.signs) {
      w.signs = n;
      w.line = line;
    }
  }
  return w;
}

// One composer under test.
struct composer {
  std::string name;
  void (*compose)(const time_portrait&, const molk_config&, out_buf&);
  bool backspaces;  // the time-name symbolisation writes backspaces on purpose
  bool one_append;  // the side reaches the output buffer whole or not at all
};

void triangle(const time_portrait& tp, const molk_config& cfg, out_buf& out) {
  prtrt_constr___all_express__triangle_view(tp, cfg, out);
}
void short_block(const time_portrait& tp, const molk_config& cfg, out_buf& out) {
  prtrt_constr___SHORT_INITIALS(tp, cfg, out);
}

std::vector<composer> every_composer() {
  std::vector<composer> all;
  for (const portrait_side& s : portrait_side_table()) {
    if (!s.compose) continue;
    std::string name = s.plane == 6 ? "express" : std::string(side_key(s, 1));
    all.push_back({name, s.compose, name == "tnm-1", name != "express"});
  }
  all.push_back({"express-triangle", triangle, false, false});
  all.push_back({"short-initials", short_block, false, true});
  return all;
}

// How the dictionaries of a round are set up.
enum dict_kind { kNoDicts, kEmbeddedSets, kLongWords, kSparseWords };

class PlanesShake : public ::testing::Test {
 protected:
  void SetUp() override {
    test_c0.menu_lang_flag = 1;
    typed("", [] { opt__translate_opt_names_to_locale(&test_c0); });
    std::filesystem::create_directory(sb.dir / test_c0.dicts_folder);
    fix_portrait_day(10, 0, 0, 7);
  }
  void TearDown() override {
    input_use_console();
    molk_time_unfix();
    for (int i = 1; i <= 4; ++i) dict_slot(i).replace(std::string());
  }

  template <class F>
  static std::string typed(const std::string& lines, F&& f) {
    input_feed(lines);
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
  }

  void write_dict(const std::string& name, const std::string& body) {
    sb.write(std::string(test_c0.dicts_folder) + "/" + name,
             dictionarist__dict_header(1, alphabet_by_number(2), 2) + "\n" + body);
  }

  // Sets the dictionaries up as a user does: the initial writer or files of
  // their own, chosen through the portrait dictionary options.
  void use_dicts(dict_kind kind) {
    switch (kind) {
      case kNoDicts:  // a chosen dictionary that is not there
        typed("1:>absent\nb\n", [] { opt__portrait_dicts(&test_c0); });
        typed("+1\nb\n", [] { opt__portrait_dicts(&test_c0); });
        break;
      case kEmbeddedSets:
        typed("tk 1 3 4 6\n+\nb\n", [] { molktool__dicts_initializer(&test_c0, [](molk_config*) {}); });
        typed("+1234\nb\n", [] { opt__portrait_dicts(&test_c0); });
        break;
      case kLongWords: {
        // A word for every key, many of them longer than a word slot, some
        // Cyrillic with their cut falling inside a sign.
        std::string body;
        for (int s = 0; s <= 9; ++s)
          for (int o = 0; o <= 9; ++o)
            for (int k = 0; k < 4; ++k) {
              std::string w;
              if (k == 0) w = std::string(600 + s, 'a' + o);
              if (k == 1) w = rep("ж", 300 + o);
              if (k == 2) w = "x" + rep("ᴪ", 200);
              if (k == 3) w = rep("wörd ", 40 + s);
              body += "(i." + std::to_string(s) + "|s." + std::to_string(o) + ")--'" + w + "'\n";
            }
        write_dict("long", body);
        typed("1:>long\nb\n", [] { opt__portrait_dicts(&test_c0); });
        typed("+1\nb\n", [] { opt__portrait_dicts(&test_c0); });
        break;
      }
      case kSparseWords:
        write_dict("sparse", "(i.1|s.1)--'one'\n(i.5|s.5)--'five'\n(i.5|s.5)--'пять'\n(i.9|s.0)--'nine'\n");
        typed("1:>sparse\nb\n", [] { opt__portrait_dicts(&test_c0); });
        typed("+1\nb\n", [] { opt__portrait_dicts(&test_c0); });
        break;
    }
  }

  // A kronal names file for side "tmrk-named": the sample, or names that are
  // long, hold control bytes or are empty.
  void write_kronal_names(bool odd) {
    std::string text;
    if (!odd) {
      text = std::string(embedded_file("molk_kronal_names_sample"));
    } else {
      for (int n = 1; n <= kKronalNodes; ++n) {
        char marker[16];
        std::snprintf(marker, sizeof marker, "[%02d]---'", n);
        std::string name;
        if (n % 3 == 0) name = rep("ж", 250);
        if (n % 3 == 1) name = "tab\there\rline\nend" C_RED;
        text += std::string(marker) + name + "'\n";
      }
    }
    sb.write(std::string(test_c0.setups_folder) + "/" + test_c0.filename_kronal_names, text);
  }

  config_sandbox sb;
};

// A random time mark of 1 to 8 parts in the active name type, smallest part first.
std::string random_mark(std::mt19937& rng, int type, int parts) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::vector<std::string> from_year;  // year, month, day, hour, minute, second, then msec or tertia, quarta
  std::string year = std::to_string(pick(1, 9));
  const int year_digits = pick(0, 3) == 0 ? pick(1, 14) : pick(0, 3);
  for (int i = 0; i < year_digits; ++i) year += static_cast<char>('0' + pick(0, 9));
  from_year.push_back(year);
  from_year.push_back(std::to_string(pick(1, 12)));
  from_year.push_back(std::to_string(pick(1, 28)));
  from_year.push_back(std::to_string(pick(1, 23)));
  from_year.push_back(std::to_string(pick(1, 59)));
  from_year.push_back(std::to_string(pick(1, 59)));
  if (type == kNameTypeModerno) {
    from_year.push_back(std::to_string(pick(1, 999)));
  } else {
    from_year.push_back(std::to_string(pick(1, 59)));
    from_year.push_back(std::to_string(pick(1, 59)));
  }
  parts = std::min<int>(parts, static_cast<int>(from_year.size()));
  std::string text;
  for (int i = parts - 1; i >= 0; --i) {
    text += from_year[static_cast<size_t>(i)];
    if (i > 0) text += '.';
  }
  return text;
}

std::string random_name(std::mt19937& rng) {
  switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
    case 0: return "";
    case 1: return "anna";
    case 2: return "Иван Петрович";
    case 3: return rep("Ё", 120);
    case 4: return "%s%n 100% \\";
    default: return rep("long name ", 24);
  }
}

// Fills the record as a portrait command does; digits, when not empty, take
// the place of the time name the mark gives (63 digits is the longest).
std::unique_ptr<time_portrait> fill(const std::string& mark, const std::string& digits) {
  chronomark cm{};
  if (parse_calendaric_name(mark, &cm, &test_c0) <= 0) return nullptr;
  auto tp = new_time_portrait(cm, &test_c0);
  fill_portrait__cndrc_name(tp.get(), &test_c0);
  if (!digits.empty()) set_field(tp->mark.time_name_digits, digits);
  fill_portrait__vrem(tp.get());
  fill_portrait__vremen(tp.get());
  fill_portrait__initials(tp.get(), &test_c0);
  fill_portrait__current_age(tp.get());
  fill_cyph_portrait(tp.get(), &test_c0);
  fill_speech_portrait(tp.get(), &test_c0);
  return tp;
}

// Sides whose lines keep to the page width (51 narrow, 89 wide) while the
// name, the words and the time name are short. The others are wider by their
// own layout: long years in the initials labels and the krone heading, the
// growth table's running counts, the tritrix rows and sign chains of the time
// name, the cloud subtitle, view 4's group heading, the charge lines of the
// twine tiles, the overload feet with three-digit counts and the twines
// summary title.
bool keeps_page_width(const std::string& side, bool narrow) {
  static const std::set<std::string> both = {"inns-1", "inns-2", "inns-names", "inns-stag-mtx", "tnm-note", "tr-1",
                                             "tr-1s",  "tr-2",   "tr-2s",      "tr-3",          "tr-3s"};
  static const std::set<std::string> wide = {"express", "tmrk-1", "tmrk-named", "tnm-vr-nm", "tnm-kr-nm", "tw-note"};
  return both.count(side) || (!narrow && wide.count(side));
}

// The record of a random mark, and on it every side in every screen mode, in
// both languages, with the zi sign on and off, every trines set (a manual set
// of none, some or all 120 trines), 0, 1, 5 or 4,000 names, and output rooms
// that the larger sides do not fit. Each dictionary setup is loaded once, as a
// portrait command loads it.
TEST_F(PlanesShake, EverySideOfRandomPortraitsIsWholeText) {
  std::mt19937 rng(20261212);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const std::vector<composer> composers = every_composer();
  for (dict_kind kind : {kEmbeddedSets, kNoDicts, kLongWords, kSparseWords}) {
    use_dicts(kind);
    write_kronal_names(kind == kLongWords);
    typed("", [] { upload_portrait_dicts(&test_c0); });
    set_field(test_c0.portrait_planes, "0123456");
    for (int round = 0; round < 5; ++round) {
      const int type = pick(0, 1) ? kNameTypeModerno : kNameTypeAntiqua;
      test_c0.calendaric_name_type_flag = type;
      const std::string mark = random_mark(rng, type, pick(1, 8)) + " " + random_name(rng);
      std::string digits;  // empty: the time name of the mark
      switch (pick(0, 5)) {
        case 0: digits = std::to_string(pick(0, 9)); break;
        case 1:
        case 2:
          for (int i = 0, n = pick(0, 1) ? kTimeNameMaxDigits : pick(2, kTimeNameMaxDigits); i < n; ++i)
            digits += static_cast<char>('0' + pick(0, 9));
          break;
        default: break;
      }
      const int set = pick(1, 3);
      test_c0.portrait_trines_set__flag = set;
      if (set == 3) {
        std::vector<std::string> all;
        for (int a = 0; a <= 9; ++a)
          for (int b = a + 1; b <= 9; ++b)
            for (int c = b + 1; c <= 9; ++c)
              all.push_back({static_cast<char>('0' + a), static_cast<char>('0' + b), static_cast<char>('0' + c)});
        std::shuffle(all.begin(), all.end(), rng);
        const int count = pick(0, 2) == 0 ? 0 : pick(0, 1) ? kTrineCap : pick(1, kTrineCap);
        for (int n = 0; n < count; ++n) set_field(test_c0.trines_manual_set[n], all[static_cast<size_t>(n)]);
        test_c0.trines_manual_count = count;
      }
      const int names[] = {0, 1, 5, 4000};
      test_c0.portrait__names_num_for_sides = names[pick(0, 3)];
      test_c0.portrait_dict_extract_noumer = pick(-3, 400);
      test_c0.portrait_dict_meth_flag = pick(1, 3);
      test_c0.zi_flag = pick(0, 1);
      test_c0.menu_lang_flag = pick(0, 1);
      std::unique_ptr<time_portrait> tp;
      const std::string said = typed("", [&] { tp = fill(mark, digits); });
      ASSERT_TRUE(tp) << mark << "\n" << said;
      const bool short_texts = (kind == kNoDicts || kind == kSparseWords) && tp->vremen.row_count <= 20 &&
                               signs_in_multibyte_s(tp->mark.name) <= 16;
      for (int mode = 1; mode <= 3; ++mode) {
        test_c0.screen_mode = mode;
        for (const composer& c : composers) {
          out_buf out(pick(0, 7) == 0 ? static_cast<size_t>(pick(0, 60'000)) : 8'000'000);
          typed("", [&] { c.compose(*tp, test_c0, out); });
          const std::string context = c.name + " mode " + std::to_string(mode) + " lang " +
                                      std::to_string(test_c0.menu_lang_flag) + " zi " +
                                      std::to_string(test_c0.zi_flag) + " dicts " + std::to_string(kind) +
                                      " mark '" + mark + "' digits '" + digits + "' set " + std::to_string(set) +
                                      " names " + std::to_string(test_c0.portrait__names_num_for_sides);
          ASSERT_LE(out.len(), out.capacity) << context;
          // A side that does not fit is refused whole.
          if (c.one_append && out.overflow) {
            EXPECT_EQ(out.len(), 0u) << context;
          }
          ASSERT_EQ(first_fault(out.str(), c.backspaces), "") << context;
          if (short_texts && keeps_page_width(c.name, mode == 1)) {
            const widest_line w = widest(out.str());
            EXPECT_LE(w.signs, mode == 1 ? 51 : 89) << context << "\n[" << w.line << "]";
          }
        }
      }
    }
  }
}

// The names tree of the sample names without a record, in both widths.
TEST_F(PlanesShake, SampleNamesTreeIsWholeText) {
  for (int mode : {1, 2}) {
    test_c0.screen_mode = mode;
    out_buf out(kGlobalBufSize);
    typed("", [&] { display__kronal_names_tree(out, test_c0); });
    EXPECT_FALSE(out.overflow);
    EXPECT_GT(out.len(), 1000u);
    EXPECT_EQ(first_fault(out.str(), false), "") << mode;
  }
}

}  // namespace
