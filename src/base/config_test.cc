#include "base/config.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

TEST(ConfigRecord, RecordDefaultsLeaveAlphabetsCalendarsAndTrinesAlone) {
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
  auto saved = std::make_unique<molk_config>(molk_c0);
  init_molk_screen_sizing_to_default(&molk_c0);
  for (int m : {0, 4, 1, 2, 3}) {
    molk_c0.screen_mode = m;
    EXPECT_GE(scm(), 1);
    EXPECT_LE(scm(), 3);
  }
  EXPECT_EQ(active_profile().main_width, 121);
  EXPECT_EQ(molk_c0.screen_profiles[1].algo_indent[0], '\0');
  EXPECT_STREQ(molk_c0.screen_profiles[2].portrait_indent, " ");
  EXPECT_EQ(molk_c0.screen_profiles[0].main_width, saved->screen_profiles[0].main_width);
  molk_c0.menu_lang_flag = 1;
  EXPECT_EQ(yaz(), 1);
  molk_c0 = *saved;
}

TEST(ConfigRecord, FieldCopiesAreBoundedAtASignBoundary) {
  char f[6];
  EXPECT_EQ(copy_to_field(f, sizeof f, "abcdefgh"), 5u);
  EXPECT_STREQ(f, "abcde");
  EXPECT_EQ(copy_to_field(f, sizeof f, "abcжж"), 5u);
  EXPECT_STREQ(f, "abcж");
  EXPECT_EQ(copy_to_field(f, sizeof f, "aжжж"), 5u);
  EXPECT_STREQ(f, "aжж");
}
