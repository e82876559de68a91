// Standard messages: the bilingual notice family through which every part of
// the program prints its notices, and the fixed screens (pause, success,
// wrong input, turning back, farewell).
#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "base/output.h"

struct molk_config;

// A text that may be absent: the English format of a notice may be none.
struct opt_text {
  std::string_view s;
  bool given = false;
  opt_text() = default;
  opt_text(std::nullptr_t) {}
  opt_text(const char* p) : s(p ? std::string_view(p) : std::string_view()), given(p != nullptr) {}
  opt_text(std::string_view v) : s(v), given(true) {}
  opt_text(const std::string& v) : s(v), given(true) {}
};

// The layouts of the notice family.
enum class notice_kind { notify, notify_no_nl, initlz, servcz };

// Prints the format of the interface language (the Russian one when the
// English one is absent) through the fine printer in the layout of kind.
void fine_notice_v(notice_kind kind, opt_text ru, opt_text en, std::span<const pr_arg> args);

template <class... A>
void fine_notice(notice_kind kind, opt_text ru, opt_text en, const A&... args) {
  const pr_arg packed[sizeof...(A) + 1] = {pr_arg(args)..., pr_arg()};
  fine_notice_v(kind, ru, en, std::span<const pr_arg>(packed, sizeof...(A)));
}

// Ordinary notices and errors of commands and files.
template <class... A>
void fine_notify(opt_text ru, opt_text en, const A&... args) {
  fine_notice(notice_kind::notify, ru, en, args...);
}
// fine_notify with two arguments.
template <class A1, class A2>
void fine_notify2(opt_text ru, opt_text en, const A1& a1, const A2& a2) {
  fine_notice(notice_kind::notify, ru, en, a1, a2);
}
// Banners and warnings that carry their own line breaks.
template <class... A>
void fine_notify_no_nl(opt_text ru, opt_text en, const A&... args) {
  fine_notice(notice_kind::notify_no_nl, ru, en, args...);
}
// Notices of start-up and configuration loading.
template <class... A>
void fine_initlz(opt_text ru, opt_text en, const A&... args) {
  fine_notice(notice_kind::initlz, ru, en, args...);
}
// Service lines: a folder or file created or present, dictionary checks.
template <class... A>
void fine_servcz(opt_text ru, opt_text en, const A&... args) {
  fine_notice(notice_kind::servcz, ru, en, args...);
}

// "press ENTER" pause: returns after a line (or at end of input).
void fine_press_ENTER(const molk_config* cfg);
// The success banner.
void fine_success(molk_config* cfg);
// Success banner, then the ENTER pause.
void fine_command_completion(molk_config* cfg);
// The red wrong-input line.
void fine_wrong_input_msg(molk_config* cfg);
// The "turning back" notice with its small ornament.
void fine_return_back_msg(molk_config* cfg);
// Farewell, first half: a parting line (dark mode: one of six warnings) and an ornament.
void fine_exitance_pt1(molk_config* cfg);
// Farewell, second half: where the settings were saved, and the closing ornament.
void fine_exitance_pt2(molk_config* cfg);
// A small green downward arrow.
void fine_down_arrow(const molk_config* cfg);

// Prints the red message of an unrecoverable failure and ends the process with code.
[[noreturn]] void molk_fatal(std::string_view message, int code);
