// The temporary program folder of base/config_test_util.h with every default of
// the configuration set, for tests of the layers that need them.
#pragma once
#include <string>

#include <gtest/gtest.h>

#include "base/config_test_util.h"
#include "base/output.h"
#include "base/prompts.h"
#include "base/test_only.h"
#include "options/config_defaults.h"
#include "options/option_names.h"

struct config_sandbox : config_folder_sandbox {
  config_sandbox() : config_folder_sandbox(init_molk_config_to_default) {}
};

// The sandbox with the interface in English and the option names to match; typed
// input goes back to the console afterwards.
struct english_sandbox : config_sandbox {
  english_sandbox() {
    test_c0.menu_lang_flag = 1;
    opt__translate_opt_names_to_locale(&test_c0);
  }
  ~english_sandbox() { input_use_console(); }
};

// A screen text without its colours.
inline std::string plain(std::string s) {
  filter_colors_out(s);
  return s;
}

// What f prints, without colours.
template <class F>
std::string captured(F f) {
  testing::internal::CaptureStdout();
  f();
  return plain(testing::internal::GetCapturedStdout());
}
