// Option shortcuts inside working commands: a typed line that sets an option.
#pragma once
#include <string_view>

struct molk_config;

// Shortcuts of every prompt; 1 when the line was one and was applied.
int opts__shortcuts_check__allover(std::string_view line, molk_config* cfg);
// Shortcuts of the prompt of command '44'.
int opts__shortcuts_check__cmd_44(std::string_view line, molk_config* cfg);
// Shortcut of the prompt of command '45': the words output view.
int opts__shortcuts_check__cmd_45(std::string_view line, molk_config* cfg);
