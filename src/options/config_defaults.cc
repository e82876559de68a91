#include "options/config_defaults.h"

#include <cstring>
#include <type_traits>

#include "base/config.h"
#include "numerology/alphabet.h"
#include "numerology/calendar.h"
#include "options/option_names.h"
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

std::unique_ptr<molk_config> fresh_configuration(const molk_config* cfg) {
  auto fresh = std::make_unique<molk_config>(*cfg);
  init_molk_config_to_default(fresh.get());
  // Start-up sets the screen mode before the first start may change it, so the
  // record's defaults leave it out.
  fresh->screen_mode = kDefaultScreenMode;
  opt__translate_opt_names_to_locale(fresh.get());
  return fresh;
}

namespace {

using k = option_key;
using restorer = void (*)(molk_config& to, const molk_config& fresh);

template <class T>
void take(T& to, const T& from) {
  if constexpr (std::is_array_v<T>)
    std::memcpy(&to, &from, sizeof to);
  else
    to = from;
}

// The fields of each option, taken from the fresh record.
#define FRESH(...) [](molk_config& t, const molk_config& f) { __VA_ARGS__; }
#define F(field) take(t.field, f.field)

struct option_default {
  option_key key;
  restorer restore;  // nullptr: the option has no default
};

// Only the options whose screens offer the default keyword have a row with a
// restorer; every other setter reads the word as any other answer and refuses it
// by its own rule. The names per side are the one addition: their digits give no
// number, and 0 names would leave the sides empty, so the keyword gives the 5 a
// fresh configuration holds.
constexpr option_default kDefaults[] = {
    {k::menu_language, nullptr},
    {k::screen_width, nullptr},
    {k::work_modes, nullptr},
    {k::logger, nullptr},
    {k::overall_view, nullptr},
    {k::portrait_planes, FRESH(F(portrait_planes))},
    {k::plane_sides, FRESH(F(portrait_sides))},
    {k::portrait_dicts, nullptr},
    {k::extraction_method, nullptr},
    {k::extraction_number, nullptr},
    {k::trines, nullptr},
    {k::names_for_sides, FRESH(F(portrait__names_num_for_sides))},
    {k::kronal_nodes_file, FRESH(F(filename_kronal_names))},
    {k::zi_sign, nullptr},
    {k::name_order, nullptr},
    {k::name_type, nullptr},
    {k::calendar, nullptr},
    {k::alphabet_1, nullptr},
    {k::alphabet_2, nullptr},
    {k::words_view, nullptr},
    {k::words_source, nullptr},
    {k::dictionarist, nullptr},
    {k::no_1_letters, nullptr},
    {k::no_2_letters, nullptr},
    {k::capital_letters, nullptr},
    {k::writable_dict_1, FRESH(F(filename_dict_1))},
    {k::writable_dict_2, FRESH(F(filename_dict_2))},
    {k::readonly_dict_1, FRESH(F(filename_readonly_dict_1))},
    {k::readonly_dict_2, FRESH(F(filename_readonly_dict_2))},
    {k::words_stream_file, FRESH(F(filename_words_stream))},
    {k::words_found_file, FRESH(F(filename_words_found))},
    {k::portraits_file, FRESH(F(filename_decyph_1by1))},
    {k::cartotheque_file, FRESH(F(filename_list))},
    {k::writing_style, nullptr},
    {k::dicts_writer, nullptr},
    {k::reload_base_config, nullptr},
    {k::reload_user_config, nullptr},
    {k::hotshot_timename, nullptr},
    {k::writing_format, nullptr},
    {k::pdf_colors, nullptr},
    {k::pdf_cover, nullptr},
    {k::pdf_contents, nullptr},
};

#undef F
#undef FRESH

constexpr bool defaults_in_key_order() {
  int n = 0;
  for (const option_default& d : kDefaults)
    if (static_cast<int>(d.key) != n++) return false;
  return n == kOptionKeyCount;
}
static_assert(defaults_in_key_order(), "one row per option key, in the order of option_key");

}  // namespace

bool option_has_default(option_key key) { return kDefaults[static_cast<size_t>(key)].restore != nullptr; }

bool restore_option_default(option_key key, molk_config* cfg) {
  const restorer restore = kDefaults[static_cast<size_t>(key)].restore;
  if (!restore) return false;
  restore(*cfg, *fresh_configuration(cfg));
  return true;
}
