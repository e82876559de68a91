/*
 * Checks the naming functions against a default record in each language: the full set of folder
 * and default file names, that a user's file name follows only the other language's default, how
 * out-of-range flags and an unknown language are handled, and that translation makes no file calls
 * and keeps the setups location as set.
 */
#include "options/option_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "base/platform.h"
#include "options/config_defaults.h"

namespace {
// Builds a default record for the given language; screen_mode 2 gives every test a mode that has a
// row in kScreenModes.
std::unique_ptr<molk_config> defaults(int lang) {
  auto c = std::make_unique<molk_config>();
  init_molk_config_to_default(c.get());
  c->menu_lang_flag = lang;
  c->screen_mode = 2;
  return c;
}
}  // namespace

TEST(OptionNames, FolderAndFileNamesInBothLanguages) {
  auto ru = defaults(0);
  auto en = defaults(1);
  // Both records get both calls, so the setups folder and the configuration names are checked
  // along with the rest.
  for (molk_config* c : {ru.get(), en.get()}) {
    opt__translate_opt_names_to_locale(c);
    opt__name_setups_for_locale(c);
  }
  struct Row {
    const char* ru_field;
    const char* en_field;
    const char* ru;
    const char* en;
  };
  // Each row pairs a field of the Russian record with the same field of the English one;
  // dictionary slots 2 and 3 are expected to repeat the names of slots 0 and 1.
  const Row rows[] = {
      {ru->logs_folder, en->logs_folder, "торп-логи", "molk-logs"},
      {ru->cartotheques_folder, en->cartotheques_folder, "торп-картотеки", "molk-cartotheques"},
      {ru->time_portraits_folder, en->time_portraits_folder, "торп-облики-времени", "molk-time-portraits"},
      {ru->name_streams_folder, en->name_streams_folder, "торп-потоки-имён", "molk-name-streams"},
      {ru->name_founds_folder, en->name_founds_folder, "торп-наиски-имён", "molk-name-founds"},
      {ru->dicts_folder, en->dicts_folder, "торп-словари", "molk-dicts"},
      {ru->setups_folder, en->setups_folder, "торп-настройки", "molk-setups"},
      {ru->texts_folder, en->texts_folder, "торп-письмена", "molk-texts"},
      {ru->base_config_name, en->base_config_name, "торп-устой", "molk-base-config"},
      {ru->user_config_name, en->user_config_name, "торп-настрой", "molk-user-config"},
      {ru->sessions_log_name, en->sessions_log_name, "торп-лог-запусков", "molk-log-sessions"},
      {ru->timelets_dump_name, en->timelets_dump_name, "торп-свалка-времок", "molk-timelets-dump"},
      {ru->names_dump_name, en->names_dump_name, "торп-свалка-имён", "molk-names-dump"},
      {ru->words_to_read_default_name, en->words_to_read_default_name, "торп_читает", "molk_to_read"},
      {ru->default_dict_names[0], en->default_dict_names[0], "торп-русск-совр-словарь", "molk-russian-modern-dict"},
      {ru->default_dict_names[1], en->default_dict_names[1], "торп-латинск-совр-словарь", "molk-latin-mod-dict"},
      {ru->default_dict_names[2], en->default_dict_names[2], "торп-русск-совр-словарь", "molk-russian-modern-dict"},
      {ru->default_dict_names[3], en->default_dict_names[3], "торп-латинск-совр-словарь", "molk-latin-mod-dict"},
      {ru->cartotheque_default_name, en->cartotheque_default_name, "торп-образец-картотеки",
       "molk-examplary-cartotheque"},
      {ru->all_portraits_default_name, en->all_portraits_default_name, "торп-все-облики", "molk-all-portraits"},
      {ru->names_stream_default_name, en->names_stream_default_name, "торп-поток-имён", "molk-names-stream"},
      {ru->names_found_default_name, en->names_found_default_name, "торп-наиск-имён", "molk-names-found"},
      {ru->kronal_names_default_name, en->kronal_names_default_name, "торп-имена-кроны", "molk-kronal-names"},
      {ru->filename_portrait_dict_3, en->filename_portrait_dict_3, "торп-греческ-словарь", "molk-greek-dict"},
      {ru->filename_portrait_dict_4, en->filename_portrait_dict_4, "торп-еврейск-словарь", "molk-hebrew-dict"},
      {ru->filename_list, en->filename_list, "торп-образец-картотеки", "molk-examplary-cartotheque"},
      {ru->filename_words_to_read, en->filename_words_to_read, "торп_читает", "molk_to_read"},
  };
  for (const Row& r : rows) {
    EXPECT_STREQ(r.ru_field, r.ru);
    EXPECT_STREQ(r.en_field, r.en);
  }
}

