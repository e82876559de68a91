// Command '66': the time portraits of every calendaric name of a range, read in
// the forms of command '23' (range, ray, sequence, single name) and drawn one
// after another by the walk of calendaric names. The router calls
// draw_portrait_sequence_command until the user goes back.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "options/option_keys.h"

struct molk_config;
struct chronomark;

// A walk of more names than this asks before it draws (a ray can reach a million).
inline constexpr uint64_t kRangeConfirmAbove = 1000;

// True for a yes to the question before a long walk: "y", "yes", "д" or "да", in any case.
bool range_answer_is_yes(std::string_view answer);
// '66': portraits over a range of calendaric names, until the user goes back; a
// language changed at the prompt is followed by follow.
void draw_portrait_sequence_command(molk_config* cfg, language_follower follow);
// Draws the portrait of every name of the width from first to last, in
// calendar order; returns the number of names walked.
uint64_t draw_all_clndr_names(const chronomark& first, const chronomark& last, uint16_t width, molk_config* cfg);
// Prints the range prompt: ornament by work mode, hints, name order, invitation.
void draw_portrait_sequence__display_prompt(molk_config* cfg);

// The shared file of one range in writing style 1: "ДИАПАЗОН__" / "RANGE__" in the language of cfg,
// with the date and time of now ("DD-MM-YYYY--hh-mm-ss").
std::string range_output_name_of_now(const molk_config* cfg);

// The shared file name of one range drawing: with writing on and style 1,
// range_output_name becomes the name of now; it comes back when the drawing
// ends, however it ends. Whether it was set is remembered at the start, so a
// portrait that changes the writing style meanwhile cannot keep it.
class range_output_name_guard {
 public:
  explicit range_output_name_guard(molk_config* cfg);
  ~range_output_name_guard();
  range_output_name_guard(const range_output_name_guard&) = delete;
  range_output_name_guard& operator=(const range_output_name_guard&) = delete;

 private:
  molk_config* cfg_;
  bool set_ = false;
  std::string saved_;
};
