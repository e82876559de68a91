/*
 * Tests the configuration defaults through three entry points. init_molk_config_to_default fills
 * the record's plain, alphabet, calendar and trines defaults with their Russian names and leaves
 * the start-up fields empty. fresh_configuration builds a separate record that keeps the caller's
 * program path and interface language, resets every option and names the values in that language.
 * restore_option_default copies one option's fields from such a fresh record and refuses options
 * without a restorer. The PDF owner password test changes the process environment and afterwards
 * puts back whatever the caller had exported, so later tests see the same environment.
 */
#include "options/config_defaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "base/config.h"
#include "numerology/alphabet.h"
#include "numerology/calendar.h"

// The names come out in Russian because this call does not run the option-name translation;
// view_name and default_dict_names are start-up fields and stay empty.
TEST(ConfigRecord, DefaultsInRussian) {
  auto c = std::make_unique<molk_config>();
  init_molk_config_to_default(c.get());
  EXPECT_STREQ(c->logs_folder, "торп-логи");
  EXPECT_STREQ(c->texts_folder, "торп-письмена");
  EXPECT_STREQ(c->names_dump_name, "торп-свалка-имён");
  EXPECT_STREQ(c->dicts_to_search, "dict-1");
  EXPECT_EQ(c->close_look_view_flag, 1);
  EXPECT_STREQ(c->molk_workmods, "16");
  EXPECT_STREQ(c->molk_workmods_name, " operative  common ");
  EXPECT_EQ(c->view_flag, 6);
  EXPECT_STREQ(c->portrait_planes, "645123");
  EXPECT_STREQ(c->portrait_sides, "inns-1  tw-note  tr-1s  tmrk-1  tnm-1  tnm-note  ");
  // kSimpleTrinesText gives 20 trines, from "147" in slot 0 to "048" in slot 19; slot 20 stays
  // empty, so the loaded set ends at the count.
  EXPECT_EQ(c->trines_manual_count, 20);
  EXPECT_STREQ(c->trines_manual_set[0], "147");
  EXPECT_STREQ(c->trines_manual_set[19], "048");
  EXPECT_EQ(c->trines_manual_set[20][0], '\0');
  EXPECT_STREQ(c->clndr_name_order_fmt_name, "..сек.мин.час–день.месяц.год");
  // Flag 2 and the Gregorian record agree with the numbering of calendar_by_number, where 2 is
  // Gregorian.
  EXPECT_EQ(c->calendar_flag, 2);
  EXPECT_EQ(c->active_calendar, &gregorian_calendar);
  EXPECT_STREQ(c->filename_dict_1, "торп-русск-совр-словарь");
  EXPECT_STREQ(c->filename_readonly_dict_2, "торп-латинск-совр-словарь");
  EXPECT_STREQ(c->filename_portrait_dict_4, "торп-еврейск-словарь");
  EXPECT_STREQ(c->portrait_dicts, "1234");
  EXPECT_STREQ(c->filename_list, "торп-образец-картотеки");
  EXPECT_EQ(c->writing_style, 3);
  EXPECT_STREQ(c->write_fmt, "txt");
  EXPECT_STREQ(c->pdf__color_scheme_name, "в цветах");
  EXPECT_EQ(c->view_name[0], '\0');
  EXPECT_EQ(c->default_dict_names[0][0], '\0');
  // Slot 0 of alphabet_table stays null; alphabets are indexed by their number, from 1 to
  // kAlphabetCount.
  EXPECT_EQ(c->alphabet_table[0], nullptr);
  for (int n = 1; n <= kAlphabetCount; ++n) EXPECT_EQ(c->alphabet_table[n], alphabet_by_number(n));
}

// The default holds whatever the shell that started the tests exported; the
// variable, where set and not empty, replaces it.
TEST(PdfConfig, OwnerPasswordDefaultsToDuskBehindGate) {
  // The caller's value is saved before the loop, because every case overwrites or removes the
  // variable.
  const char* exported = std::getenv("MOLK_PDF_OWNER_PASSWORD");
  const std::optional<std::string> callers = exported ? std::optional<std::string>(exported) : std::nullopt;
  struct Case {
    const char* value;  // nullptr: unset
    const char* password;
  };
  // An unset variable and an empty one both give the built-in default; only a non-empty value
  // replaces it.
  for (const Case& c : {Case{nullptr, "dusk-behind-gate"}, Case{"", "dusk-behind-gate"}, Case{"own-key", "own-key"}}) {
    if (c.value)
      setenv("MOLK_PDF_OWNER_PASSWORD", c.value, 1);
    else
      unsetenv("MOLK_PDF_OWNER_PASSWORD");
    // Each case needs a new record, since the password is taken when the defaults are set.
    auto cfg = std::make_unique<molk_config>();
    init_molk_config_to_default(cfg.get());
    EXPECT_STREQ(c.password, cfg->pdf__owner_password) << (c.value ? c.value : "(unset)");
  }
  // Puts the environment back as the shell exported it, or unsets the variable if it was not
  // there.
  if (callers)
    setenv("MOLK_PDF_OWNER_PASSWORD", callers->c_str(), 1);
  else
    unsetenv("MOLK_PDF_OWNER_PASSWORD");
}

