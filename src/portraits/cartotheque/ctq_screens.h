// The screens of command '77': its prompt, its help on queries and keys, and
// the rules of filling lists.
#pragma once

struct molk_config;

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
