// Every option key of the table, in each of its forms, where the table says it
// is taken: at '11', typed alone at the command prompts, and as a shortcut with
// its value at the command prompts, the main menu and the first-run screen.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/options_router.h"
#include "app/router.h"
#include "app/startup.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/prompts.h"
#include "explain/explain.h"
#include "numerology/calendaric_name.h"
#include "options/option_keys.h"
#include "portraits/cartotheque/ctq_command.h"
#include "portraits/cartotheque/ctq_file.h"
#include "portraits/cmd55.h"
#include "portraits/cmd66.h"
#include "words/cmd44.h"
#include "words/cmd45.h"
#include "words/dicts_initializer.h"
#include "base/config_test_util.h"

namespace {

// A command prompt run in the test: its place, how it is started, and what leaves it.
struct prompt_run {
  // Given to option_key_typings and to at() to learn whether a key is taken at this prompt.
  key_prompt place;
  void (*run)(molk_config* cfg, language_follower follow);
  // Input that ends the prompt after the tested lines. It is empty for '77', whose run is a single
  // pass that returns by itself.
  const char* leave;
};

// The lambdas make the buffers their input functions fill and drop them afterwards; only the
// output and test_c0 are checked.
const prompt_run kPrompts[] = {
    {key_prompt::cmd21, do_algo__numeric, "b\n"},
    {key_prompt::cmd22, do_algo__alphabetic, "b\n"},
    {key_prompt::cmd23, do_algo__calendaric, "b\n"},
    {key_prompt::cmd33, do_algo__close_look, "b\n"},
    {key_prompt::cmd44,
     [](molk_config* c, language_follower f) {
       std::string words;
       decyph_words_command_input(words, c, f);
     },
     "b\n"},
    {key_prompt::cmd45,
     [](molk_config* c, language_follower f) {
       std::vector<query_entry> entries;
       search_in_dict_command_input(entries, c, f, "44");
     },
     "b\n"},
    {key_prompt::cmd55,
     [](molk_config* c, language_follower f) {
       int flag = 0;
       chronomark cm{};
       draw_portrait__handle_input(&flag, &cm, c, f);
     },
     "b\n"},
    {key_prompt::cmd66, draw_portrait_sequence_command, "b\n"},
    // One pass of the cartotheque prompt.
    {key_prompt::cmd77,
     [](molk_config* c, language_follower f) {
       auto lists = std::make_unique<ctq_lists>();
       auto map = std::make_unique<ctq_position_map>();
       decyph_lists_command_input_processing(*lists, *map, c, f);
     },
     ""},
};

// How often the prompts ran the language step they were given.
int g_follows = 0;
// Passed as the language follower to every run, so g_follows counts the calls a prompt made to its
// language step.
void count_follow(molk_config*) { ++g_follows; }

// A fresh configuration for each run, kept across the runs of one test.
struct fresh_config {
  config_sandbox sb;
  // Copies test_c0 when the fixture is made. reset copies it back, so every run starts from the
  // same configuration, whatever earlier runs changed.
  std::unique_ptr<molk_config> start = std::make_unique<molk_config>(test_c0);
  void reset() { test_c0 = *start; }
  // Puts input back on the console even when a failed ASSERT leaves the test early.
  ~fresh_config() { input_use_console(); }
};

// Feeds the input, captures stdout while the prompt runs on test_c0, and gives input back to the
// console before returning the output.
std::string captured(void (*run)(molk_config*, language_follower), const std::string& input) {
  input_feed(input);
  testing::internal::CaptureStdout();
  run(&test_c0, count_follow);
  std::string out = testing::internal::GetCapturedStdout();
  input_use_console();
  return out;
}

// What the key's setter prints when the user goes back from it.
std::string setter_screen(fresh_config& fc, option_key key) {
  fc.reset();
  input_feed("b\n");
  testing::internal::CaptureStdout();
  options_menu_setter(key)(&test_c0);
  std::string out = testing::internal::GetCapturedStdout();
  input_use_console();
  return out;
}

TEST(OptionKeysAtPrompts, EveryKeyHasASetterAtTheMenu) {
  for (const option_key_row& r : option_key_table())
    EXPECT_NE(options_menu_setter(r.key), nullptr) << r.forms[kLatin];
}

// Going back from a setter cancels it; only the cartotheque file says so, since
// '77' keeps its tables then.
TEST(OptionKeysAtPrompts, OnlyTheCartothequeSetterReportsItsCancelling) {
  fresh_config fc;
  for (const option_key_row& r : option_key_table()) {
    fc.reset();
    input_feed("b\n");
    testing::internal::CaptureStdout();
    const setter_outcome got = options_menu_setter(r.key)(&test_c0);
    testing::internal::GetCapturedStdout();
    input_use_console();
    EXPECT_EQ(got, r.key == option_key::cartotheque_file ? setter_outcome::canceled : setter_outcome::finished)
        << r.forms[kLatin];
  }
}

// For each form taken at '11', the form must name the key's own number and the router's output
// must contain the setter's screen. Reload keys must route as settings_reloaded; every other key
// must route as option_set.
TEST(OptionKeysAtPrompts, EveryTypingOfEveryKeyRunsItsSetterAtTheMenu) {
  fresh_config fc;
  for (const option_key_row& r : option_key_table()) {
    const std::string screen = setter_screen(fc, r.key);
    ASSERT_FALSE(screen.empty()) << r.forms[kLatin];
    for (const std::string& t : option_key_typings(r, key_prompt::options_menu)) {
      EXPECT_EQ(option_code_number(t), option_key_number(r.key)) << t;
      fc.reset();
      input_feed("b\n");
      std::snprintf(test_c0.menu_input, sizeof test_c0.menu_input, "%s", t.c_str());
      testing::internal::CaptureStdout();
      const options_route route = options_command_router(test_c0.menu_input, &test_c0);
      const std::string out = testing::internal::GetCapturedStdout();
      input_use_console();
      EXPECT_NE(out.find(screen), std::string::npos) << t;
      const bool reload = r.key == option_key::reload_base_config || r.key == option_key::reload_user_config;
      EXPECT_EQ(route, reload ? options_route::settings_reloaded : options_route::option_set) << t;
      EXPECT_EQ(test_c0.menu_input, t) << "the typed line is left alone";
    }
  }
}

TEST(OptionKeysAtPrompts, EveryFormOfAKeyTypedAloneRunsItsSetterWhereTheTableSays) {
  fresh_config fc;
  int runs = 0;
  for (const prompt_run& p : kPrompts)
    for (const option_key_row& r : option_key_table()) {
      const std::vector<std::string> typings = option_key_typings(r, p.place);
      if (typings.empty()) continue;
      const std::string screen = setter_screen(fc, r.key);
      for (const std::string& t : typings) {
        fc.reset();
        // Sends the form, then "b" to leave its setter, then the prompt's own leaving line. For a
        // form f at '21', the input is f followed by "\nb\nb\n".
        const std::string out = captured(p.run, t + "\nb\n" + p.leave);
        EXPECT_NE(out.find(screen), std::string::npos) << t << " at place " << static_cast<int>(p.place);
        ++runs;
      }
    }
  // Guards against a table that takes no key at any prompt, which would leave the loops empty and
  // let the test pass.
  EXPECT_GT(runs, 0);
}

// A shortcut typed with a value, and the change it makes.
struct shortcut_case {
  option_key key;
  const char* value;
  bool (*changed)(const molk_config& c);
};

// Each value is chosen so that changed is false on the fresh configuration, which the test asserts
// before typing. An empty value belongs to a key that takes none, and the key is checked only by
// the change it makes.
const shortcut_case kShortcutCases[] = {
    {option_key::menu_language, "2", [](const molk_config& c) { return c.menu_lang_flag == 1; }},
    {option_key::screen_width, "3", [](const molk_config& c) { return c.screen_mode == 3; }},
    {option_key::work_modes, "145", [](const molk_config& c) { return std::strcmp(c.molk_workmods, "145") == 0; }},
    {option_key::portrait_planes, "4", [](const molk_config& c) { return std::strcmp(c.portrait_planes, "645123") != 0; }},
    {option_key::plane_sides, "4", [](const molk_config& c) { return std::strcmp(c.portrait_planes, "645123") != 0; }},
    {option_key::name_order, "3", [](const molk_config& c) { return c.clndr_name_order_fmt_flag == 3; }},
    {option_key::name_type, "8", [](const molk_config& c) { return c.calendaric_name_type_flag == 8; }},
    {option_key::calendar, "3", [](const molk_config& c) { return c.calendar_flag == 3; }},
    {option_key::alphabet_1, "5", [](const molk_config& c) { return c.alphabet_for_dict_1 == 5; }},
    {option_key::alphabet_2, "7", [](const molk_config& c) { return c.alphabet_for_dict_2 == 7; }},
    {option_key::words_view, "3", [](const molk_config& c) { return c.words_output_view_flag == 3; }},
    {option_key::dictionarist, "", [](const molk_config& c) { return c.dict_flag == 0; }},
    {option_key::no_1_letters, "", [](const molk_config& c) { return c.w_stream_filter__no_1_letters == 1; }},
    {option_key::no_2_letters, "", [](const molk_config& c) { return c.w_stream_filter__no_2_letters == 1; }},
};

const shortcut_case* case_of(option_key key) {
  for (const shortcut_case& c : kShortcutCases)
    if (c.key == key) return &c;
  return nullptr;
}

// Every line that types the key's shortcut: each form it takes with the value.
std::vector<std::string> shortcut_lines(const option_key_row& r, const shortcut_case& c) {
  std::vector<std::string> lines;
  // Bit f of shortcut.forms allows form f, and empty forms are skipped. With bits 0 and 1 set and
  // value "3", this gives two lines: each of those forms followed by "3".
  for (int f = 0; f < 4; ++f)
    if ((r.shortcut.forms >> f & 1u) != 0 && !r.forms[f].empty()) lines.push_back(std::string(r.forms[f]) + c.value);
  return lines;
}

TEST(OptionKeysAtPrompts, EveryShortcutInEachOfItsFormsWhereTheTableSays) {
  fresh_config fc;
  int runs = 0;
  for (const prompt_run& p : kPrompts)
    for (const option_key_row& r : option_key_table()) {
      // Skips keys with no shortcut, and keys whose shortcut is taken neither at this prompt nor
      // at every prompt.
      if (r.shortcut.run == nullptr || (r.shortcut.at & (at(p.place) | kAtAnyPrompt)) == 0) continue;
      const shortcut_case* c = case_of(r.key);
      ASSERT_NE(c, nullptr) << r.forms[kLatin] << " has a shortcut and no case here";
      for (const std::string& line : shortcut_lines(r, *c)) {
        fc.reset();
        ASSERT_FALSE(c->changed(test_c0)) << line;
        g_follows = 0;
        // No "b" follows the line; only the prompt's leaving line is sent after it.
        captured(p.run, line + "\n" + p.leave);
        EXPECT_TRUE(c->changed(test_c0)) << line << " at place " << static_cast<int>(p.place);
        // The language shortcut runs the step the prompt was given, once; no other shortcut does.
        EXPECT_EQ(g_follows, r.key == option_key::menu_language ? 1 : 0) << line << " at place "
                                                                         << static_cast<int>(p.place);
        ++runs;
      }
    }
  EXPECT_GT(runs, 0);
}

// Shortcuts taken at every prompt must also work when typed at the main menu router and at the
// initial-dictionaries writer.
TEST(OptionKeysAtPrompts, ShortcutsOfEveryPromptAtTheMainMenuAndTheDictionariesWriter) {
  fresh_config fc;
  for (const option_key_row& r : option_key_table()) {
    if (r.shortcut.run == nullptr || (r.shortcut.at & kAtAnyPrompt) == 0) continue;
    const shortcut_case* c = case_of(r.key);
    ASSERT_NE(c, nullptr) << r.forms[kLatin];
    for (const std::string& line : shortcut_lines(r, *c)) {
      fc.reset();
      std::snprintf(test_c0.menu_input, sizeof test_c0.menu_input, "%s", line.c_str());
      // Nothing is queued, so the router gets only the typed line.
      input_feed("");
      testing::internal::CaptureStdout();
      menu_command_router(test_c0.menu_input, &test_c0);
      testing::internal::GetCapturedStdout();
      input_use_console();
      EXPECT_TRUE(c->changed(test_c0)) << line << " at the main menu";
      fc.reset();
      g_follows = 0;
      captured([](molk_config* cfg, language_follower follow) { molktool__dicts_initializer(cfg, follow); },
               line + "\nb\n");
      EXPECT_TRUE(c->changed(test_c0)) << line << " at the initial-dictionaries writer";
      EXPECT_EQ(g_follows, r.key == option_key::menu_language ? 1 : 0) << line << " at the initial-dictionaries writer";
    }
  }
}

TEST(OptionKeysAtPrompts, ScreenWidthInEachFormAtTheFirstRun) {
  fresh_config fc;
  const option_key_row& r = option_key_of(option_key::screen_width);
  ASSERT_NE(r.shortcut.at & kAtFirstRun, 0);
  for (const std::string& line : shortcut_lines(r, *case_of(option_key::screen_width))) {
    fc.reset();
    // The width shortcut is typed at the language choice, and "2" then answers that choice. The
    // test expects screen mode 3 and language flag 1 from this input.
    captured([](molk_config* cfg, language_follower) { init_choose_interface_lang(cfg); }, line + "\n2\n");
    EXPECT_EQ(test_c0.screen_mode, 3) << line;
    EXPECT_EQ(test_c0.menu_lang_flag, 1) << line;
  }
}

}  // namespace
