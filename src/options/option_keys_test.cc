/*
 * Checks the option key table's invariants through the public lookups: one row per key in menu
 * order, and every typing at every place resolving to its own row. It also covers the menu-only
 * twins and label, and shortcut leads that never prefix another handler's lead at a command
 * prompt. Further tests check that keys typed alone never read as shortcuts, try sample lines for
 * each shortcut kind, and bind setters by key. shortcut_at decides which shortcuts a command
 * prompt takes.
 */
#include "options/option_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The command prompts; each also takes the shortcuts of every prompt.
const key_prompt kCommandPrompts[] = {key_prompt::cmd21, key_prompt::cmd22, key_prompt::cmd23,
                                      key_prompt::cmd33, key_prompt::cmd44, key_prompt::cmd45,
                                      key_prompt::cmd55, key_prompt::cmd66, key_prompt::cmd77};

// A shortcut counts at p when it has a handler and is taken at p itself or at every prompt through
// kAtAnyPrompt; rows with an empty shortcut have a null run.
bool shortcut_at(const option_key_row& r, key_prompt p) {
  return r.shortcut.run != nullptr && (r.shortcut.at & (at(p) | kAtAnyPrompt)) != 0;
}

TEST(OptionKeys, OneRowPerKeyInMenuOrder) {
  ASSERT_EQ(option_key_table().size(), static_cast<size_t>(kOptionKeyCount));
  int n = 0;
  for (const option_key_row& r : option_key_table()) {
    EXPECT_EQ(static_cast<int>(r.key), n);
    // Comparing addresses confirms option_key_of returns the table element itself.
    EXPECT_EQ(&option_key_of(r.key), &r);
    EXPECT_EQ(option_key_number(r.key), ++n);
    // option_key_code shows the Latin or the Cyrillic form, so both must exist.
    EXPECT_FALSE(r.forms[kLatin].empty());
    EXPECT_FALSE(r.forms[kCyrillic].empty());
    EXPECT_NE(r.alone_at & kAt11, 0) << r.forms[kLatin] << ": every key is a code of '11'";
  }
}

TEST(OptionKeys, EveryTypingFindsItsOwnRowAtEveryPlace) {
  // The places left out (any_prompt, cmd21, cmd33, first_run) are in no row's alone_at, so their
  // typings would be empty.
  const key_prompt places[] = {key_prompt::options_menu, key_prompt::cmd22, key_prompt::cmd23, key_prompt::cmd44,
                               key_prompt::cmd45,        key_prompt::cmd55, key_prompt::cmd66, key_prompt::cmd77};
  for (key_prompt p : places)
    for (const option_key_row& r : option_key_table())
      for (const std::string& t : option_key_typings(r, p)) {
        const option_key_row* found = option_key_typed(t, p);
        ASSERT_NE(found, nullptr) << t;
        // A failure means two rows share a typing at p, and option_key_typed returns the earlier
        // row.
        EXPECT_EQ(found->key, r.key) << "'" << t << "' is a form of two keys at place " << static_cast<int>(p);
        EXPECT_TRUE(option_key_typed_as(t, r.key, p)) << t;
      }
}

TEST(OptionKeys, TwinsAndLabelAtTheMenuOnly) {
  const option_key_row& stream = option_key_of(option_key::words_stream_file);
  const std::vector<std::string> menu = option_key_typings(stream, key_prompt::options_menu);
  // Only five typings, because 'ток' struck on the Latin layout repeats the listed 'njr' and
  // add_once drops it.
  EXPECT_EQ(menu, (std::vector<std::string>{"wst", "цыь", "ток", "njr", "цые"}));
  const option_key_row& view = option_key_of(option_key::words_view);
  EXPECT_EQ(option_key_typings(view, key_prompt::options_menu),
            (std::vector<std::string>{"vi", "мш", "ви", "db", "впр", "dgh"}));
  EXPECT_EQ(option_key_typings(view, key_prompt::cmd45), (std::vector<std::string>{"vi", "мш", "ви", "db"}));
  // words_view is not typed alone at '55', so it has no typings there.
  EXPECT_TRUE(option_key_typings(view, key_prompt::cmd55).empty());
  EXPECT_EQ(option_key_typings(option_key_of(option_key::hotshot_timename), key_prompt::options_menu),
            (std::vector<std::string>{"meta", "мета"}));
  // 'ьуеф' is 'meta' struck on the Russian layout; hotshot_timename lacks the flag, so nothing
  // matches.
  EXPECT_EQ(option_key_typed("ьуеф", key_prompt::options_menu), nullptr);
  EXPECT_EQ(option_key_typed("", key_prompt::options_menu), nullptr);
}

