// The option shortcuts valid at every prompt: interface language, screen mode
// and work modes, typed in place of a command's ordinary input.
#pragma once
#include <string_view>

#include "shell/config.h"

// 1 when the line was one of these shortcuts (consumed even when its value was refused).
int opts__shortcuts_check__allover(std::string_view line, molk_config* cfg);
