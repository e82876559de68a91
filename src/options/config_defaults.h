// Every default of the configuration record: the record's own plain ones and
// those that come from alphabets, calendars and trines; and the one place that
// puts an option back to the value a fresh configuration holds ("def").
#pragma once
#include <memory>

#include "options/option_keys.h"

struct molk_config;

// Sets every default of the record except the start-up fields, view_name and
// default_dict_names (Russian names; the option-name translation follows it).
void init_molk_config_to_default(molk_config* cfg);

// The configuration a fresh start holds, as seen from cfg: its program, its
// interface language and the names in that language, every option at its default.
std::unique_ptr<molk_config> fresh_configuration(const molk_config* cfg);

// True when the option of key has a default that "def" restores: the planes,
// the sides, the names per side, the kronal names file, the four dictionaries and
// the files of the writers and of '77'. Every other option reads the word as a
// value and refuses it by its own rule.
bool option_has_default(option_key key);
// Gives the option of key in cfg the value of fresh_configuration(cfg), its
// value names included; false (cfg unchanged) when it has no default.
bool restore_option_default(option_key key, molk_config* cfg);
