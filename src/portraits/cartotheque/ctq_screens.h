// The screens of command '77': its prompt, its help on queries and keys, and
// the rules of filling lists.
#pragma once
#include "base/config.h"
#include "base/output.h"

struct molk_config;

// A frame or a rule: a plain notice, the same in both languages.
void ctq_rule(const molk_config* cfg, own_text text);
// A line that carries a list's own text: wrapped at the text indent and the text
// width plus one, at the delay of the lists' lines.
template <class... A>
void ctq_variable_line(const molk_config* cfg, own_text format, const A&... args) {
  const screen_profile& p = active_profile(cfg);
  smooth_print_by_width_2(nullptr, 0, p.command_indent, p.main_width + 1, 0.02f, format, args...);
}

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
