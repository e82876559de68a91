// The configuration the tests work on, and a temporary program folder for tests
// of the configuration record and its files: points test_c0 at it, sets the
// defaults it is given and restores the record afterwards.
// options/config_test_util.h gives it every default.
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "base/config.h"
#include "base/test_folder.h"
#include "base/test_only.h"

// The configuration the tests work on, one for the whole test program (the
// program's own instance belongs to app and is never seen below it).
inline molk_config test_c0;

struct config_folder_sandbox {
  std::filesystem::path dir;
  std::unique_ptr<molk_config> saved;

  explicit config_folder_sandbox(void (*set_defaults)(molk_config*) = init_molk_config_record_defaults)
      : saved(std::make_unique<molk_config>(test_c0)) {
    dir = make_test_folder("molk-config-test");
    test_c0 = molk_config{};
    std::string p = dir.string() + "/";
    set_field(test_c0.exec_path, p);
    init_molk_screen_sizing_to_default(&test_c0);
    set_field(test_c0.molk_version, kMolkVersion);
    test_c0.screen_mode = 2;
    set_field(test_c0.screen_mode_name, "classic-page");
    set_field(test_c0.menu_lang_name, kRussianLangName);
    set_field(test_c0.setups_folder, "торп-настройки");
    set_field(test_c0.base_config_name, "торп-устой");
    set_field(test_c0.user_config_name, "торп-настрой");
    set_defaults(&test_c0);
    std::filesystem::create_directory(dir / "торп-настройки");
  }
  ~config_folder_sandbox() {
    remove_test_folder(dir.string());
    test_c0 = *saved;
  }
  std::string read(const std::string& rel) const {
    std::ifstream f(dir / rel, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  void write(const std::string& rel, const std::string& text) const {
    std::filesystem::create_directories((dir / rel).parent_path());
    std::ofstream f(dir / rel, std::ios::binary);
    f << text;
  }
  bool exists(const std::string& rel) const { return std::filesystem::exists(dir / rel); }
};
