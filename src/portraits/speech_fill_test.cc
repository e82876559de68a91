#include "portraits/speech_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "numerology/alphabet.h"
#include "numerology/calendaric_name.h"
#include "portraits/portrait_dict_options.h"
#include "options/calendar_options.h"
#include "options/option_names.h"
#include "options/shortcuts.h"
#include "portraits/portrait_options.h"
#include "portraits/cipher_fill.h"
#include "portraits/portrait_draw.h"
#include "portraits/portrait_record.h"
#include "portraits/portrait_test_util.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/molk_time.h"
#include "base/output.h"
#include "base/prompts.h"
#include "words/dict_stamp.h"
#include "words/dict_text_test_util.h"
#include "words/dicts_initializer.h"
#include "words/loaded_dict.h"
#include "words/portrait_dicts.h"
#include "base/config_test_util.h"

namespace {

// A program folder in English with a dictionaries folder, on a fixed date and
// clock; dictionaries are written and chosen as a user does: by the initial
// dictionaries writer or as files in the dictionaries folder, named and chosen
// through the portrait dictionary options.
class SpeechFill : public ::testing::Test {
 protected:
  void SetUp() override {
    test_c0.menu_lang_flag = 1;
    typed("", [] { opt__translate_opt_names_to_locale(&test_c0); });
    std::filesystem::create_directory(sb.dir / test_c0.dicts_folder);
    fix_clock(7);
  }
  void TearDown() override {
    input_use_console();
    molk_time_unfix();
    for (int i = 1; i <= 4; ++i) dict_slot(i).replace(std::string());
  }

  static void fix_clock(long clock) { fix_portrait_day(10, 0, 0, clock); }

  // Runs f on the typed lines; returns what it printed, without colours.
  template <class F>
  static std::string typed(const std::string& lines, F&& f) {
    input_feed(lines);
    testing::internal::CaptureStdout();
    f();
    std::string out = testing::internal::GetCapturedStdout();
    filter_colors_out(out);
    return out;
  }
  static void write_sets(const std::string& numbers) {
    typed("tk " + numbers + "\n+\nb\n", [] { molktool__dicts_initializer(&test_c0, [](molk_config*) {}); });
  }
  static void choose_dicts(const std::string& answer) {
    typed(answer + "\nb\n", [] { opt__portrait_dicts(&test_c0); });
  }
  static void set_method(int m) {
    typed(std::to_string(m) + "\n", [] { opt__portrait_words_extraction__method(&test_c0); });
  }
  static void set_noumer(int v) {
    typed(std::to_string(v) + "\n", [] { opt__portrait_words_extraction__number(&test_c0); });
  }
  static void set_planes(const std::string& planes) {
    typed(planes + "\n", [] { opt__portrait_planes(&test_c0); });
  }
  static void set_trines(const std::string& answer) {
    typed(answer + "\n", [] { opt__portrait_trines_set(&test_c0); });
  }
  // The language shortcut as a prompt takes it, the dictionaries folder renamed
  // after it as the program renames it.
  void set_language(std::string_view line) {
    const std::string folder = test_c0.dicts_folder;
    typed("", [line] { shortcut__interface_language__choose(line, &test_c0, [](molk_config*) {}); });
    if (folder != test_c0.dicts_folder) std::filesystem::rename(sb.dir / folder, sb.dir / test_c0.dicts_folder);
  }
  static void set_name_type(int type) {
    typed(std::to_string(type) + "\n", [] { opt__calendaric_name_type(&test_c0); });
  }
  // A dictionary file of the English alphabet holding the stamp and then body.
  void write_dict(const std::string& name, const std::string& body) {
    sb.write(std::string(test_c0.dicts_folder) + "/" + name, dictionarist__dict_header(1, alphabet_by_number(2), 2) + "\n" + body);
  }

  // Loads the chosen dictionaries as command '55' does before a date, then fills the portrait of typed.
  std::unique_ptr<time_portrait> portrait(std::string_view mark, std::string* printed = nullptr) {
    chronomark cm{};
    std::unique_ptr<time_portrait> tp;
    std::string out = typed("", [&] {
      upload_portrait_dicts(&test_c0);
      EXPECT_GT(parse_calendaric_name(mark, &cm, &test_c0), 0) << mark;
      tp = new_time_portrait(cm, &test_c0);
      fill_time_portrait(tp.get(), &test_c0);
    });
    if (printed) *printed = out;
    return tp;
  }

