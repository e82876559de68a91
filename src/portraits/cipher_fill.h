// The cipher fill of a time portrait: from the chronomark copied into a fresh
// (or restarted) record, the calendaric and time names, the time mark with its krona, the
// tritrix with its counts and signs, the initials and age, the inns with their
// twines and charges, all twines, and the trines of the set in force. Then the
// speech fill (speech_fill.h) adds the words; it writes only word slots and
// word lists, never a number or sign of the cipher pass. Every step reads what
// the steps before it wrote, so the order is fixed.
#pragma once
#include <string>
#include <string_view>

struct molk_config;
struct time_portrait;
struct vremen_record;
struct const_qualt;
struct compen_qualt;
struct triqualt;
class speech_scratch;

// The whole fill: the cipher pass, then fill_speech_portrait; returns 1.
int fill_time_portrait(time_portrait* tp, molk_config* cfg);
// The same, with the speech fill's extractions kept in scratch.
int fill_time_portrait(time_portrait* tp, molk_config* cfg, speech_scratch& scratch);
// The cipher pass alone: the five basic steps and fill_cyph_portrait. It writes
// no word slot and changes nothing outside the record.
void fill_cipher_pass(time_portrait* tp, const molk_config* cfg);

// The five basic steps, in their order.
// Integers of the parts, the last part reference, the calendaric name text
// rewritten in the active name order, and the time name digits.
void fill_portrait__cndrc_name(time_portrait* tp, const molk_config* cfg);
// Part texts and values of the time mark and its krona.
void fill_portrait__vrem(time_portrait* tp);
// Tritrix, digit counts, row signs and the signs of the time name.
void fill_portrait__vremen(time_portrait* tp);
// Name (shown as outside text), initials line and the unit letters
// under it in the interface language of cfg.
void fill_portrait__initials(time_portrait* tp, const molk_config* cfg);
// Age from the date of the portrait to today (time module).
void fill_portrait__current_age(time_portrait* tp);

// Inns, inn twines in their fixed order, charges, all 45 twines, trines.
void fill_cyph_portrait(time_portrait* tp, const molk_config* cfg);
// Inn d from the digit counts of the time name.
void cyph_fill__one_inn(int d, const vremen_record& vremen, const_qualt* inns);
// The twine of the pair a < b from the inn totals.
void cyph_fill__one_twine(int a, int b, const const_qualt* inns, compen_qualt* twine);
// The trine of three digits of text (three different digits) from the inns.
void cyph_fill__one_trine(std::string_view text, const time_portrait& tp, triqualt* trine);

// The time name of a calendaric name text: its digits in order, colour escapes
// taken out first so that the digits inside them do not count.
std::string time_name_digits_of(std::string_view calendaric_name_text);
