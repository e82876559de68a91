// Date encyphrage: the older personal chrono-digital portrait of a name and a
// date with its time of day. One record, filled step by step from the unit
// texts and the name, composed into the output buffer in one of four views
// and written to a text file of the time-portraits folder on request.
// No command reaches it yet: callers prepare a record, fill it and output it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/text_args.h"
#include "portraits/portrait_output.h"

struct molk_config;

// Limits of the record. Every text is cut at its field; a time sequence that
// does not fit its row is refused before anything is filled.
inline constexpr size_t kEncNameSize = 1024;       // name and name text
inline constexpr size_t kEncShortNameSize = 128;   // short name: at most 127 bytes
inline constexpr size_t kEncUnitSize = 20;         // each unit text: at most 19 digits
inline constexpr size_t kEncRowSize = 100;         // time sequence and pyramid rows: at most 99 digits
inline constexpr int kEncMaxRows = 100;            // pyramid rows, with room for the end marks
inline constexpr size_t kEncCipherSize = 512;      // one-line cipher
inline constexpr size_t kEncTextSize = 50;         // digit texts and cells: at most 49 bytes, cut beyond
inline constexpr int kEncAbilityLimit = 50;        // a larger total gives the error text
inline constexpr size_t kEncAbilitySize = 2 * kEncAbilityLimit + 1;  // "+ " for every count up to the limit
inline constexpr int kEncLines = 8;                // quality lines
inline constexpr int kEncStages = kEncMaxRows + 1;  // one stage per row and the end mark -1
inline constexpr int kEncPairs = 45;               // digit pairs a < b
inline constexpr size_t kEncPairTextSize = 20;
inline constexpr size_t kEncPairCell = 14;         // bytes of a pair text kept in the table
inline constexpr int kEncTableLines = 9;
inline constexpr size_t kEncPairsTableSize = kEncTableLines * (5 * kEncPairCell + 1) + 1;
inline constexpr uint32_t kEncCountsEnd = 0xFFFFFFFFu;  // first count of the row after the last

// The record of one encyphrage; value-initialise it (date_encyphrage r{}) or use
// date_encyphrage__prepare. Texts are NUL-terminated UTF-8.
struct date_encyphrage {
  char name[kEncNameSize];
  char short_name[kEncShortNameSize];
  char second[kEncUnitSize];
  char minute[kEncUnitSize];
  char hour[kEncUnitSize];
  char day[kEncUnitSize];
  char month[kEncUnitSize];
  char year[kEncUnitSize];
  char time_seq[kEncRowSize];
  int32_t second_val, minute_val, hour_val, day_val, month_val, year_val;
  float current_age;
  char onelined_cipher[kEncCipherSize];
  char pyramid[kEncMaxRows][kEncRowSize];  // row 0 is the time sequence
  int32_t row_count;                       // rows of the pyramid
  uint32_t counts[kEncMaxRows][10];        // per row, how often each digit occurs
  char abilities[10][kEncAbilitySize];
  int32_t totals[10];  // per digit, over the whole pyramid
  char digit_texts[10][kEncTextSize];
  char neg_digit_texts[10][kEncTextSize];
  char cells[10][kEncTextSize];
  char neg_cells[10][kEncTextSize];
  int32_t line_stages[kEncLines][kEncStages];  // each ended by -1
  char pair_texts[kEncPairs][kEncPairTextSize];
  char pairs_table[kEncPairsTableSize];
  int32_t day_sign, month_sign, year_sign, day_month_sign, month_year_sign, social_sign;
  int32_t general_quality;  // the apex digit
  int32_t outer_path_sign;
  int32_t row_sums[kEncMaxRows][2];  // digit sum of each row and its sign; a sum of 0 ends the list
  int32_t row_sums_total;
  int32_t row_sums_total_sign;
  char name_text[kEncNameSize];  // the name as a words stream, cleaned by the name workings
  formatted name_workings;     // the worked words of the name in the words view, for the report
};

// The eight quality lines, in order.
inline constexpr int kEncQualityLines[kEncLines][3] = {{1, 4, 7}, {2, 5, 8}, {3, 6, 9}, {1, 2, 3},
                                                       {4, 5, 6}, {7, 8, 9}, {3, 5, 7}, {1, 5, 9}};

// Complement of a digit: itself for 0 and 9, else 9 - d.
int encyph_complement(int d);

// Empties the record and sets its inputs, each cut to its field; the name text is the name.
void date_encyphrage__prepare(date_encyphrage* r, std::string_view name, std::string_view second,
                              std::string_view minute, std::string_view hour, std::string_view day,
                              std::string_view month, std::string_view year);

