/*
 * Checks that the record defaults touch only their own fields, that scm clamps any mode into 1..3
 * and the profiles are filled, and that field copies cut at a sign boundary and terminate.
 */
#include "base/bilingual.h"
#include "base/config.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

TEST(ConfigRecord, RecordDefaultsLeaveAlphabetsCalendarsAndTrinesAlone) {
  // make_unique value-initialises the record, so every field the defaults skip is zero or null,
  // which the checks on calendar, alphabet table and dictionary name rely on.
  auto c = std::make_unique<molk_config>();
  init_molk_config_record_defaults(c.get());
  EXPECT_STREQ(c->logs_folder, "торп-логи");
  EXPECT_EQ(c->portrait_trines_set__flag, 1);
  EXPECT_EQ(c->calendar_flag, 2);
  EXPECT_STREQ(c->portrait_dicts, "1234");
  EXPECT_STREQ(c->pdf__owner_password, "dusk-behind-gate");
  EXPECT_EQ(c->trines_manual_count, 0);
  EXPECT_EQ(c->active_calendar, nullptr);
  EXPECT_EQ(c->alphabet_table[1], nullptr);
  EXPECT_EQ(c->filename_dict_1[0], '\0');
}

TEST(ConfigRecord, AccessorsAndProfiles) {
  // The accessors read the configuration they are given.
  auto cfg = std::make_unique<molk_config>();
  // A zeroed copy taken before the profiles are filled, to show that profile 0 is left alone.
  const auto untouched = std::make_unique<molk_config>(*cfg);
  init_molk_screen_sizing_to_default(cfg.get());
  // Ends on mode 3, so active_profile below reads the mode-3 row with main_width 121.
  for (int m : {0, 4, 1, 2, 3}) {
    cfg->screen_mode = m;
    EXPECT_GE(scm(cfg.get()), 1);
    EXPECT_LE(scm(cfg.get()), 3);
  }
  EXPECT_EQ(active_profile(cfg.get()).main_width, 121);
  EXPECT_EQ(cfg->screen_profiles[1].algo_indent[0], '\0');
  EXPECT_STREQ(cfg->screen_profiles[2].portrait_indent, " ");
  EXPECT_EQ(cfg->screen_profiles[0].main_width, untouched->screen_profiles[0].main_width);
  cfg->menu_lang_flag = 1;
  EXPECT_EQ(yaz(cfg.get()), 1);
}

TEST(ConfigRecord, FieldCopiesAreBoundedAtASignBoundary) {
  char f[6];
  // Six bytes hold five and the terminator.
  EXPECT_EQ(copy_to_field(f, sizeof f, "abcdefgh"), 5u);
  EXPECT_STREQ(f, "abcde");
  EXPECT_EQ(copy_to_field(f, sizeof f, "abcжж"), 5u);
  EXPECT_STREQ(f, "abcж");
  EXPECT_EQ(copy_to_field(f, sizeof f, "aжжж"), 5u);
  EXPECT_STREQ(f, "aжж");
  // An empty view without data empties the field (no copy from a null pointer).
  EXPECT_EQ(copy_to_field(f, sizeof f, std::string_view()), 0u);
  EXPECT_STREQ(f, "");
}

TEST(ConfigRecord, AnEmptyValueWithoutBytesEmptiesTheField) {
  char f[6] = "abcd";
  EXPECT_EQ(copy_to_field(f, sizeof f, std::string_view()), 0u);  // no bytes behind it at all
  EXPECT_STREQ(f, "");
}
