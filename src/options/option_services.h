// Services shared by every option setter and option screen: the opening rule,
// the option prompts, the on/off switch, the confirmation and refusal lines,
// the value in force, the folder-tree frame and the success banners.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "base/messages.h"
#include "base/paths.h"
#include "options/option_keys.h"

struct molk_config;

// Bytes read of the answer to a setter that offers a short list of values; the rest of the line is dropped.
inline constexpr size_t kChoiceAnswerWidth = 10;

// What a setter's answer asks for.
enum class answer_kind : uint8_t {
  none,      // going back, the end of input or an answer dropped as too long: the option stays
  typed,     // a value, read by the setter's own rule
  restored,  // the default keyword of an option that has a default: it holds its fresh value already
};
struct setter_answer {
  answer_kind kind = answer_kind::none;
  std::string text;     // the typed value; empty unless typed
  bool dropped = false;  // none because the line was too long: a setter that asks in a loop asks again
};
// How a setter takes an answer longer than it reads.
enum class long_answer : uint8_t { dropped, cut };
// The one reader of a setter's answer: as read_option_answer (or, with cut, the
// first width bytes of the line). Where the option of key has a default
// (option_has_default), "def" or "исх" in their forms gives it its fresh value
// here and nowhere else; an option without one gets the word as typed, to refuse
// by its own rule.
[[nodiscard]] setter_answer read_setter_answer(molk_config* cfg, option_key key, size_t width,
                                               long_answer longer = long_answer::dropped);

// The opening rule of every option screen.
void molk_opts_header_ofor(molk_config* cfg);
// The option prompt that closes a screen which takes an answer.
int molk_opts_promp_ofor(molk_config* cfg);
// The short prompt of the dictionary-name options.
void molk_opts_promp_ofor__minimal(molk_config* cfg);
// Prints an option screen's explanation at the option indent and main width.
void opt_screen_text(molk_config* cfg, composed ru, composed en);
// Flips an on/off field after showing its explanation screen (may be null).
void opt__switch(int32_t* flag, molk_config* cfg, void (*screen)(molk_config*));

// Confirms a changed option in the interface language of cfg with its one value
// (a text value is outside text).
void fine_option_v(const molk_config* cfg, opt_text ru, opt_text en, const pr_arg& value);
template <class A>
void fine_option(const molk_config* cfg, opt_text ru, opt_text en, const A& value) {
  fine_option_v(cfg, ru, en, pr_arg(value));
}
// "no such option".
void opt__fine_no_such_opt(const molk_config* cfg);
// The value in force: number and/or text, by the two flags.
void show_current_opt(const molk_config* cfg, int has_number, int has_text, int32_t number, std::string_view text);

// Frame lines around a listed folder tree.
void opt__fine_files_tree__opener(std::string_view folder_name, molk_config* cfg);
void opt__fine_files_tree__closer(molk_config* cfg);

// Turns a number typed after a folder-tree listing into the path of that file,
// relative to the listed folder; 1 done, 0 refused (with its notice, input unchanged).
int opt__set_filename_by_num_from_tree(const molk_config* cfg, std::string_view folder_path, int count, std::string& input);

// 1 when a typed file name keeps the rule the settings are read back with
// (kept_file_name_fits): of form, inside its folder, and held whole by the field of
// field_size bytes that keeps it; otherwise the "does not fit" notice and 0, and
// the caller keeps the name in force. Names never lead out of the program folder.
int opt__file_name_fits(const molk_config* cfg, std::string_view name, name_form form, size_t field_size);
// The "does not fit" notice of a name that the rule refuses, saying the part of the
// rule it breaks (a length with its limit, a control sign, a '/' ...).
void opt__file_name_refused(const molk_config* cfg, std::string_view name, name_form form, size_t field_size);

// Success banner of the options menu.
void opt__fine_optmenu_optsuccess(molk_config* cfg);
// Closing rules after an option changed inline by commands '44', '55' and '77'.
void opt__fine_cmd44menu_optsuccess(molk_config* cfg, own_text colour);
void opt__fine_cmd55menu_optsuccess(molk_config* cfg);
void opt__fine_cmd77menu_optsuccess(molk_config* cfg);
