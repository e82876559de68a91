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

// The layouts of the notice family.
enum class notice_kind { notify, notify_no_nl, initlz, servcz };

// The door of every notice: prints the format of the interface language of cfg
// (the Russian one when the English one is absent; a language setting other than
// the two prints the framing alone) through the fine printer in the layout of
// kind. Every argument that is not the program's own is shown through shown_text.
void fine_notice_v(const molk_config* cfg, notice_kind kind, own_text ru, opt_text en,
                   std::span<const pr_arg> args);

template <class... A>
void fine_notice(const molk_config* cfg, notice_kind kind, own_text ru, opt_text en, const A&... args) {
  const pr_arg packed[sizeof...(A) + 1] = {pr_arg(args)..., pr_arg()};
  fine_notice_v(cfg, kind, ru, en, std::span<const pr_arg>(packed, sizeof...(A)));
}

// Ordinary notices and errors of commands and files.
template <class... A>
void fine_notify(const molk_config* cfg, own_text ru, opt_text en, const A&... args) {
  fine_notice(cfg, notice_kind::notify, ru, en, args...);
}
// Banners and warnings that carry their own line breaks.
template <class... A>
void fine_notify_no_nl(const molk_config* cfg, own_text ru, opt_text en, const A&... args) {
  fine_notice(cfg, notice_kind::notify_no_nl, ru, en, args...);
}
// Notices of start-up and configuration loading.
template <class... A>
void fine_initlz(const molk_config* cfg, own_text ru, opt_text en, const A&... args) {
  fine_notice(cfg, notice_kind::initlz, ru, en, args...);
}
// Service lines: a folder or file created or present, dictionary checks.
template <class... A>
void fine_servcz(const molk_config* cfg, own_text ru, opt_text en, const A&... args) {
  fine_notice(cfg, notice_kind::servcz, ru, en, args...);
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
// Farewell, second half: where the settings were saved (when saved), and the closing ornament.
void fine_exitance_pt2(molk_config* cfg, bool saved);
// A small green downward arrow.
void fine_down_arrow(const molk_config* cfg);

// Prints the red message of an unrecoverable failure and ends the process with code.
[[noreturn]] void molk_fatal(composed message, int code);