// Fills the record for view 1 to 6 and the section selection ("A" everything).
// Returns 1, or 0 after a notice when the view is not 1 to 6 or the time
// sequence holds no digit or more than fits its row (nothing filled then).
int fill_date_encyphrage(date_encyphrage* r, int view, std::string_view sections, molk_config* cfg);

// The steps of the filling, in the order the driver takes them.
void shortenize_p_name(date_encyphrage* r, const molk_config* cfg);
void fill_all_date_int_elms_from_s(date_encyphrage* r);
void fill_one_date_int_elm_from_s(const char (&text)[kEncUnitSize], int32_t* value);
// Builds the time sequence; 0 (sequence left empty) when it is empty or too long.
int prep_personal_time_seq_str(date_encyphrage* r);
void fill_sequence_of_mtrx_stages(date_encyphrage* r);
void fill_general_quanted_matrix(date_encyphrage* r);
void fill_current_age(date_encyphrage* r);
void fill_onelined_encyph(date_encyphrage* r);
void fill_gmx_abils(date_encyphrage* r);
void fill_one_abil(int32_t count, char (&dst)[kEncAbilitySize]);
void fill_gmx_cells(date_encyphrage* r);
void fill_one_cell(const date_encyphrage* r, int digit, char (&dst)[kEncTextSize]);
void fill_one_neg_cell(const char (&cell)[kEncTextSize], int complement, char (&dst)[kEncTextSize]);
void fill_matrix_lines_intensity(date_encyphrage* r);
void fill_stages_of_a_line_enhancement(int32_t (&stages)[kEncStages], int a, int b, int c, const date_encyphrage* r);
void fill_paired_cyphras_intensity(date_encyphrage* r);
void fill_positioning_signs(date_encyphrage* r);
void fill_personal_path_outer_view(date_encyphrage* r);
// Cleans the name text and works its words into name_workings; 1 when it
// worked the name, 0 for an empty name or a no-name mark.
int fill_name_encyphrage(date_encyphrage* r, molk_config* cfg);

// Appends the report in view 1, 2, 3 or 6 to the output buffer; nothing reaches
// the console but the notices of views 4, 5 and unknown views.
void decyph_one_date__encyph_constructor(const date_encyphrage* r, int view, std::string_view sections,
                                         molk_config* cfg);
// The linear views.
void encyph_constr__in_quantive_linear_view(const date_encyphrage* r);
void encyph_constr__in_simple_linear_view(const date_encyphrage* r);
void encyph_constr__in_linear_view(const date_encyphrage* r);
// View 6: the sections chosen by the selection ("A" all), the footer always.
void encyph_constr__sectioned_view(const date_encyphrage* r, std::string_view sections);
// The sections of view 6.
void encyph_constr__initial_data(const date_encyphrage* r);
void encyph_constr__obj_ch_header();
void encyph_constr__personal_abilities(const date_encyphrage* r);
void encyph_constr__uni_component_qualities_POLARVIEW(const date_encyphrage* r);
void encyph_constr__uni_component_qualities_CUTVIEW(const date_encyphrage* r);
void encyph_constr__uni_component_qualities_CUTVIEW_NEG(const date_encyphrage* r);
void encyph_constr__uni_component_qualities_SEQVIEW(const date_encyphrage* r);
void encyph_constr__tri_component_qualities(const date_encyphrage* r);
void encyph_constr__bi_component_qualities(const date_encyphrage* r);
void encyph_constr__social_positioning(const date_encyphrage* r);
void encyph_constr__general_quality(const date_encyphrage* r);
void encyph_constr__personal_path_outer_view(const date_encyphrage* r);
void encyph_constr__subj_ch_header();
void encyph_constr__thought_action_states_ierarchy(const date_encyphrage* r);
void encyph_constr__personal_path_inner_view(const date_encyphrage* r);
void encyph_constr__footer();

// Composes with view_flag and portrait_planes, prints the report and, when the
// command was given with '+', appends it without colour escapes to its file.
// The running command names the shared file of writing style 1 (none: no file).
void decyph_one_date__output_encyphrage(const date_encyphrage* r, molk_config* cfg,
                                        std::optional<portrait_command> running);
// The output file path (empty when nothing is to be written or there is no name for it).
void decyph_one_date__encyphrage__prep_path(std::string& path, const date_encyphrage* r, molk_config* cfg,
                                            std::optional<portrait_command> running);
