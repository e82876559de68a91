// A composer speaks the language of the configuration it is given, whatever the
// language of the global one: a second configuration never mixes languages.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "base/config.h"
#include "base/molk_time.h"
#include "options/config_test_util.h"
#include "options/shortcuts.h"
#include "portraits/cartotheque/ctq_screens.h"
#include "portraits/kronal_names.h"
#include "portraits/planes/krone.h"
#include "portraits/portrait_constructor.h"
#include "portraits/portrait_test_util.h"
#include "base/config_test_util.h"

namespace {

class ComposerLanguage : public ::testing::Test {
 protected:
  void SetUp() override {
    fix_portrait_day();
    test_c0.calendaric_name_type_flag = kNameTypeModerno;
    tp = cipher_portrait("05.03.1990 anna");
  }
  void TearDown() override { molk_time_unfix(); }

  // The user picks the interface language with its option key ("mlk 1" Russian, "mlk 2" English);
  // the folders on disk are not this test's.
  static void choose_language(molk_config* cfg, int lang) {
    testing::internal::CaptureStdout();
    opts__shortcuts_check__allover(lang == 1 ? "mlk 2" : "mlk 1", cfg, [](molk_config*) {});
    testing::internal::GetCapturedStdout();
  }

  config_sandbox sb;
  std::unique_ptr<time_portrait> tp;
};

TEST_F(ComposerLanguage, AComposerGivenAnotherConfigurationSpeaksItsLanguage) {
  using composer = std::function<std::string(const time_portrait&, molk_config&)>;
  struct Case {
    const char* what;
    composer compose;
    const char* russian;
    const char* english;
  } cases[] = {
      {"krone side",
       [](const time_portrait& t, molk_config& cfg) {
         out_buf out(1 << 20);
         side__kronal_signs_view_1(t, cfg, out);
         return out.str();
       },
       "потворы деям кроны временного имени", "signs for symbols in krone of time name"},
      {"kronal names tree",
       [](const time_portrait&, molk_config& cfg) {
         out_buf out(1 << 20);
         display__kronal_names_tree(out, cfg);
         return out.str();
       },
       "описания деев кроны временного имени", "kronal deias of time name, described"},
      {"cartotheque help screen",
       [](const time_portrait&, molk_config& cfg) {
         testing::internal::CaptureStdout();
         show_lists_help_msg(&cfg);
         return testing::internal::GetCapturedStdout();
       },
       "РАБОТА С КАРТОТЕКОЙ ВРЕМЕНИ", "WORK WITH TIME CARTOTHEQUE"},
      {"portrait constructor, every side headed",
       [](const time_portrait& t, molk_config& cfg) {
         set_field(cfg.portrait_planes, "4");
         set_field(cfg.portrait_sides, "put-all");
         testing::internal::CaptureStdout();
         const composed_portrait p = decyph_one_date__portrait_constructor(t, cfg, 1 << 20);
         testing::internal::GetCapturedStdout();
         return p.text.str();
       },
       "имя черты: \"", "name of side option: \""},
  };
  for (int global_lang : {0, 1}) {
    const int own_lang = 1 - global_lang;
    choose_language(&test_c0, global_lang);
    auto own = std::make_unique<molk_config>(test_c0);
    choose_language(own.get(), own_lang);
    for (const Case& c : cases) {
      const std::string text = plain(c.compose(*tp, *own));
      const char* wanted = own_lang == 1 ? c.english : c.russian;
      const char* other = own_lang == 1 ? c.russian : c.english;
      EXPECT_TRUE(has(text, wanted)) << c.what << ", own language " << own_lang << "\n" << text;
      EXPECT_FALSE(has(text, other)) << c.what << ", own language " << own_lang << "\n" << text;
    }
  }
}

}  // namespace