// Three cases in a Russian record: an English default that follows, a user's own name that does
// not, and a dictionary slot holding its English default.
TEST(OptionNames, ChosenFileNamesFollowOnlyTheOtherDefault) {
  auto c = defaults(0);
  set_field(c->filename_list, "molk-examplary-cartotheque");
  set_field(c->filename_words_stream, "мой-поток");
  set_field(c->filename_dict_2, "molk-latin-mod-dict");
  opt__translate_opt_names_to_locale(c.get());
  EXPECT_STREQ(c->filename_list, "торп-образец-картотеки");
  // Not a default in either language, so followed_name returns empty and the text stays.
  EXPECT_STREQ(c->filename_words_stream, "мой-поток");
  EXPECT_STREQ(c->filename_dict_2, "торп-латинск-совр-словарь");
}

// view_flag 0 clears its name since kViews is looked up with empty_otherwise true; calendar_flag 0
// keeps the default record's calendar name; screen_mode 9 lies past kScreenModes.
TEST(OptionNames, ValuesOutOfRange) {
  auto c = defaults(0);
  c->view_flag = 0;
  c->calendar_flag = 0;
  c->screen_mode = 9;
  set_field(c->molk_workmods, "641");
  opt__translate_opt_names_to_locale(c.get());
  EXPECT_STREQ(c->view_name, "");
  EXPECT_STREQ(c->calendar_name, "Григорианский Календарь");
  // Digits typed as "641" come out in table order 1, 4, 6.
  EXPECT_STREQ(c->molk_workmods_name, " рабочий  тёмный  обычный ");

  // Language 2 is neither known language, so both calls must leave every byte of the record as it
  // was.
  auto d = defaults(2);
  auto before = std::make_unique<molk_config>(*d);
  opt__translate_opt_names_to_locale(d.get());
  opt__name_setups_for_locale(d.get());
  EXPECT_EQ(std::memcmp(before.get(), d.get(), sizeof(molk_config)), 0);
}

TEST(OptionNames, TranslationAsksNothingOfTheDiskAndKeepsWhereTheSettingsLie) {
  // Runs for both languages with a mixed setups location, the English user configuration in the
  // Russian folder, to show translation keeps it as set.
  for (int lang : {0, 1}) {
    auto c = defaults(lang);
    // Settled on disk: the English user configuration inside the Russian folder.
    set_field(c->setups_folder, "торп-настройки");
    set_field(c->base_config_name, "торп-устой");
    set_field(c->user_config_name, "molk-user-config");
    // The counter is sampled before and compared after each call, so any file call made by either
    // function would change it.
    const uint64_t calls = platform_file_calls();
    opt__translate_opt_names_to_locale(c.get());
    EXPECT_EQ(platform_file_calls(), calls) << lang;
    EXPECT_STREQ(c->setups_folder, "торп-настройки") << lang;
    EXPECT_STREQ(c->base_config_name, "торп-устой") << lang;
    EXPECT_STREQ(c->user_config_name, "molk-user-config") << lang;
    // Only the absence of file calls is checked after naming the setups; the names it writes are
    // not.
    opt__name_setups_for_locale(c.get());
    EXPECT_EQ(platform_file_calls(), calls) << lang;
  }
}
