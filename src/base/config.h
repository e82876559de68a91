// The one configuration and run-state record and its screen profiles.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/alphabet_count.h"
#include "base/text_args.h"

struct alphabet_record;
struct calendar_record;

// How wide text is and how far each kind of screen is indented in one screen
// mode: the indents and frames are the program's own texts.
struct screen_profile {
  own_text decor_indent;
  own_text menu_indent;
  own_text menu_rows_indent;
  own_text menu_prompt_indent;
  own_text info_prompt_indent;
  own_text options_indent;
  own_text options_prompt_indent;
  int32_t main_width;
  own_text header_indent;
  own_text command_indent;
  own_text notice_indent;
  own_text guide_indent;
  own_text portrait_indent;
  int32_t portrait_width;
  own_text frame_top;
  own_text frame_bottom;
  int32_t notify_width;
  own_text algo_indent;
};

// The configuration and run-state record. Field order and widths are fixed; texts are
// NUL-terminated UTF-8 in fixed arrays. Names in comments after a slash are other names
// some callers know the same field by.
struct molk_config {
  // Program and paths.
  char exec_path[768];
  char exec_name[256];
  screen_profile screen_profiles[5];
  char menu_input[256];  // the main-menu line as typed, less its '+'; outcomes are returned, never left here
  int32_t start_time_ints[6];  // second, minute, hour, day, month 1..12, year
  char start_time_strs[6][8];
  char start_date_str[64];
  char start_time_str[64];
  char start_stamp_str[128];
  const calendar_record* active_calendar;
  const alphabet_record* alphabet_table[kAlphabetCount + 1];  // by alphabet number; slot 0 empty
  char express_date_input[1024];   // / last_date_input
  char express_words_input[2048];  // / words_tail_input
  char dicts_to_search[16];
  int32_t words_counter_flag;
  char range_output_name[96];  // shared portrait file of command '66' in writing style 1
  char list_output_name[96];
  uint16_t close_look_view_flag;

  // Folder and file names (joined to exec_path).
  char logs_folder[64];
  char cartotheques_folder[64];
  char time_portraits_folder[64];
  char name_streams_folder[64];
  char name_founds_folder[64];
  char dicts_folder[64];
  char setups_folder[64];
  char texts_folder[128];
  char base_config_name[96];
  char user_config_name[96];
  char log_name[96];
  char sessions_log_name[96];
  char timelets_dump_name[96];
  char names_dump_name[96];
  char words_to_read_default_name[128];
  // In the interface language: [0] writable_dict_1_default_name, [1] writable_dict_2_default_name,
  // [2] readonly_dict_1_default_name, [3] readonly_dict_2_default_name.
  char default_dict_names[4][128];
  char cartotheque_default_name[128];
  char all_portraits_default_name[128];
  char names_stream_default_name[128];
  char names_found_default_name[128];
  char kronal_names_default_name[130];

  // Run-time command flags: never stored, 0 at start.
  int32_t write_to_file_flag;
  int32_t words_from_file_flag;
  uint16_t dictionarist_suspended;
  uint16_t logger_suspended;
  uint16_t dump_recycling_flag;
  uint16_t dump_read_flag;  // / words_file_flag
  uint16_t portrait_dict_alphabets[5];  // / dict_alphabets; slot 0 empty

