// Portrait options: the overall view, the planes, the sides within the planes
// with their token checker, and the trines set.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "options/option_keys.h"
#include "options/options_overview.h"

struct molk_config;

// The manual trines set keeps one entry free for its end mark.
inline constexpr int kManualTrinesRoom = 119;
// Bytes read of each setter's answer; the rest of the line is dropped.
inline constexpr size_t kViewAnswerWidth = 5;
inline constexpr size_t kPlanesAnswerWidth = 96;
inline constexpr size_t kSidesAnswerWidth = 1024;
inline constexpr size_t kTrinesAnswerWidth = 1024;

void opt__portrait_overall_view(molk_config* cfg);
void opt__portrait_planes(molk_config* cfg);
void opt__portrait_plane_sides(molk_config* cfg);
void opt__portrait_trines_set(molk_config* cfg);
// The setters of the portrait option keys (view, planes, sides, dictionaries, extraction, trines, names, krone file).
std::span<const key_setter> portrait_key_setters();

// mode "to add" or "to delete"; input is rewritten in place; sides is portrait_sides
// (a NUL-terminated field); only the side keys of language lang count, put-all
// among them. Returns the number of tokens added or deleted.
int get_plane_sides_opts(std::string_view mode, std::string& input, const char* sides, int lang);
// Splits text at any of the delimiters into slots of kSideTokenSize bytes (at most
// limit, each cut at a sign boundary to leave its end mark); empty pieces are
// skipped. Returns the count.
int str_to_tokens64_lim_by(std::string_view text, char (*slots)[kSideTokenSize], int limit,
                           std::string_view delimiters);

void display_opt__view_options(molk_config* cfg);
void display_opt__portrait_planes(molk_config* cfg);
void display_opt__portrait_plane_sides(molk_config* cfg);
void display_opt__portrait_plane_sides__prompt(molk_config* cfg);
void display_opt__portrait_plane_sides__detailed(molk_config* cfg);
void display_opt__portrait_trines_set(molk_config* cfg);