  // The portrait of mark filled in room, as a range fills each of its days; with
  // upload, the dictionaries are loaded first, as for the first date of a range.
  time_portrait& portrait_in(portrait_room& room, std::string_view mark, bool upload = true) {
    chronomark cm{};
    time_portrait* tp = nullptr;
    typed("", [&] {
      if (upload) upload_portrait_dicts(&test_c0);
      EXPECT_GT(parse_calendaric_name(mark, &cm, &test_c0), 0) << mark;
      tp = &room.start(cm, &test_c0);
      fill_time_portrait(tp, &test_c0, room.scratch());
    });
    return *tp;
  }

  config_sandbox sb;
};

using words = std::vector<std::string>;

template <size_t N>
bool same_field(const char (&a)[N], const char (&b)[N]) {
  return std::equal(a, a + N, b);
}

// Two records alike in every field, the last-part reference of the mark by the
// part it points at; a difference names the part of the record it is in.
void expect_same_record(const time_portrait& a, const time_portrait& b, const std::string& label) {
  const chronomark &ma = a.mark, &mb = b.mark;
  EXPECT_TRUE(same_field(ma.year_text, mb.year_text) && same_field(ma.month_text, mb.month_text) &&
              same_field(ma.day_text, mb.day_text) && same_field(ma.hour_text, mb.hour_text) &&
              same_field(ma.prima_text, mb.prima_text) && same_field(ma.secunda_text, mb.secunda_text) &&
              same_field(ma.tertia_text, mb.tertia_text) && same_field(ma.quarta_text, mb.quarta_text) &&
              same_field(ma.msec_text, mb.msec_text) && same_field(ma.time_name_digits, mb.time_name_digits) &&
              same_field(ma.calendaric_name_text, mb.calendaric_name_text) && same_field(ma.name, mb.name) &&
              ma.precision == mb.precision && ma.last_part_text - ma.year_text == mb.last_part_text - mb.year_text)
      << label << ": mark";
  EXPECT_TRUE(std::equal(std::begin(a.ints.part), std::end(a.ints.part), std::begin(b.ints.part))) << label;
  EXPECT_EQ(a.last_value_part, b.last_value_part) << label;
  EXPECT_EQ(a.last_text_part, b.last_text_part) << label;
  EXPECT_TRUE(a.vrem == b.vrem) << label << ": vrem";
  EXPECT_TRUE(a.vremen == b.vremen) << label << ": vremen";
  EXPECT_TRUE(a.portrait_initials == b.portrait_initials) << label << ": initials";
  for (int d = 0; d < kInnCount; ++d) EXPECT_TRUE(a.inns[d] == b.inns[d]) << label << ": inn " << d;
  for (int t = 0; t < kTwineCount; ++t) EXPECT_TRUE(a.twines[t] == b.twines[t]) << label << ": twine " << t;
  EXPECT_TRUE(a.trines == b.trines) << label << ": trines";
}

words triple(const word_triple& t) { return {t[0].str(), t[1].str(), t[2].str()}; }
words listed(const word_list& l) { return words(l.begin(), l.end()); }

// Every word slot and list of the record, in record order, one text; each word ends in '|'.
std::string all_words(const time_portrait& tp, bool with_part_names = true) {
  std::string out;
  auto add = [&](std::string_view w) { (out += w) += '|'; };
  if (with_part_names)
    for (const std::string& n : tp.vrem.part_names) add(n);
  for (const auto& layer : tp.vrem.krona_words)
    for (const word_triple& cell : layer)
      for (const word_slot& w : cell) add(w);
  for (const word_quad& row : tp.vremen.row_words)
    for (const word_slot& w : row) add(w);
  const vremen_record& v = tp.vremen;
  for (const word_slot* w : {&v.subjective_krone_word, &v.objective_krone_word, &v.random_name_word, &v.random_krone_word})
    add(*w);
  for (const word_list* l : {&v.potvor_vremeni__w_c, &v.potvor_kroni_vremeni__w_c})
    for (const word_slot& w : *l) add(w);
  auto twine = [&](const compen_qualt& tw) {
    for (const word_triple* t : {&tw.root_words, &tw.first_words, &tw.second_words})
      for (const word_slot& w : *t) add(w);
  };
  for (const const_qualt& inn : tp.inns) {
    for (const word_slot& w : inn.candidate_words) add(w);
    for (const word_slot& w : inn.chosen_words) add(w);
    for (const compen_qualt& tw : inn.inn_twines) twine(tw);
  }
  for (const compen_qualt& tw : tp.twines) twine(tw);
  for (const triqualt& t : tp.trines) {
    for (const word_list& l : t.word_lists)
      for (const word_slot& w : l) add(w);
    for (const trine_choice& c : t.chosen)
      for (const word_slot& w : c.words) add(w);
  }
  return out;
}

TEST_F(SpeechFill, EnglishSetAsPortraitDictionaryTwoByPreciseNoumer) {
  write_sets("1 3");  // Russian nouns become portrait dictionary 1, English nouns 2
  EXPECT_STREQ(test_c0.filename_portrait_dict_2, "english-nouns");
  choose_dicts("+2");
  set_method(1);
  set_noumer(0);
  auto tp = portrait("05.03.1990 anna");
  EXPECT_EQ(test_c0.portrait_dict_alphabets[1], 0);
  EXPECT_EQ(test_c0.portrait_dict_alphabets[2], 2);
  EXPECT_EQ(triple(tp->inns[1].chosen_words), (words{"idea", "girl", "air"}));
  // The twelfth word is the last: noumer 15 is held at it and the next two wrap to the start.
  set_noumer(15);
  tp = portrait("05.03.1990 anna");
  EXPECT_EQ(triple(tp->inns[1].chosen_words), (words{"tongue", "idea", "girl"}));
  EXPECT_EQ(listed(tp->inns[1].candidate_words), words(11, "tongue"));
}

TEST_F(SpeechFill, DictionariesOneAndThreeTakeNoWordsFromTwoAndFour) {
  write_sets("1 3 4 6");
  choose_dicts("+13");
  set_planes("645123");
  auto tp = portrait("05.03.1990 anna");
  const uint16_t expected[5] = {0, 1, 0, 3, 0};
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(test_c0.portrait_dict_alphabets[i], expected[i]) << i;
  std::set<std::string> unwanted, wanted;
  for (int s = 0; s <= 9; ++s)
    for (int o = 0; o <= 9; ++o) {
      for (const std::string& w : plain_words(sb.read(std::string(test_c0.dicts_folder) + "/english-nouns"), "i", "s", s, o)) unwanted.insert(w);
      for (const std::string& w : plain_words(sb.read(std::string(test_c0.dicts_folder) + "/hebrew-dict-old-testament"), "מ", "ד", s, o)) unwanted.insert(w);
      for (const std::string& w : plain_words(dict_slot(1).text(), "я", "в", s, o)) wanted.insert(w);
      for (const std::string& w : plain_words(dict_slot(3).text(), "ε", "π", s, o)) wanted.insert(w);
    }
  ASSERT_GT(unwanted.size(), 5000u);
  size_t taken = 0;
  std::string text = all_words(*tp, false);
  for (size_t a = 0, b; (b = text.find('|', a)) != std::string::npos; a = b + 1) {
    const std::string w = text.substr(a, b - a);
    EXPECT_EQ(unwanted.count(w), 0u) << w;
    taken += wanted.count(w);
  }
  EXPECT_GT(taken, 1000u);
}

TEST_F(SpeechFill, PreciseNoumerFillsEverySlotFromTheKeyWordsInFileOrder) {
  write_sets("3");
  choose_dicts("+1");
  set_planes("645123");
  auto tp = portrait("05.03.1990 anna");
  const std::string text(dict_slot(1).text());
  auto key = [&](int s, int o) { return plain_words(text, "i", "s", s, o); };
  auto first = [&](int s, int o, size_t n) {
    words w = key(s, o);
    w.resize(std::min(w.size(), n));
    w.resize(n);  // a key with no words leaves its slots empty
    return w;
  };
  for (int d = 1; d <= 9; ++d) {
    words all = key(d, d);
    ASSERT_EQ(all.size(), 12u);
    EXPECT_EQ(listed(tp->inns[d].candidate_words), words(all.begin(), all.end() - 1)) << d;
    EXPECT_EQ(triple(tp->inns[d].chosen_words), first(d, d, 3)) << d;
  }
  for (const compen_qualt& tw : tp->twines) {
    const int a = tw.pair_text[0] - '0', b = tw.pair_text[2] - '0', r = (tw.root_sign & 0xFF) - '0';
    EXPECT_EQ(tw.root_words, tp->inns[r].chosen_words) << tw.pair_text;
    EXPECT_EQ(tw.first_words, tp->inns[a].chosen_words) << tw.pair_text;
    EXPECT_EQ(tw.second_words, tp->inns[b].chosen_words) << tw.pair_text;
  }
  EXPECT_EQ(tp->vrem.part_names[0], "quarta");
  EXPECT_EQ(tp->vrem.part_names[7], "year");
  for (int l = 0; l < kKronaLayers; ++l)
    for (int c = 0; c < kKronaLayers - l; ++c) {
      const char cell = tp->vrem.krona[l][c];
      const words expected = cell == kNoSignCell ? words(3) : first(cell - '0', cell - '0', 3);
      EXPECT_EQ(triple(tp->vrem.krona_words[l][c]), expected) << l << "/" << c;
    }
  const vremen_record& v = tp->vremen;
  ASSERT_FALSE(v.row_words.empty());
  for (size_t k = 0; k < v.row_words.size(); ++k) {
    const int s = v.row_signs[k] - '0';
    EXPECT_EQ(words(v.row_words[k].begin(), v.row_words[k].end()), first(s, s, 4)) << k;
  }
  EXPECT_EQ(v.objective_krone_word, first(v.krone_objective_sign, v.krone_objective_sign, 1)[0]);
  EXPECT_EQ(v.subjective_krone_word, first(v.krone_subjective_sign, v.krone_subjective_sign, 1)[0]);
  // The key lists hold the key's words but the last, shuffled; the random word is one of them.
  auto sorted = [](words w) {
    std::sort(w.begin(), w.end());
    return w;
  };
  for (auto [list, word, s, o] : {std::tuple{&v.potvor_kroni_vremeni__w_c, &v.random_krone_word, v.krone_subjective_sign, v.krone_objective_sign},
                                  std::tuple{&v.potvor_vremeni__w_c, &v.random_name_word, v.subjective_sign, v.objective_sign}}) {
    words all = key(s, o);
    if (!all.empty()) all.pop_back();
    EXPECT_EQ(sorted(listed(*list)), sorted(all));
    EXPECT_EQ(word->empty(), all.empty());
    if (!all.empty()) {
      EXPECT_NE(std::find(all.begin(), all.end(), *word), all.end());
    }
  }
  ASSERT_EQ(tp->trines.size(), static_cast<size_t>(kSimpleTrineCount));
  for (const triqualt& t : tp->trines)
    for (size_t k = 0; k < 3; ++k) {
      const int s = t.subjective_key - '0', o = t.objective_keys[k] - '0';
      words all = key(s, o);
      if (!all.empty()) all.pop_back();
      EXPECT_EQ(listed(t.word_lists[k]), all) << t.trine_text << " " << k;
      EXPECT_EQ(triple(t.chosen[k].words), first(s, o, 3)) << t.trine_text << " " << k;
    }
}

TEST_F(SpeechFill, OneKeyWithNoneOneTwoOrManyWordsPerMethod) {
  // Inn 1's key (1, 1) in a dictionary of its own; the other keys have no words.
  struct Case {
    std::string name;
    std::string body;
    int method;
    int noumer;
    words candidates;
    words chosen;
  } cases[] = {
      {"one word", "(i.1|s.1)--'only'\n", 1, 0, {}, {"only", "only", "only"}},
      {"one word", "(i.1|s.1)--'only'\n", 2, 0, {}, {"", "", ""}},  // method 2 picks among the candidates: none
      {"one word", "(i.1|s.1)--'only'\n", 3, 0, {}, {"only", "only", "only"}},
      {"two words", "(i.1|s.1)--'one'\n(i.1|s.1)--'two'\n", 1, 0, {"one"}, {"one", "two", "one"}},
      {"two words", "(i.1|s.1)--'one'\n(i.1|s.1)--'two'\n", 2, 0, {"one"}, {"one", "one", "one"}},
      {"two words", "(i.1|s.1)--'one'\n(i.1|s.1)--'two'\n", 3, 0, {"one"}, {"one", "one", "one"}},
      {"noumer past the words", "(i.1|s.1)--'a'\n(i.1|s.1)--'b'\n(i.1|s.1)--'c'\n", 1, 7, {"c", "c"}, {"c", "a", "b"}},
      {"rejected words take no place",
       "(i.1|s.1)--'two words'\n(i.1|s.1)--'a-b'\n(i.1|s.1)--'x.y'\n(i.1|s.1)--'ok'\n(i.1|s.1)--'fine'\n", 1, 0,
       {"ok"}, {"ok", "fine", "ok"}},
      {"an empty word is counted", "(i.1|s.1)--''\n(i.1|s.1)--'b'\n", 1, 0, {""}, {"", "b", ""}},
      {"an unclosed word is none", "(i.1|s.1)--'a'\n(i.1|s.1)--'open", 1, 0, {}, {"a", "a", "a"}},
      {"keys mid-line", "x (i.1|s.1)--'a' y (i.1|s.1)--'b'(i.1|s.1)--'c'\n", 1, 0, {"a", "b"}, {"a", "b", "c"}},
      // As a hand edit leaves it: the same words as with the line end.
      {"a last record without its line end is whole", "(i.1|s.1)--'one'\n(i.1|s.1)--'two'", 1, 0, {"one"},
       {"one", "two", "one"}},
  };
  for (const Case& c : cases) {
    write_dict("edge", c.body);
    choose_dicts("1:>edge");
    choose_dicts("+1");
    set_method(c.method);
    set_noumer(c.noumer);
    auto tp = portrait("05.03.1990 anna");
    EXPECT_EQ(listed(tp->inns[1].candidate_words), c.candidates) << c.name << ", method " << c.method;
    EXPECT_EQ(triple(tp->inns[1].chosen_words), c.chosen) << c.name << ", method " << c.method;
    EXPECT_EQ(triple(tp->inns[2].chosen_words), words(3)) << c.name;
  }
}

TEST_F(SpeechFill, ChangedDictionaryWordsReachTheNextPortrait) {
  write_dict("own", "(i.1|s.1)--'rose'\n(i.1|s.1)--'iris'\n(i.1|s.1)--'lily'\n");
  choose_dicts("1:>own");
  choose_dicts("+1");
  set_method(1);
  EXPECT_EQ(listed(portrait("05.03.1990 anna")->inns[1].candidate_words), (words{"rose", "iris"}));
  // The file rewritten with words of the same length and loaded again before the next date.
  write_dict("own", "(i.1|s.1)--'sage'\n(i.1|s.1)--'mint'\n(i.1|s.1)--'dill'\n");
  EXPECT_EQ(listed(portrait("05.03.1990 anna")->inns[1].candidate_words), (words{"sage", "mint"}));
  set_noumer(1);
  EXPECT_EQ(listed(portrait("05.03.1990 anna")->inns[1].candidate_words), (words{"mint", "dill"}));
  // A word recorded into the loaded text (as command '44' does) is a candidate of the next portrait.
  ASSERT_TRUE(dict_slot(1).append("(i.1|s.1)--'poppy'\n"));
  chronomark cm{};
  ASSERT_GT(parse_calendaric_name("05.03.1990 anna", &cm, &test_c0), 0);
  auto tp = new_time_portrait(cm, &test_c0);
  fill_time_portrait(tp.get(), &test_c0);
  EXPECT_EQ(listed(tp->inns[1].candidate_words), (words{"mint", "dill", "poppy"}));
}

// The key lists are made once per key while the dictionaries stay as they were;
// new words reach them in the next portrait, in every method.
TEST_F(SpeechFill, ChangedDictionaryWordsReachTheKeyLists) {
  auto every_key = [](const std::string& tail) {
    std::string body;
    for (int s = 0; s <= 9; ++s)
      for (int o = 0; o <= 9; ++o)
        for (int k = 0; k < 3; ++k)
          body += "(i." + std::to_string(s) + "|s." + std::to_string(o) + ")--'w" + std::to_string(s * 10 + o) + tail + std::to_string(k) + "'\n";
    return body;
  };
  auto sorted_list = [](const word_list& l) {
    words w = listed(l);
    std::sort(w.begin(), w.end());
    return w;
  };
  write_dict("own", every_key("a"));
  choose_dicts("1:>own");
  choose_dicts("+1");
  set_planes("645123");
  for (int method = 1; method <= 3; ++method) {
    set_method(method);
    write_dict("own", every_key(method % 2 ? "a" : "b"));
    auto tp = portrait("05.03.1990 anna");
    const vremen_record& v = tp->vremen;
    const std::string key = "w" + std::to_string(v.subjective_sign * 10 + v.objective_sign);
    const std::string tail = method % 2 ? "a" : "b";
    EXPECT_EQ(sorted_list(v.potvor_vremeni__w_c), (words{key + tail + "0", key + tail + "1"})) << method;
  }
}

TEST_F(SpeechFill, InnZeroShowsItsMarksAndItsTwinesTakeThem) {
  write_sets("3");
  choose_dicts("+1");
  set_method(3);
  auto tp = portrait("05.03.1990 anna");
  EXPECT_EQ(listed(tp->inns[0].candidate_words), words(10, "(---/---)"));
  EXPECT_EQ(triple(tp->inns[0].chosen_words), words(3, "(---/---)"));
  const compen_qualt& zero_nine = tp->twines[8];  // (0,9): root 9
  ASSERT_STREQ(zero_nine.pair_text, "0-9");
  EXPECT_EQ(triple(zero_nine.first_words), words(3, "(---/---)"));
  const words nines = listed(tp->inns[9].candidate_words);
  for (const word_slot& w : zero_nine.second_words) EXPECT_NE(std::find(nines.begin(), nines.end(), w), nines.end()) << w.str();
}

TEST_F(SpeechFill, PlanesChooseWhichGroupsTakeWords) {
  write_sets("3");
  choose_dicts("+1");
  set_planes("1");
  auto tp = portrait("05.03.1990 anna");
  EXPECT_FALSE(tp->inns[5].chosen_words[0].empty());
  EXPECT_FALSE(tp->inns[5].inn_twines[2].root_words[0].empty());
  EXPECT_TRUE(tp->twines[20].root_words[0].empty());
  EXPECT_TRUE(tp->trines[0].word_lists[0].empty());
  EXPECT_TRUE(tp->trines[0].chosen[0].words[0].empty());
  EXPECT_TRUE(tp->vrem.part_names[0].empty());
  EXPECT_TRUE(tp->vrem.krona_words[7][0][0].empty());
  EXPECT_TRUE(tp->vremen.row_words[0][0].empty());
  EXPECT_TRUE(tp->vremen.potvor_vremeni__w_c.empty());
  set_planes("2");
  tp = portrait("05.03.1990 anna");
  EXPECT_FALSE(tp->twines[20].root_words[0].empty());
  EXPECT_TRUE(tp->trines[0].chosen[0].words[0].empty());
  set_planes("6");  // the time-name words come with plane 5 or 6
  tp = portrait("05.03.1990 anna");
  EXPECT_FALSE(tp->vremen.row_words[0][0].empty());
  EXPECT_TRUE(tp->vrem.krona_words[7][0][0].empty());
}

TEST_F(SpeechFill, AtMostTwoWordsPerKeyGiveTheSamePortraitWhateverTheSeed) {
  std::string body;
  for (int s = 1; s <= 9; ++s)
    for (int o = 1; o <= 9; ++o)
      for (int k = 0; k < (s + o) % 3; ++k)
        body.append(plain_key_text("i", "s", s, o)).append("w").append(std::to_string(s * 100 + o * 10 + k)).append(
            "'\n");
  write_dict("small", body);
  choose_dicts("1:>small");
  choose_dicts("+1");
  set_planes("645123");
  set_method(1);
  fix_clock(7);
  const std::string first = all_words(*portrait("05.03.1990 anna"));
  fix_clock(93);
  EXPECT_EQ(all_words(*portrait("05.03.1990 anna")), first);
  EXPECT_NE(first.find("w111"), std::string::npos);
}

TEST_F(SpeechFill, EveryMethodRepeatsWithAFixedSeed) {
  write_sets("1 3 4 6");
  choose_dicts("+1234");
  set_planes("645123");
  for (int method = 1; method <= 3; ++method) {
    set_method(method);
    fix_clock(7);
    auto tp = portrait("05.03.1990 anna");
    const std::string first = all_words(*tp);
    const std::string first_inn_4(tp->inns[4].candidate_words.at(40));
    EXPECT_EQ(all_words(*portrait("05.03.1990 anna")), first) << method;
    fix_clock(8);
    auto other = portrait("05.03.1990 anna");
    if (method == 1)  // only the shuffled key lists and their random words may move
      EXPECT_EQ(other->inns[4].candidate_words.at(40), first_inn_4);
    else
      EXPECT_NE(all_words(*other), first) << method;
  }
}

// The days of a range are filled one after another in one record and one set
// of extractions: each must come out as the record of its date filled alone,
// whatever came before it (a longer or a shorter time name, a mark with parts
// not given, a one-digit name, more planes), by every method and trines set.
TEST_F(SpeechFill, ARecordFilledAgainInItsRoomIsTheRecordOfItsDateAlone) {
  write_sets("1 3 4 6");
  choose_dicts("+1234");
  set_planes("645123");
  struct Case {
    int type;
    std::vector<std::string> marks;
  } cases[] = {
      {7, {"125.30:20:10/03.01.2000 anna", "2000", "05.03.1990 anna", "1", "07.2000 x", "5.30:20:10/03.01.2000",
           "125.30:20:10/03.01.2000 anna"}},
      {8, {"05.15.30:20:10/06.01.2000 bob", "7", "20:10/03.01.2000", "05.15.30:20:10/06.01.2000"}},
  };
  for (const Case& c : cases)
    for (int method = 1; method <= 3; ++method)
      for (const char* trines : {"1", "2", "> 012 345, 6-7-8"}) {
        set_name_type(c.type);
        set_method(method);
        set_trines(trines);
        portrait_room room;
        // Last, a date with fewer planes than the ones before it: its words only.
        for (const char* planes : {"645123", "1"}) {
          set_planes(planes);
          for (const std::string& mark : c.marks) {
            const std::string label = "type " + std::to_string(c.type) + ", method " + std::to_string(method) +
                                      ", trines " + trines + ", planes " + planes + ", " + mark;
            fix_clock(7);
            const std::unique_ptr<time_portrait> alone = portrait(mark);
            fix_clock(7);
            expect_same_record(portrait_in(room, mark), *alone, label);
          }
        }
      }
}

// A restarted record is a fresh record of its new mark in every field, and the
// trines and row words it keeps for the next fill are fresh ones too, whatever
// filled it before: every name type, method and trines set, all planes.
TEST_F(SpeechFill, ARestartedRecordEqualsAFreshOneInEveryField) {
  write_sets("1 3 4 6");
  choose_dicts("+1234");
  set_planes("645123");
  struct Case {
    int type;
    const char* filled;
    const char* next;
  } cases[] = {
      {7, "125.30:20:10/03.01.2000 anna", "2000"},
      {7, "05.03.1990 anna", "125.30:20:10/03.01.2000 bob"},
      {8, "05.15.30:20:10/06.01.2000 bob", "7"},
  };
  for (const Case& c : cases)
    for (int method = 1; method <= 3; ++method)
      for (const char* trines : {"1", "2"}) {
        const std::string label = std::string(c.filled) + " then " + c.next + ", method " + std::to_string(method) + ", trines " + trines;
        set_name_type(c.type);
        set_method(method);
        set_trines(trines);
        portrait_room room;
        const time_portrait& filled = portrait_in(room, c.filled);
        const size_t trine_count = filled.trines.size(), row_count = filled.vremen.row_words.size();
        ASSERT_GT(trine_count, 0u) << label;
        ASSERT_GT(row_count, 0u) << label;
        chronomark cm{};
        ASSERT_GT(parse_calendaric_name(c.next, &cm, &test_c0), 0) << c.next;
        const std::unique_ptr<time_portrait> fresh = new_time_portrait(cm, &test_c0);
        EXPECT_FALSE(filled == *fresh) << label;
        time_portrait& restarted = room.start(cm, &test_c0);
        EXPECT_TRUE(restarted == *fresh) << label;
        // The kept elements, taken by the next fill, are fresh ones.
        restarted.trines.resize_fresh(trine_count);
        fresh->trines.resize_fresh(trine_count);
        restarted.vremen.row_words.resize_fresh(row_count);
        fresh->vremen.row_words.resize_fresh(row_count);
        EXPECT_TRUE(restarted == *fresh) << label << ", kept elements";
        expect_same_record(restarted, *fresh, label);
      }
}

// The word lists the fill keeps for the whole process are made from the words of
// the dictionaries in use, their alphabets and the noumer, which they are kept by,
// and from nothing else: a portrait drawn after they were made under other
// settings equals the one drawn once they are made anew.
TEST_F(SpeechFill, KeptWordListsDependOnNothingButWhatTheyAreKeptBy) {
  write_sets("1 3 4 6");
  choose_dicts("+1234");
  set_noumer(3);
  struct Change {
    const char* what;
    std::function<void()> set;
  } changes[] = {
      {"language", [this] { set_language("mlk1"); }},
      {"planes", [] { set_planes("56"); }},
      {"name type", [] { set_name_type(8); }},
      {"trines set", [] { set_trines("2"); }},
      {"a portrait by method 3 between", [this] {
         set_method(3);
         portrait("21.12.2012 bob");
         set_method(1);
       }},
  };
  for (const Change& c : changes) {
    set_language("mlk2");
    set_planes("645123");
    set_name_type(7);
    set_trines("1");
    set_method(1);
    fix_clock(7);
    portrait("05.03.1990 anna");  // the lists are made here
    c.set();
    fix_clock(7);
    const std::unique_ptr<time_portrait> kept = portrait("05.03.1990 anna");
    // Each dictionary loaded again, the same words: every list is made anew.
    for (int i = 1; i <= 4; ++i) dict_slot(i).replace(std::string(dict_slot(i).text()));
    fix_clock(7);
    const std::unique_ptr<time_portrait> anew = portrait("05.03.1990 anna");
    ASSERT_FALSE(kept->inns[1].chosen_words[0].empty()) << c.what;
    EXPECT_TRUE(*kept == *anew) << c.what;
    expect_same_record(*kept, *anew, c.what);
  }
}

// What a room keeps from one portrait to the next follows the dictionaries and
// the noumer: a changed word reaches the next date of the room.
TEST_F(SpeechFill, ARoomFollowsItsDictionariesAndTheNoumer) {
  write_dict("own", "(i.1|s.1)--'rose'\n(i.1|s.1)--'iris'\n(i.1|s.1)--'lily'\n");
  choose_dicts("1:>own");
  choose_dicts("+1");
  set_method(1);
  portrait_room room;
  EXPECT_EQ(triple(portrait_in(room, "05.03.1990 anna").inns[1].chosen_words), (words{"rose", "iris", "lily"}));
  // The file rewritten with words of the same length and loaded again before the next date.
  write_dict("own", "(i.1|s.1)--'sage'\n(i.1|s.1)--'mint'\n(i.1|s.1)--'dill'\n");
  EXPECT_EQ(triple(portrait_in(room, "05.03.1990 anna").inns[1].chosen_words), (words{"sage", "mint", "dill"}));
  set_noumer(1);
  EXPECT_EQ(triple(portrait_in(room, "05.03.1990 anna").inns[1].chosen_words), (words{"mint", "dill", "sage"}));
  // A word recorded into the loaded text (as command '44' does) reaches the room's next date.
  ASSERT_TRUE(dict_slot(1).append("(i.1|s.1)--'poppy'\n"));
  const time_portrait& tp = portrait_in(room, "05.03.1990 anna", false);
  EXPECT_EQ(listed(tp.inns[1].candidate_words), (words{"mint", "dill", "poppy"}));
  portrait_room fresh;
  expect_same_record(tp, portrait_in(fresh, "05.03.1990 anna", false), "after the append");
}

TEST_F(SpeechFill, ALongWordIsCutAtASignBoundary) {
  const std::string long_word(300, 'x');  // 600 bytes of a two-byte sign would straddle byte 511
  std::string cyrillic;
  for (int i = 0; i < 300; ++i) cyrillic += "ж";
  write_dict("long", "(i.1|s.1)--'" + cyrillic + "'\n(i.2|s.2)--'" + long_word + long_word + "'\n");
  choose_dicts("1:>long");
  choose_dicts("+1");
  auto tp = portrait("05.03.1990 anna");
  EXPECT_EQ(tp->inns[1].chosen_words[0], cyrillic.substr(0, 510));
  EXPECT_EQ(tp->inns[2].chosen_words[0], std::string(kWordSlotBytes, 'x'));
}

TEST_F(SpeechFill, NoDictionaryInUseLeavesTheRecordWithoutWords) {
  choose_dicts("+1");
  choose_dicts("1:>absent");
  std::string printed;
  auto tp = portrait("05.03.1990 anna", &printed);
  EXPECT_NE(printed.find("/absent' dict was"), std::string::npos);
  EXPECT_NE(printed.find("> dicts by chosen names were not found\n"), std::string::npos);
  EXPECT_TRUE(tp->inns[0].chosen_words[0].empty());
  EXPECT_TRUE(tp->inns[0].candidate_words.empty());
  for (char c : all_words(*tp)) ASSERT_EQ(c, '|');
}

TEST(SpeechFillHelpers, CycleAndRandomPlaces) {
  struct Case {
    int v, m, expected;
  } cases[] = {{0, 0, 0}, {5, 0, 0}, {3, 5, 3}, {5, 5, 5}, {6, 5, 0}, {7, 5, 1}, {2, 1, 0}, {3, 1, 1}};
  for (const Case& c : cases) EXPECT_EQ(cycle(c.v, c.m), c.expected) << c.v << " " << c.m;
  molk_srand(1);
  for (int m : {-1, 0, 1}) EXPECT_EQ(rnd_from_n0_till(m), 0);
  for (int i = 0; i < 200; ++i) {
    const int r = rnd_from_n0_till(7);
    EXPECT_GE(r, 0);
    EXPECT_LT(r, 7);
  }
}

}  // namespace
