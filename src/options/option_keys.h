// The option keys: one row per key of the options menu '11' with its four
// keyboard forms, its setter, and where and how the key is taken: typed alone at
// '11' and at command prompts, or as a shortcut with its value on one line.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_args.h"

struct molk_config;

// Every option key, in the order of the options menu (its code numbers 1..42).
enum class option_key : uint8_t {
  menu_language,
  screen_width,
  work_modes,
  logger,
  overall_view,
  portrait_planes,
  plane_sides,
  portrait_dicts,
  extraction_method,
  extraction_number,
  trines,
  names_for_sides,
  kronal_nodes_file,
  zi_sign,
  name_order,
  name_type,
  calendar,
  alphabet_1,
  alphabet_2,
  words_view,
  words_source,
  dictionarist,
  no_1_letters,
  no_2_letters,
  capital_letters,
  writable_dict_1,
  writable_dict_2,
  readonly_dict_1,
  readonly_dict_2,
  words_stream_file,
  words_found_file,
  portraits_file,
  cartotheque_file,
  writing_style,
  dicts_writer,
  reload_base_config,
  reload_user_config,
  hotshot_timename,
  writing_format,
  pdf_colors,
  pdf_cover,
  pdf_contents,
};
inline constexpr int kOptionKeyCount = 42;

// The places of a key's four forms in option_key_row::forms.
enum key_form : uint8_t { kLatin, kLatinOnRussian, kCyrillic, kCyrillicOnLatin };
// Sets of forms, one bit per key_form.
inline constexpr uint8_t kAllForms = 0b1111;
inline constexpr uint8_t kMnemonicForms = 1u << kLatin | 1u << kCyrillic;
inline constexpr uint8_t kLatinForms = 1u << kLatin | 1u << kLatinOnRussian;
inline constexpr uint8_t kCyrillicForms = 1u << kCyrillic | 1u << kCyrillicOnLatin;

// The places that take option keys. any_prompt stands for every prompt that
// takes the general shortcuts: the main menu, '21', '22', '23', '33', '44',
// '45', '55', '66', '77' and the initial-dictionaries writer.
enum class key_prompt : uint8_t { options_menu, any_prompt, cmd21, cmd22, cmd23, cmd33, cmd44, cmd45, cmd55, cmd66, cmd77, first_run };
using prompt_set = uint16_t;
// The set holding one place.
constexpr prompt_set at(key_prompt p) { return static_cast<prompt_set>(1u << static_cast<unsigned>(p)); }
inline constexpr prompt_set kAt11 = at(key_prompt::options_menu);
inline constexpr prompt_set kAtAnyPrompt = at(key_prompt::any_prompt);
inline constexpr prompt_set kAt22 = at(key_prompt::cmd22);
inline constexpr prompt_set kAt23 = at(key_prompt::cmd23);
inline constexpr prompt_set kAt44 = at(key_prompt::cmd44);
inline constexpr prompt_set kAt45 = at(key_prompt::cmd45);
inline constexpr prompt_set kAt55 = at(key_prompt::cmd55);
inline constexpr prompt_set kAt66 = at(key_prompt::cmd66);
inline constexpr prompt_set kAt77 = at(key_prompt::cmd77);
inline constexpr prompt_set kAtFirstRun = at(key_prompt::first_run);

// How a shortcut is typed.
enum class shortcut_kind : uint8_t {
  none,
  alone,       // the form alone (an on/off switch)
  prefix,      // the form and whatever follows it, also nothing
  value,       // the form and something after it; a whole form (of any key sharing the shortcut) is left to the prompt
  dict_value,  // the form less its dictionary digit, then the digit and a value; whole forms as for value
};

// Row flags.
inline constexpr uint8_t kOtherLayoutKeys = 1;  // '11' also takes the keys of the Latin and Cyrillic forms struck on the other layout

// What a setter did: it finished (whether or not it changed the value), or the
// user cancelled it by going back. Only setters whose callers act on a cancelled
// choice report it (the cartotheque file, whose cancelling keeps '77' on its tables).
enum class setter_outcome : uint8_t { finished, canceled };
// A setter of an option.
using option_setter = setter_outcome (*)(molk_config* cfg);
// A setter with nothing to report, as an option_setter.
template <void (*Set)(molk_config*)>
setter_outcome without_outcome(molk_config* cfg) {
  Set(cfg);
  return setter_outcome::finished;
}
// What follows a change of the interface language above options: the working
// folders and files renamed on disk, the portrait side keys rewritten. app hands
// it down to every prompt that takes the language shortcut.
using language_follower = void (*)(molk_config* cfg);
// A shortcut: 1 when the line was its shortcut (consumed, also when its value was
// refused), else 0; a shortcut that changes the language runs follow.
using shortcut_handler = int (*)(std::string_view line, molk_config* cfg, language_follower follow);

// The shortcut of a key: the key and its value typed on one line.
struct option_shortcut {
  shortcut_handler run;  // nullptr when the key has none
  shortcut_kind kind;
  prompt_set at;  // where it is taken
  uint8_t forms;  // which of the key's forms it takes
};

// One option key.
struct option_key_row {
  option_key key;
  std::string_view forms[4];    // by key_form; "" where the key has no such form
  std::string_view menu_label;  // a further Cyrillic label of the '11' overview, taken at '11' too, or ""
  uint8_t flags;
  option_setter setter;  // nullptr where the setter belongs to a folder above options (the caller binds it)
  prompt_set alone_at;   // where a form typed alone runs the key
  option_shortcut shortcut;
};

// A setter a folder above options binds to a key.
struct key_setter {
  option_key key;
  option_setter set;
};

// Every row, in the order of option_key.
std::span<const option_key_row> option_key_table();
// The row of a key.
const option_key_row& option_key_of(option_key key);
// The number of a key in the options menu (1..42).
int option_key_number(option_key key);
// The code that screens show for a key in the interface language of cfg: its Latin
// form in English; in Russian its '11' label, or its Cyrillic form where it has none.
composed option_key_code(option_key key, const molk_config* cfg);
// The setter bound to key in setters, else nullptr.
option_setter bound_setter(option_key key, std::span<const key_setter> setters);

// The key typed alone as line at place p, else nullptr. At '11' the keys struck
// on the other layout and the menu label are taken too, where the row says so.
const option_key_row* option_key_typed(std::string_view line, key_prompt p);
// True when line types key alone at place p.
bool option_key_typed_as(std::string_view line, option_key key, key_prompt p);
// Every text that types the key alone at place p (the forms, and at '11' the
// label and the keystrokes on the other layout), without repeats.
std::vector<std::string> option_key_typings(const option_key_row& row, key_prompt p);
// The shortcut forms of a key as typed before the value (a dict_value form
// without its digit).
std::vector<std::string_view> shortcut_leads(const option_key_row& row);
// Byte length of the shortcut lead of key that begins line, else 0.
size_t shortcut_lead(std::string_view line, option_key key);
// True when line is one of the key's shortcut forms, whole.
bool is_shortcut_form(std::string_view line, option_key key);
// True when line is typed the way the key's shortcut is taken (its kind and forms).
bool shortcut_typed(std::string_view line, option_key key);

// The keys struck on the other keyboard layout: Latin keys to the Russian layout and back.
std::string latin_keys_on_russian_layout(std::string_view latin);
std::string russian_keys_on_latin_layout(std::string_view cyrillic);
