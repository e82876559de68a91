#include "options/config_defaults.h"

#include "base/config.h"
#include "numerology/alphabet.h"
#include "numerology/calendar.h"
#include "options/trines_parser.h"

void init_molk_config_to_default(molk_config* cfg) {
  init_molk_config_record_defaults(cfg);
  cfg->trines_manual_count = load_trines_structure(kSimpleTrinesText, cfg->trines_manual_set, kMaxTrines);
  cfg->active_calendar = &gregorian_calendar;
  fill_alphabet_table(cfg);
  set_field(cfg->filename_dict_1, default_dict_name(1, 0));
  set_field(cfg->filename_dict_2, default_dict_name(2, 0));
  set_field(cfg->filename_readonly_dict_1, default_dict_name(1, 0));
  set_field(cfg->filename_readonly_dict_2, default_dict_name(2, 0));
  set_field(cfg->filename_portrait_dict_1, default_dict_name(1, 0));
  set_field(cfg->filename_portrait_dict_2, default_dict_name(2, 0));
  set_field(cfg->filename_portrait_dict_3, default_dict_name(3, 0));
  set_field(cfg->filename_portrait_dict_4, default_dict_name(4, 0));
}
