// Calendaric names: the parser of a typed time-mark into a chronomark, the
// calendar bounds and zero rule, comparison, and the writer of a name from its
// integer parts, in the three name orders and the two name types.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/text_args.h"

struct molk_config;
struct calendar_record;

inline constexpr int kMaxCalTokens = 8;    // parts read from one name
inline constexpr int kCalTokenSize = 16;   // a token of 16 digits is refused
inline constexpr int kYearWidth = 15;      // widest year text
inline constexpr int kMsecWidth = 4;       // widest millisecond text
inline constexpr int kPartWidth = 2;       // widest text of the other parts
inline constexpr int kFreeTextSize = 256;  // the free text after the parts
inline constexpr int64_t kYearBound = 1'000'000'000'000'000;  // years stay below

// Name types: "moderno" ends with the millisecond, "antiqua" with tertia and quarta.
inline constexpr int kNameTypeModerno = 7;
inline constexpr int kNameTypeAntiqua = 8;

// A time-mark parsed from a calendaric name. The caller zero-fills it; the
// parser writes the parts as texts. last_part_text points into this record:
// a copy that needs it sets it again with chronomark_repoint.
struct chronomark {
  char year_text[16];
  char month_text[3];
  char day_text[3];
  char hour_text[3];
  char prima_text[3];
  char secunda_text[3];
  char tertia_text[3];
  char quarta_text[3];
  char msec_text[5];
  const char* last_part_text;      // msec_text for name type 7, tertia_text otherwise
  char time_name_digits[64];       // written by the portrait fill
  char calendaric_name_text[64];   // the parts as typed, smallest first
  char name[kFreeTextSize];        // free text after the parts, trimmed
  uint16_t precision;              // the width of the name, 1..8
};

// Indices of the nine integer parts of a name.
enum cal_part { CP_YEAR, CP_MONTH, CP_DAY, CP_HOUR, CP_PRIMA, CP_SECUNDA, CP_TERTIA, CP_QUARTA, CP_MSEC, CP_COUNT };

// The integer form of a name: year, month, day, hour, prima, secunda, tertia, quarta, millisecond.
struct calendaric_name_ints {
  int64_t part[CP_COUNT];
};

// The part a name of width `level` (1..8) ends with under the name type: year,
// month, day, hour, prima, secunda, then the millisecond under moderno or the
// tertia, then the quarta.
int calendaric_part_of_level(int level, int name_type);

// English unit names used in messages and row labels, by cal_part.
extern const own_text kCalUnitNames[CP_COUNT];

// Parses a typed name in the active order and type, bounded by the active
// calendar; returns the width 1..8, or 0 when refused (a notice was shown).
int parse_calendaric_name(std::string_view text, chronomark* cm, molk_config* cfg);
// Copies token slots 1..8 into the parts by the active order and type; 1 when
// every token fits its part, else 0 with a notice.
int fit_up_calendaric_tokens(const char slots[kMaxCalTokens + 1][kCalTokenSize], int count, chronomark* cm,
                             molk_config* cfg);
// The largest value a part (a cal_part) may take in the calendar: the months of a
// year, the days of the month in the year, 24 hours, 1000 milliseconds, 60 of
// the other units; a year stays below kYearBound.
int64_t calendaric_part_top(const calendar_record& cal, int part, int64_t month, int64_t year);
// 1 when every part is within the calendar and the zero rule holds (one-digit
// parts are widened), else 0 with a notice.
int is_calendaric_name_in_boundaries(const molk_config* cfg, chronomark* cm, const calendar_record& cal);
// 1 when the last name is not before the first.
int is_last_cldr_name_greater_than_first(const chronomark& last, const chronomark& first);
// Writes the name of the given width in the active order and type; writes
// nothing for a width outside 1..8 (or width 7 under another type).
void cal_name_from_ints(uint16_t width, std::string* out, const calendaric_name_ints& parts, const molk_config* cfg);
// The same into a fixed text of out_size bytes (cut to fit).
void cal_name_from_ints(uint16_t width, char* out, size_t out_size, const calendaric_name_ints& parts,
                        const molk_config* cfg);

// The integer parts of a parsed name (empty parts are 0).
calendaric_name_ints chronomark_to_ints(const chronomark& cm);
// Points last_part_text of a copied chronomark back into itself.
void chronomark_repoint(chronomark* cm, int name_type);
// The active calendar of the configuration (Gregorian when none is set).
const calendar_record& active_calendar_of(const molk_config* cfg);
