// The options overview of menu '11', the portrait sides and dictionaries tables,
// and the summary of the portrait settings shown by the portrait prompts.
// The portrait sides are the portraits' own: their callers pass the keys in.
#pragma once
#include <cstddef>
#include <span>
#include <string_view>

struct molk_config;

// Room of one side token of the portrait sides setting: the key, its two blanks and the end mark.
inline constexpr size_t kSideTokenSize = 64;

// Both keys of one portrait side and its plane (1..5); plane 0 is the put-all family.
struct side_key_pair {
  int plane;
  std::string_view ru;
  std::string_view en;
};

// Every setting with its code and value, ending with the option prompt.
void display_all_options(molk_config* cfg, std::span<const side_key_pair> sides);
// form: "options-menu", "cmd-55-cmd-77" or "sides-menu"; the chosen sides by plane.
void display_opt__all_options__portrait_sides_finer2(molk_config* cfg, std::string_view form,
                                                     std::span<const side_key_pair> sides);
// form: "options-menu" or "cmd-55-cmd-77".
void display_opt__all_options__portrait_dicts(molk_config* cfg, std::string_view form);
// The portrait settings in force; always 0.
int display_opt__show_setup_vals_cmd_55_77(molk_config* cfg, std::span<const side_key_pair> sides);