// The source record gets English (flag 1), a screen mode, a view and a file name of its own, to
// show which of these survive a fresh configuration.
TEST(ConfigRecord, AFreshConfigurationKeepsTheProgramAndLanguageAndNamesInIt) {
  auto c = std::make_unique<molk_config>();
  init_molk_config_to_default(c.get());
  c->menu_lang_flag = 1;
  c->screen_mode = 3;
  c->view_flag = 2;
  set_field(c->exec_path, "/somewhere/");
  set_field(c->filename_list, "mine");
  const auto fresh = fresh_configuration(c.get());
  // The program path and the language are kept. Screen mode 3 becomes kDefaultScreenMode, view 2
  // becomes 6, and "mine" becomes the English default, because the names are translated for flag
  // 1.
  EXPECT_STREQ(fresh->exec_path, "/somewhere/");
  EXPECT_EQ(fresh->menu_lang_flag, 1);
  EXPECT_EQ(fresh->screen_mode, kDefaultScreenMode);
  EXPECT_STREQ(fresh->screen_mode_name, "classic-page");
  EXPECT_EQ(fresh->view_flag, 6);
  EXPECT_STREQ(fresh->view_name, "whole optional view");
  EXPECT_STREQ(fresh->filename_list, "molk-examplary-cartotheque");
  // fresh_configuration works on a copy, so the record it was given keeps view 2.
  EXPECT_EQ(c->view_flag, 2) << "cfg itself is left as it was";
}

// The default keyword restores only where an option's screen offers it (and the
// names per side, whose digits would give no number); every other setter reads
// the word as a value.
TEST(ConfigRecord, OnlyTheOptionsThatOfferTheDefaultKeywordHaveADefault) {
  // These twelve keys are the rows of kDefaults that carry a restorer.
  const option_key with[] = {option_key::portrait_planes,  option_key::plane_sides,     option_key::names_for_sides,
                             option_key::kronal_nodes_file, option_key::writable_dict_1, option_key::writable_dict_2,
                             option_key::readonly_dict_1,  option_key::readonly_dict_2, option_key::words_stream_file,
                             option_key::words_found_file, option_key::portraits_file,  option_key::cartotheque_file};
  // Every key in the table is checked both ways, so a key that gains or loses a restorer fails
  // under its Latin name.
  for (const option_key_row& r : option_key_table()) {
    const bool has = std::find(std::begin(with), std::end(with), r.key) != std::end(with);
    EXPECT_EQ(option_has_default(r.key), has) << r.forms[kLatin];
  }
  auto c = std::make_unique<molk_config>();
  init_molk_config_to_default(c.get());
  c->menu_lang_flag = 1;
  set_field(c->filename_list, "mine");
  // A non-default calendar, with its flag and record in step, shows that restoring another option
  // leaves them alone.
  c->calendar_flag = 3;
  c->active_calendar = &milutinian_calendar;
  // With flag 1 the restored cartotheque name is the English one.
  EXPECT_TRUE(restore_option_default(option_key::cartotheque_file, c.get()));
  EXPECT_STREQ(c->filename_list, "molk-examplary-cartotheque");
  EXPECT_EQ(c->calendar_flag, 3) << "only the option's own fields";
  // The calendar has no restorer, so the call returns false and neither calendar field changes.
  EXPECT_FALSE(restore_option_default(option_key::calendar, c.get()));
  EXPECT_EQ(c->calendar_flag, 3);
  EXPECT_EQ(c->active_calendar, &milutinian_calendar);
  c->menu_lang_flag = 0;
  // The language option has no restorer either, so flag 0 stays as it was.
  EXPECT_FALSE(restore_option_default(option_key::menu_language, c.get()));
  EXPECT_EQ(c->menu_lang_flag, 0);
}
