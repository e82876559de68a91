// Every default of the configuration record: the record's own plain ones and
// those that come from alphabets, calendars and trines.
#pragma once

struct molk_config;

// Sets every default of the record except the start-up fields, view_name and
// default_dict_names (Russian names; the option-name translation follows it).
void init_molk_config_to_default(molk_config* cfg);
