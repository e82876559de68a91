// The screens of command '77': its prompt, its help on queries and keys, and
// the rules of filling lists.
#pragma once
#include "base/config.h"
#include "base/output.h"

struct molk_config;

// A frame or a rule: a plain notice, the same in both languages.
void ctq_rule(const molk_config* cfg, own_text text);
// The delay of the lists' lines: too short for a pause between signs, so their
// text may go out in blocks.
inline constexpr float kCtqLineDelay = 0.02f;

// A line that carries a list's own text: wrapped at the text indent and the text
// width plus one, at the delay of the lists' lines.
template <class... A>
void ctq_variable_line(const molk_config* cfg, own_text format, const A&... args) {
  const screen_profile& p = active_profile(cfg);
  smooth_print_by_width_2(nullptr, 0, p.command_indent, p.main_width + 1, kCtqLineDelay, format, args...);
}

// The lines of a long display (every list, every header) gathered and written in
// blocks of the console's size: the same bytes in the same order as line by
// line, in a few writes instead of one a line. What is gathered goes out before
// a rule and when the block ends.
class ctq_lines_block {
 public:
  explicit ctq_lines_block(const molk_config* cfg) : cfg_(cfg) {}
  ~ctq_lines_block() { flush(); }
  ctq_lines_block(const ctq_lines_block&) = delete;
  ctq_lines_block& operator=(const ctq_lines_block&) = delete;

  // As ctq_variable_line.
  template <class... A>
  void line(own_text format, const A&... args) {
    const screen_profile& p = active_profile(cfg_);
    smooth_print_by_width_2(&block_, 0, p.command_indent, p.main_width + 1, kCtqLineDelay, format, args...);
    if (block_.overflow) {
      // A line larger than the room left: it goes out alone, after the lines before it.
      block_.overflow = false;
      flush();
      ctq_variable_line(cfg_, format, args...);
    }
    if (block_.len() >= kConsoleBlock) flush();
  }
  // As console_write of the program's own text.
  void text(own_text t);
  // As ctq_rule.
  void rule(own_text frame);
  void flush();

 private:
  const molk_config* cfg_;
  out_buf block_{2 * kConsoleBlock};
};

// The cartotheque prompt: an ornament by work mode, the file in use, the keys
// and the invitation; the typed text then shows in bold blue.
void show_lists_command_line(molk_config* cfg);
// The help screen: query notes, navigation, modifying and portraying keys.
void show_lists_help_msg(molk_config* cfg);
// The filling prompt: the rules key, the current list of the number of lists,
// the shape of a record and the invitation; the typed text then shows in bold green.
void show_lists_filler_command_line(molk_config* cfg, int current, int count);
// The filling rules screen: limits, the unit order, separators, the reserve
// copy and the keys of the filling.
void show_lists_filler_help_msg(molk_config* cfg);
