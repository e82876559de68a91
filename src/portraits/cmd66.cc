/*
 * Command '66' reads a range of calendaric names at a loop prompt and draws a portrait for every
 * name in it. Each typed line is tried in turn as going back, a shortcut, an option key, a
 * calendar key and finally a range; a range is drawn only after it reads fully, is in order and,
 * when it holds more than kRangeConfirmAbove names, is confirmed. The drawing logs the range,
 * loads the dictionaries once, switches the range file name for its span through
 * range_output_name_guard, and walks the names, writing each unit's blank lines before the next
 * portrait.
 */
#include "portraits/cmd66.h"

#include <cstring>
#include <ctime>
#include <memory>

#include "base/bilingual.h"
#include "numerology/calendaric_name.h"
#include "numerology/calendaric_range.h"
#include "numerology/calendaric_walk.h"
#include "options/option_keys.h"
#include "options/shortcuts.h"
#include "portraits/cmd55.h"
#include "portraits/portrait_draw.h"
#include "portraits/portrait_output.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/keywords.h"
#include "base/logs.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/prompts.h"
#include "base/stops.h"
#include "base/strnum.h"
#include "words/portrait_dicts.h"

namespace {

// The answer line is read with this limit; an over-long answer is reported and counted as no.
constexpr size_t kAnswerSize = 16;  // bytes of the answer to the confirmation; a longer one cancels

template <size_t N>
std::string_view text_of(const char (&field)[N]) {
  // strnlen stops at N, so a field that fills its array without a terminating zero still yields at
  // most N bytes.
  return std::string_view(field, strnlen(field, N));
}

own_text prompt_indent(const molk_config* cfg) { return active_profile(cfg).command_indent; }

void print_heading(const molk_config* cfg) {
  const own_text i = prompt_indent(cfg);
  console_write(molk_strf(pick(cfg, "\n" C_BOLD_GREEN "%s > облечения ряда времяимён\n\n" C_RESET,
                               "\n" C_BOLD_GREEN "%s > portraits of a range of time-names\n\n" C_RESET),
                          i));
}

// The keys '66' takes beyond those of '55' (the name type and the calendar, which
// decide what a range walks through): run without the banner.
bool run_calendar_key(std::string_view line, molk_config* cfg) {
  const option_key_row* k = option_key_typed(line, key_prompt::cmd66);
  if (k == nullptr || k->setter == nullptr) return false;
  k->setter(cfg);
  return true;
}

// The text with Latin and Russian capitals lowered, so that an answer counts in any case.
std::string folded_case(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // At the last byte next is 0, which matches no range, so a lone 0xD0 at the end is copied as
    // it is.
    const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (c >= 'A' && c <= 'Z') {
      out += static_cast<char>(c - 'A' + 'a');
    } else if (c == 0xD0 && next >= 0x90 && next <= 0x9F) {  // А..П
      out += static_cast<char>(0xD0);
      out += static_cast<char>(next + 0x20);
      ++i;
    } else if (c == 0xD0 && next >= 0xA0 && next <= 0xAF) {  // Р..Я
      out += static_cast<char>(0xD1);
      out += static_cast<char>(next - 0x20);
      ++i;
    } else if (c == 0xD0 && next == 0x81) {  // Ё
      out += "ё";
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The first name the walk draws: the typed first name, or the first one the calendar
// holds when the typed one stands before it (a sequence from the start).
std::string first_drawn_name(const chronomark& first, const chronomark& last, uint16_t width, molk_config* cfg) {
  std::string text;
  calendaric_walk_calls calls;
  calls.name = [&](const calendaric_name_ints& pos, uint16_t name_width, int, uint64_t) {
    std::string typed;
    cal_name_from_ints(name_width, &typed, chronomark_to_ints(first), cfg);
    cal_name_from_ints(name_width, &text, pos, cfg);
    if (text == typed) text.clear();
    // Returning false here, where draw_all_clndr_names returns true, is how this callback differs;
    // only its text of the walk's position is used.
    return false;
  };
  walk_calendaric_names(first, last, width, cfg, calls);
  return text.empty() ? std::string(text_of(first.calendaric_name_text)) : text;
}

// A walk of more than kRangeConfirmAbove names is drawn only when the user says yes.
bool confirmed(const chronomark& first, const chronomark& last, uint16_t width, molk_config* cfg) {
  // The count is capped at one past the limit, which is enough to decide: 1000 names pass unasked,
  // 1001 ask.
  if (count_clndr_names(first, last, width, kRangeConfirmAbove + 1, cfg) <= kRangeConfirmAbove) return true;
  const own_text i = prompt_indent(cfg);
  console_write(molk_strf(
      pick(cfg,
           C_YELLOW "%s > в этом ряду больше %d имён: облечь их все? (" C_BOLD_YELLOW "д" C_YELLOW "/н) : " C_GREEN,
           C_YELLOW "%s > this range holds more than %d names: portray them all? (" C_BOLD_YELLOW "y" C_YELLOW
                    "/n) : " C_GREEN),
      i, static_cast<int>(kRangeConfirmAbove)));
  std::string answer;
  // A cut answer could say yes where the whole line does not.
  const typed_line got = read_whole_typed_line(answer, kAnswerSize);
  console_write(C_RESET "\n");
  if (got == typed_line::too_long) long_line_notice(cfg, kAnswerSize);
  cut_starting_ending_spaces(answer);
  // End of input or an over-long answer never reads as yes; only a fully read, trimmed "y", "yes",
  // "д" or "да" in any case goes on, everything else cancels.
  if (got == typed_line::read && range_answer_is_yes(answer)) return true;
  fine_notify(cfg, C_RED "  > действие отменено", C_RED "  > query canceled");
  return false;
}

void draw_range(const chronomark& first, const chronomark& last, uint16_t width, molk_config* cfg) {
  // The log gets the first name the walk really draws, so a sequence from the start logs the
  // calendar's first name and not the typed one.
  write_log_cmd_66(cfg, first_drawn_name(first, last, width, cfg), text_of(last.calendaric_name_text));
  // Once for the whole range: other commands may have used the buffers meanwhile.
  upload_portrait_dicts(cfg);
  // The guard lives to the end of this function, so the file name of now covers the whole walk and
  // the closing banner, then the saved name returns.
  range_output_name_guard one_file(cfg);
  const uint64_t names = draw_all_clndr_names(first, last, width, cfg);
  fine_notify_no_nl(
      cfg, C_BOLD_GREEN "\n\n\n        > [ " C_GREEN "ряд облечён, имён: " C_BOLD_GREEN "%d ] < " C_RESET "\n\n",
      C_BOLD_GREEN "\n\n\n        > [ " C_GREEN "range is portrayed, names: " C_BOLD_GREEN "%d ] < " C_RESET "\n\n",
      static_cast<long long>(names));
}

}  // namespace

bool range_answer_is_yes(std::string_view answer) {
  // The whole folded answer must equal one of the four; surrounding blanks are not cut here, so "
  // yes" is no.
  return in_x_match(4, folded_case(answer), "y", "yes", "д", "да") != 0;
}

uint64_t draw_all_clndr_names(const chronomark& first, const chronomark& last, uint16_t width, molk_config* cfg) {
  // Blank lines from a unit restart wait here and go out just before the next portrait, so a new
  // month's blank line stands above its first day and not under the last.
  formatted gaps;  // blank lines between units, written before the next portrait
  auto write_gaps = [&gaps] {
    if (gaps.empty()) return;
    console_write(gaps);
    gaps = formatted();
  };
  // One room is shared by every name of the walk, carrying its record from day to day.
  portrait_room room;  // one record for every day
  calendaric_walk_calls calls;
  calls.unit_restart = [&gaps] { gaps += "\n"; };
  calls.name = [&](const calendaric_name_ints& pos, uint16_t name_width, int, uint64_t place) {
    stop_point(console_look::now);  // between portraits: each is written and said whole
    write_gaps();
    draw_portrait_sequence__draw_one(name_width, place, pos, cfg, room);
    return true;
  };
  const calendaric_walk_result walked = walk_calendaric_names(first, last, width, cfg, calls);
  // Blanks pending after the last name are written once the walk ends, so none is lost.
  write_gaps();
  // A walk that met names of another type reports it once, after the portraits, and still returns
  // its count.
  if (walked.type_mismatch) notify_walk_type_mismatch(cfg);
  return walked.names;
}

std::string range_output_name_of_now(const molk_config* cfg) {
  return one_file_name_of_now(pick(cfg, "ДИАПАЗОН", "RANGE"));
}

range_output_name_guard::range_output_name_guard(molk_config* cfg) : cfg_(cfg) {
  // Only writing to a file in style 1 switches the name; otherwise set_ stays false and the
  // destructor leaves the field alone.
  if (!cfg->write_to_file_flag || cfg->writing_style != 1) return;
  saved_ = cfg->range_output_name;
  set_field(cfg->range_output_name, range_output_name_of_now(cfg));
  set_ = true;
}

range_output_name_guard::~range_output_name_guard() {
  // set_ was fixed at construction, so the saved name comes back even if a portrait changed the
  // writing style meanwhile.
  if (set_) set_field(cfg_->range_output_name, saved_);
}

void draw_portrait_sequence__display_prompt(molk_config* cfg) {
  const own_text i = prompt_indent(cfg);
  // i7 is the indent without its first 7 characters, the margin of the red-marked hint line.
  const own_text i7 = i.past(7);
  // The filler after that margin is a single blank when scm(cfg) is 1, else a quote and six
  // blanks.
  const own_text a = scm(cfg) == 1 ? own_text(" ") : own_text("\"      ");
  draw_portrait__display_ornament(*cfg);
  console_write(molk_strf(
      pick(cfg,
           C_BLUE "%s ' '" C_GREEN "св" C_CYAN "' сверить установки                  ' \n" C_BLUE
                  "%s :                                         : \n" C_RESET C_RED "%s%s " C_BLUE ": '" C_YELLOW
                  "А--Б" C_CYAN "' ряд  '" C_YELLOW "А+" C_CYAN "' луч  '" C_YELLOW "Б." C_CYAN "' от начала    :\n",
           C_BLUE "%s ' '" C_GREEN "so" C_CYAN "' show options                       ' \n" C_BLUE
                  "%s :                                         : \n" C_RESET C_RED "%s%s " C_BLUE ": '" C_YELLOW
                  "A--B" C_CYAN "' range  '" C_YELLOW "A+" C_CYAN "' ray  '" C_YELLOW "B." C_CYAN "' from start :\n"),
      i, i, i7, a));
  draw_portrait__display_prompt_tail(*cfg);
}

void draw_portrait_sequence_command(molk_config* cfg, language_follower follow) {
  print_heading(cfg);
  // Both marks are created once and overwritten by each range that is read.
  auto first = std::make_unique<chronomark>();
  auto last = std::make_unique<chronomark>();
  std::string line;
  while (true) {
    draw_portrait_sequence__display_prompt(cfg);
    // One byte of kDateInputSize is left over, so a line of up to 1,023 bytes is read and a longer
    // one comes back as too long.
    const typed_line got = read_whole_typed_line(line, kDateInputSize - 1);
    if (got == typed_line::at_end) {
      // The end of input leaves the command as going back does.
      console_write(C_RESET "\n");
      return;
    }
    console_write(C_RESET "\n");
    if (got == typed_line::too_long) {
      long_line_notice(cfg, kDateInputSize - 1);
      // An over-long line is dropped whole after the notice; no cut part of it is tried as a
      // range.
      continue;
    }
    // Trimming comes before every check, since the key functions compare the exact line.
    cut_starting_ending_spaces(line);
    if (go_back(line)) return;
    // Shortcuts and keys are tried before range parsing, so a line that names a key never reaches
    // the range reader.
    if (opts__shortcuts_check__allover(line, cfg, follow) || opts__shortcuts_check__at(key_prompt::cmd66, line, cfg))
      continue;
    if (draw_portrait__run_option_key(line, cfg) || run_calendar_key(line, cfg)) continue;
    uint16_t width = 0;
    // Anything but a full reading asks again; the reader reports its own error, and the prompt
    // stays open.
    if (read_calendaric_range(line, first.get(), last.get(), &width, cfg) != range_reading::read) continue;
    if (!calendaric_range_in_order(cfg, *first, *last)) continue;
    if (!confirmed(*first, *last, width, cfg)) continue;
    draw_range(*first, *last, width, cfg);
  }
}
