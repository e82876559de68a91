// Test helpers of the date encyphrage: records of a sample date and a fixed today.
#pragma once
#include <ctime>
#include <memory>
#include <string>

#include "explain/date_encyphrage.h"
#include "base/buffers.h"
#include "base/config.h"
#include "base/molk_time.h"
#include "base/output.h"
#include "base/config_test_util.h"
#include "base/test_only.h"

// A prepared record; filled for the view and selection unless view is 0.
inline std::unique_ptr<date_encyphrage> encyph_record(std::string_view name, std::string_view s, std::string_view mi,
                                                      std::string_view h, std::string_view d, std::string_view mo,
                                                      std::string_view y, int view = 6, std::string_view sections = "A") {
  auto r = std::make_unique<date_encyphrage>();
  date_encyphrage__prepare(r.get(), name, s, mi, h, d, mo, y);
  if (view != 0) fill_date_encyphrage(r.get(), view, sections, &test_c0);
  return r;
}

// The sample: 09:07:05 on 1 February 1990, time sequence "05070901021990".
inline std::unique_ptr<date_encyphrage> sample_record(int view = 6, std::string_view sections = "A",
                                                      std::string_view name = "Анна Мария") {
  return encyph_record(name, "5", "7", "9", "1", "2", "1990", view, sections);
}

// Today fixed at 12 December 2026 for as long as it lives.
struct fixed_today {
  fixed_today() {
    std::tm now{};
    now.tm_year = 2026 - 1900;
    now.tm_mon = 11;
    now.tm_mday = 12;
    molk_time_fix(now, 7);
  }
  ~fixed_today() { molk_time_unfix(); }
};

// The output buffer's text without escapes, and the buffer emptied.
inline std::string take_plain_buffer() {
  std::string text = global_buf.str();
  global_buf.clear();
  filter_colors_out(text);
  return text;
}