  // Settings.
  char molk_version[12];
  int32_t menu_lang_flag;
  char menu_lang_name[96];
  int32_t screen_mode;
  char screen_mode_name[64];
  char molk_workmods[10];
  char molk_workmods_name[320];
  char write_fmt[6];
  int32_t pdf__color_scheme_flag;
  char pdf__color_scheme_name[52];
  int32_t pdf__cover_flag;
  int32_t pdf__contents_flag;
  int32_t log_flag;
  int32_t dict_flag;
  int32_t zi_flag;
  int32_t w_stream_filter__no_1_letters;
  int32_t w_stream_filter__no_2_letters;
  int32_t clndr_name_order_fmt_flag;
  char clndr_name_order_fmt_name[64];
  int32_t calendaric_name_type_flag;
  char calendaric_name_type_name[32];
  int32_t calendar_flag;
  char calendar_name[64];
  int32_t alphabet_for_dict_1;
  int32_t alphabet_for_dict_2;
  int32_t alphabet_for_readonly_dict_1;
  int32_t alphabet_for_readonly_dict_2;
  int32_t view_flag;
  char view_name[200];
  char portrait_planes[96];
  char portrait_dicts[8];
  int32_t writing_style;
  char writing_style_name[100];
  char portrait_sides[1128];
  int32_t portrait_dict_meth_flag;
  char portrait_dict_meth_name[100];
  int32_t portrait_dict_extract_noumer;
  int32_t portrait__names_num_for_sides;
  int32_t portrait_trines_set__flag;
  char portrait_trines_set__name[100];
  int32_t trines_manual_count;
  char trines_manual_set[120][4];
  int32_t words_output_view_flag;
  char words_output_view_name[100];
  int32_t words_input_source_flag;
  char words_input_source_name[100];
  int32_t w_stream__capital_letters_mng;
  char w_stream__capital_letters_mng_name[100];
  char filename_words_to_read[384];
  char filename_dict_1[384];
  char filename_dict_2[384];
  char filename_readonly_dict_1[384];
  char filename_readonly_dict_2[768];
  char filename_portrait_dict_1[384];
  char filename_portrait_dict_2[384];
  char filename_portrait_dict_3[384];
  char filename_portrait_dict_4[384];
  char filename_list[384];
  char filename_decyph_1by1[256];
  char filename_words_stream[256];
  char filename_words_found[256];
  char filename_kronal_names[256];
  char molk_username[256];
  char molk_userdate[64];
  int32_t molk_udate_order_flag;

  // PDF output.
  char pdf__owner_password[64];  // owner password of every PDF; empty: "dusk-behind-gate"
};

// Default of pdf__owner_password (documents open for reading only without it).
inline constexpr const char* kPdfOwnerPasswordDefault = "dusk-behind-gate";

// Screen mode of a configuration: 1 narrow panel, 2 classic page, 3 extended screen.
int scm(const molk_config* cfg);
// The profile of the screen mode of a configuration.
const screen_profile& active_profile(const molk_config* cfg);
// Writes the values of modes 1 to 3 into the profiles.
void init_molk_screen_sizing_to_default(molk_config* cfg);
// Sets the defaults of the record that need no alphabet, calendar or trine
// (options/config_defaults.h sets those and the rest together), except the
// start-up fields, view_name and default_dict_names. Names are Russian; the
// option-name translation follows them.
void init_molk_config_record_defaults(molk_config* cfg);

// The version and its build stamp: literals, so that texts join them at compile
// time. Every text that shows them names these.
#define MOLK_VERSION "0.99.1"
#define MOLK_BUILD "260107"
#define MOLK_VERSION_AND_BUILD MOLK_VERSION "." MOLK_BUILD
// The version a file without a version line is taken to be.
#define MOLK_OLD_VERSION "0.98x-old"
inline constexpr const char* kMolkVersion = MOLK_VERSION;
inline constexpr const char* kRussianLangName = "русскoe";  // Latin o and e at the end
inline constexpr const char* kEnglishLangName = "english";
// The screen mode a start without a configuration begins in: the classic page.
inline constexpr int32_t kDefaultScreenMode = 2;
// The sample hot time-name: a name and "minute:hour/day.month.year".
inline constexpr const char* kDefaultUsername = "Мирослава";
inline constexpr const char* kDefaultUserdate = "30:12/21.03.1990";

// Bounded copy into a fixed text field: cut at a sign boundary to fit, always terminated.
size_t copy_to_field(char* field, size_t capacity, std::string_view value);
template <size_t N>
size_t set_field(char (&field)[N], std::string_view value) {
  return copy_to_field(field, N, value);
}