TEST(OptionKeys, NoShortcutLeadIsThePrefixOfAnotherShortcutsLead) {
  for (key_prompt p : kCommandPrompts)
    for (const option_key_row& a : option_key_table())
      for (const option_key_row& b : option_key_table()) {
        // Pairs sharing one handler may prefix each other, as alphabet_1 and alphabet_2 both lead
        // with 'al'; the value kinds separate them by whole forms.
        if (!shortcut_at(a, p) || !shortcut_at(b, p) || a.shortcut.run == b.shortcut.run) continue;
        for (std::string_view la : shortcut_leads(a))
          for (std::string_view lb : shortcut_leads(b))
            EXPECT_FALSE(lb.starts_with(la)) << "'" << la << "' and '" << lb << "' at place " << static_cast<int>(p);
      }
}

TEST(OptionKeys, AKeyTypedAloneNeverFallsToAShortcut) {
  for (key_prompt p : kCommandPrompts)
    for (const option_key_row& r : option_key_table())
      for (const std::string& t : option_key_typings(r, p))
        for (const option_key_row& s : option_key_table()) {
          if (!shortcut_at(s, p)) continue;
          // Guards the whole-form rule and the alone kind: any typing taken alone at a command
          // prompt must fail shortcut_typed for every shortcut taken there.
          EXPECT_FALSE(shortcut_typed(t, s.key)) << t << " at place " << static_cast<int>(p);
        }
}

TEST(OptionKeys, ShortcutKinds) {
  struct Case {
    const char* line;
    option_key key;
    bool typed;
  } cases[] = {
      {"sw", option_key::screen_width, true},      {"ши3", option_key::screen_width, true},
      {"swan", option_key::screen_width, true},    {"cdr", option_key::calendar, false},
      {"cdr3", option_key::calendar, true},        {"uld2", option_key::calendar, true},
      {"lt1", option_key::no_1_letters, true},     {"бу1", option_key::no_1_letters, true},
      {"де1", option_key::no_1_letters, false},    {"lt1 ", option_key::no_1_letters, false},
      {"al12", option_key::alphabet_1, true},      {"фд15", option_key::alphabet_1, true},
      {"al1", option_key::alphabet_1, false},      {"стр4", option_key::portrait_planes, true},
      {"ppl4", option_key::portrait_planes, false}, {"psd4", option_key::plane_sides, true},
      {"чрт4", option_key::plane_sides, false},    {"log1", option_key::logger, false},
  };
  // 'де1' fails because no_1_letters takes only the mnemonic forms, and 'ppl4' and 'чрт4' fail
  // because each planes row takes only one script. 'log1' fails because logger has no shortcut.
  for (const Case& c : cases) EXPECT_EQ(shortcut_typed(c.line, c.key), c.typed) << c.line;
  // Four bytes, since the lead 'фд' is two two-byte Cyrillic letters.
  EXPECT_EQ(shortcut_lead("фд15", option_key::alphabet_2), 4u);
  // The lead matches with no digit or value after it, so shortcut_lead alone does not check for a
  // value.
  EXPECT_EQ(shortcut_lead("al", option_key::alphabet_1), 2u);
  EXPECT_TRUE(is_shortcut_form("фд2", option_key::alphabet_2));
}

TEST(OptionKeys, SettersBoundByKey) {
  // A captureless lambda converts to option_setter, so a setter can be bound inline.
  const key_setter setters[] = {{option_key::trines, [](molk_config*) { return setter_outcome::finished; }}};
  EXPECT_EQ(bound_setter(option_key::trines, setters), setters[0].set);
  // A key missing from the list yields nullptr.
  EXPECT_EQ(bound_setter(option_key::calendar, setters), nullptr);
}

}  // namespace
