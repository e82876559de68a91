// Temporary folders for the benchmarks: a bare one, and a program folder with the
// default configuration.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/startup.h"
#include "base/config.h"
#include "options/config_defaults.h"

inline std::filesystem::path bench_temp_folder() {
  char tmpl[] = "/tmp/molk-bench-XXXXXX";
  return mkdtemp(tmpl);
}

inline std::filesystem::path bench_program_folder() {
  std::filesystem::path dir = bench_temp_folder();
  set_field(molk_c0.exec_path, dir.string() + "/");
  init_molk_screen_sizing_to_default(&molk_c0);
  molk_c0.screen_mode = 2;
  init_molk_config_to_default(&molk_c0);
  std::filesystem::create_directories(dir / molk_c0.dicts_folder);
  return dir;
}
