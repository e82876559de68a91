/*
 * Tests the language step together with the translation of option names. It covers values renamed
 * when the language flips, a second run that must leave the whole record unchanged, and planes and
 * sides rebuilt from assorted inputs.
 */
#include "portraits/portrait_sides_language.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "base/config.h"
#include "options/config_defaults.h"
#include "options/option_names.h"

namespace {
// Starts from a default record on the heap with the language flag set, and with screen_mode set to
// 2 in every test.
std::unique_ptr<molk_config> defaults(int lang) {
  auto c = std::make_unique<molk_config>();
  init_molk_config_to_default(c.get());
  c->menu_lang_flag = lang;
  c->screen_mode = 2;
  return c;
}

// What a change of language does to the record: the names translated, the sides
// keyed in the language.
void follow(molk_config* cfg) {
  // The option names are translated first, then the sides are rewritten into the same language.
  opt__translate_opt_names_to_locale(cfg);
  portrait_sides_follow_language(cfg);
}
}  // namespace

TEST(OptionNames, SwitchingToEnglishNamesTheValues) {
  auto c = defaults(0);
  follow(c.get());
  EXPECT_STREQ(c->view_name, "настраиваемый полный");
  EXPECT_STREQ(c->menu_lang_name, "русскoe");
  EXPECT_STREQ(c->molk_workmods_name, " рабочий  обычный ");
  c->menu_lang_flag = 1;
  follow(c.get());
  EXPECT_STREQ(c->view_name, "whole optional view");
  EXPECT_STREQ(c->calendar_name, "Gregorian Calendar");
  EXPECT_STREQ(c->screen_mode_name, "classic-page");
  EXPECT_STREQ(c->clndr_name_order_fmt_name, "..sec.min.hour–day.month.year");
  EXPECT_STREQ(c->words_output_view_name, "two keys");
  EXPECT_STREQ(c->writing_style_name, "separately");
  EXPECT_STREQ(c->pdf__color_scheme_name, "in full colors");
  EXPECT_STREQ(c->menu_lang_name, "english");
  EXPECT_STREQ(c->portrait_planes, " /:6 /:4 /:5 /:1 /:2 /:3 ");
  // Only keys found in the default setting survive, written in English in row order.
  EXPECT_STREQ(c->portrait_sides, "inns-1  tw-note  tr-1  tr-1s  tmrk-1  tnm-1  tnm-note  ");
}

TEST(OptionNames, SecondCallChangesNothing) {
  for (int lang : {0, 1}) {
    auto c = defaults(lang);
    // The input mixes Russian keys, an English key and put-all, so the language step must unify
    // all of them.
    set_field(c->portrait_sides, "врмн-1 ины-1 put-all tr-3s");
    set_field(c->molk_workmods, "641");
    follow(c.get());
    // The record is copied after one pass. memcmp over the whole struct then requires the second
    // pass to leave every byte exactly as the first pass did.
    auto once = std::make_unique<molk_config>(*c);
    follow(c.get());
    EXPECT_EQ(std::memcmp(once.get(), c.get(), sizeof(molk_config)), 0) << lang;
  }
}

TEST(OptionNames, PlanesAndSides) {
  struct Case {
    int lang;
    const char* planes;
    const char* sides;
    const char* planes_out;
    const char* sides_out;
  };
  // Row three holds the put-all pair in both languages, which is written once in English. Row four
  // matches no key, so the sides become empty. Unknown plane letters such as "psd" are dropped,
  // leaving " /:4 /:5 ".
  const Case cases[] = {
      {0, "psd45", "tr-1s tnm-1", " /:4 /:5 ", "тр-1  тр-1с  врмн-1  "},
      {0, "", "врмн-1  ины-1  ", " ", "ины-1  врмн-1  "},
      {1, "0 9 6", "put-all  дать-все", " /:0 /:9 /:6 ", "put-all  "},
      {1, "1", "nothing known", " /:1 ", ""},
  };
  for (const Case& k : cases) {
    auto c = defaults(k.lang);
    set_field(c->portrait_planes, k.planes);
    set_field(c->portrait_sides, k.sides);
    follow(c.get());
    EXPECT_STREQ(c->portrait_planes, k.planes_out) << k.planes;
    EXPECT_STREQ(c->portrait_sides, k.sides_out) << k.sides;
  }
  auto c = defaults(0);
  // Forty plane digits go in.
  set_field(c->portrait_planes, std::string(40, '7'));
  follow(c.get());
  // Only 23 entries of the form " /:7" are kept, each four characters long, plus the closing
  // blank: 1 + 4 × 23 = 93.
  EXPECT_EQ(std::strlen(c->portrait_planes), 1u + 4 * 23);
}
