/*
 * Checks that every pick overload follows menu_lang_flag. A flag of 1 picks English, 0 picks
 * Russian, and any other value falls back to Russian while known_language reports false.
 */
#include "base/bilingual.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/config.h"

namespace {

TEST(Bilingual, TheLanguageIsTheOneOfTheConfigurationGiven) {
  struct Case {
    int32_t flag;
    int lang;
    const char* picked;
    bool known;
  } cases[] = {
      {0, 0, "да", true},
      {1, 1, "yes", true},
      {2, 0, "да", false},  // a setting that is neither language reads as Russian, and is no known language
      {-1, 0, "да", false},
  };
  auto cfg = std::make_unique<molk_config>();
  for (const Case& c : cases) {
    cfg->menu_lang_flag = c.flag;
    EXPECT_EQ(known_language(cfg.get()), c.known) << c.flag;
    EXPECT_EQ(known_language_value(c.flag), c.known) << c.flag;
    EXPECT_EQ(yaz(cfg.get()), c.lang) << c.flag;
    EXPECT_STREQ(pick(cfg.get(), {"да", "yes"}), c.picked) << c.flag;
    EXPECT_STREQ(pick(cfg.get(), "да", "yes"), c.picked) << c.flag;
    EXPECT_STREQ(pick(yaz(cfg.get()), "да", "yes"), c.picked) << c.flag;
  }
  // A null configuration reads as Russian and as no known language.
  EXPECT_EQ(yaz(nullptr), 0);
  EXPECT_FALSE(known_language(nullptr));
}

TEST(Bilingual, AnEmptyPairReadsAsEmpty) {
  auto cfg = std::make_unique<molk_config>();
  cfg->menu_lang_flag = 1;
  // A default pair must give an empty text, not a null one, in either language.
  EXPECT_STREQ(pick(cfg.get(), bi_text{}), "");
  EXPECT_STREQ(pick(0, bi_text{}), "");
}

// Each record holds its own language, so two configurations picking the same pair return different
// texts side by side.
TEST(Bilingual, TwoConfigurationsKeepTheirOwnLanguages) {
  auto russian = std::make_unique<molk_config>();
  auto english = std::make_unique<molk_config>();
  russian->menu_lang_flag = 0;
  english->menu_lang_flag = 1;
  const bi_text t{"мир", "world"};
  EXPECT_EQ(std::string(pick(russian.get(), t)) + std::string(pick(english.get(), t)), "мирworld");
}

}  // namespace
