// Option shortcuts inside working commands: a short prefix with digits typed in
// place of a command's ordinary input sets an option. Every set returns 1 when
// the line was one of its shortcuts (the line is then consumed, also when its
// value was refused) and 0 when it was not.
#pragma once
#include <string_view>

#include "options/option_keys.h"

struct molk_config;

// The shortcuts the table of option keys gives the command place p, tried in the
// table's order; at '44' and '45' a taken shortcut is followed by three line ends.
// The shortcuts of every prompt are asked through the next one.
int opts__shortcuts_check__at(key_prompt p, std::string_view line, molk_config* cfg);
// Every prompt: interface language, screen mode, work modes; a changed language
// is followed by follow.
int opts__shortcuts_check__allover(std::string_view line, molk_config* cfg, language_follower follow);
// Command '44': dictionarist switch, letter filters, words view, alphabet of a dictionary.
int opts__shortcuts_check__cmd_44(std::string_view line, molk_config* cfg);
// Command '45': words view.
int opts__shortcuts_check__cmd_45(std::string_view line, molk_config* cfg);
// Time-portrait input of command '55': name order, name type, calendar, planes.
int opts__shortcuts_check__cmd_55_66(std::string_view line, molk_config* cfg);
// Command '77': name type, portrait planes.
int opts__shortcuts_check__cmd_77(std::string_view line, molk_config* cfg);
// Used by the calendaric-names command '23': name order, name type, calendar.
int opts__shortcuts_check__cmd_22(std::string_view line, molk_config* cfg);
// Used by the alphabetic-sequences command '22': alphabet of a dictionary.
int opts__shortcuts_check__cmd_23(std::string_view line, molk_config* cfg);
// Commands '21' and '33' take no shortcut: always 0.
int opts__shortcuts_check__cmd_21(std::string_view line, molk_config* cfg);
int opts__shortcuts_check__cmd_33(std::string_view line, molk_config* cfg);

// The single shortcuts, each with the arguments and result of a shortcut_handler.
int shortcut__interface_language__choose(std::string_view line, molk_config* cfg, language_follower follow);
int shortcut__screen_mode__choose(std::string_view line, molk_config* cfg, language_follower follow);
int shortcut__work_modes__choose(std::string_view line, molk_config* cfg, language_follower follow);
int shortcut__dic__switch(std::string_view line, molk_config* cfg, language_follower follow);
int shortcut__n_letters_filter__switch(std::string_view line, molk_config* cfg, language_follower follow);
int shortcut__n_alphabet__choose(std::string_view line, molk_config* cfg, language_follower follow);
int shortcut__words_view__choose(std::string_view line, molk_config* cfg, language_follower follow);
int shortcut__time_units_order__choose(std::string_view line, molk_config* cfg, language_follower follow);
int shortcut__time_units_set__choose(std::string_view line, molk_config* cfg, language_follower follow);
int shortcut__calendar_choose(std::string_view line, molk_config* cfg, language_follower follow);
int shortcut__portrait_planes__choose(std::string_view line, molk_config* cfg, language_follower follow);
// The refusal of a shortcut's value.
void shortcut__msg__no_such_option(const molk_config* cfg);
