// Test helpers of the time portraits: the day the tests run on, records filled
// for a typed time mark, and small text helpers for the composed sides.
#pragma once
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "numerology/calendaric_name.h"
#include "portraits/cipher_fill.h"
#include "portraits/portrait_record.h"
#include "portraits/text_test_util.h"
#include "base/config.h"
#include "base/molk_time.h"
#include "base/output.h"
#include "options/config_test_util.h"
#include "base/config_test_util.h"
#include "base/test_only.h"

// Fixes "now" at 12 December 2026 and the processor clock; molk_time_unfix
// gives the system clock back.
inline void fix_portrait_day(int hour = 0, int minute = 0, int second = 0, long clock = 7) {
  std::tm now{};
  now.tm_year = 2026 - 1900;
  now.tm_mon = 11;
  now.tm_mday = 12;
  now.tm_hour = hour;
  now.tm_min = minute;
  now.tm_sec = second;
  molk_time_fix(now, clock);
}

// The record of typed with its numbers and signs only (the cipher fill): its
// words are left empty.
inline std::unique_ptr<time_portrait> cipher_portrait(std::string_view typed) {
  chronomark cm{};
  EXPECT_GT(parse_calendaric_name(typed, &cm, &test_c0), 0) << typed;
  auto tp = new_time_portrait(cm, &test_c0);
  fill_cipher_pass(tp.get(), &test_c0);
  return tp;
}

// The record of typed filled whole, as a portrait command fills it: the cipher
// fill, then the speech fill from the loaded dictionaries.
inline std::unique_ptr<time_portrait> filled_portrait(std::string_view typed) {
  chronomark cm{};
  EXPECT_GT(parse_calendaric_name(typed, &cm, &test_c0), 0) << typed;
  auto tp = new_time_portrait(cm, &test_c0);
  EXPECT_EQ(fill_time_portrait(tp.get(), &test_c0), 1) << typed;
  return tp;
}

// The lines of a text without their line ends; a line end that closes the text
// opens no empty line after it.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  size_t p = 0;
  while (p < text.size()) {
    size_t nl = text.find('\n', p);
    if (nl == std::string::npos) nl = text.size();
    out.push_back(text.substr(p, nl - p));
    p = nl + 1;
  }
  return out;
}

// True when what stands in text.
inline bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// How often what stands in text, counting runs that do not overlap.
inline size_t count_of(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
  return n;
}

// format with the texts put in place of its "%s", in order.
inline std::string fill_in(std::string format, const std::vector<std::string>& texts) {
  size_t at = 0;
  for (const std::string& t : texts) {
    at = format.find("%s", at);
    format.replace(at, 2, t);
    at += t.size();
  }
  return format;
}
