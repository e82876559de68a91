/*
 * Looks up the screen mode, fills the three screen profiles from a fixed table, and writes the
 * record's starting settings. scm clamps the stored mode so that active_profile only reads
 * profiles 1 to 3, which init_molk_screen_sizing_to_default must have filled first. Every text
 * setting goes through set_field and copy_to_field, which cut a value at a UTF-8 sign boundary and
 * zero the rest of the array.
 */
#include "base/config.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/working_names.h"

// Any mode outside 1..3 falls back to 1: a stored 0 or 4 gives 1, so the index taken by
// active_profile stays among the filled profiles.
int scm(const molk_config* cfg) {
  int m = cfg->screen_mode;
  return m >= 1 && m <= 3 ? m : 1;
}

// Returns a reference into the record itself, so it stays valid as long as cfg does and shows
// later changes to that profile.
const screen_profile& active_profile(const molk_config* cfg) { return cfg->screen_profiles[scm(cfg)]; }

namespace {
constexpr own_text kNarrowTop =
    ". --- --- --- --- --- --- --- --- --- --- --- --.\n_________________________________________ . . . _\n";
constexpr own_text kWideTop =
    " . --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- .\n"
    "________________________________________________________________________________ . . . _\n";
constexpr own_text kNarrowBottom =
    "----------------------------------------- ` ` ` -\n. ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ __`\n";
constexpr own_text kWideBottom =
    "-------------------------------------------------------------------------------- ` ` ` -\n"
    " . ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ `\n";
}  // namespace

void init_molk_screen_sizing_to_default(molk_config* cfg) {
  // One table row per mode: the ints are blank counts for the indents, except main_width,
  // portrait_width and notify_width, which are copied as numbers.
  struct row {
    int decor, menu, menu_rows, menu_prompt, info_prompt, options, options_prompt, main_width, header,
        command, notice, guide, portrait, portrait_width, notify_width, algo;
    own_text top;
    own_text bottom;
  };
  // Row 0 is empty so that a row's index equals its mode; the loop below never reads it, and
  // profiles 0 and 4 keep whatever the record held.
  static const row rows[4] = {
      {},
      {3, 4, 1, 1, 1, 1, 2, 50, 1, 1, 1, 1, 1, 50, 51, 0, kNarrowTop, kNarrowBottom},
      {11, 22, 19, 19, 19, 3, 10, 85, 1, 22, 19, 3, 1, 92, 85, 19, kWideTop, kWideBottom},
      {29, 44, 41, 41, 41, 20, 36, 121, 25, 43, 41, 27, 27, 121, 85, 41, kWideTop, kWideBottom},
  };
  for (int m = 1; m <= 3; ++m) {
    const row& r = rows[m];
    screen_profile& p = cfg->screen_profiles[m];
    // Each count becomes a text of that many blanks: mode 1's decor 3 gives three blanks, mode 2's
    // portrait 1 gives one, and mode 1's algo 0 gives an empty text.
    p.decor_indent = own_text::blanks(static_cast<size_t>(r.decor));
    p.menu_indent = own_text::blanks(static_cast<size_t>(r.menu));
    p.menu_rows_indent = own_text::blanks(static_cast<size_t>(r.menu_rows));
    p.menu_prompt_indent = own_text::blanks(static_cast<size_t>(r.menu_prompt));
    p.info_prompt_indent = own_text::blanks(static_cast<size_t>(r.info_prompt));
    p.options_indent = own_text::blanks(static_cast<size_t>(r.options));
    p.options_prompt_indent = own_text::blanks(static_cast<size_t>(r.options_prompt));
    p.main_width = r.main_width;
    p.header_indent = own_text::blanks(static_cast<size_t>(r.header));
    p.command_indent = own_text::blanks(static_cast<size_t>(r.command));
    p.notice_indent = own_text::blanks(static_cast<size_t>(r.notice));
    p.guide_indent = own_text::blanks(static_cast<size_t>(r.guide));
    p.portrait_indent = own_text::blanks(static_cast<size_t>(r.portrait));
    p.portrait_width = r.portrait_width;
    // Modes 2 and 3 take the same wide frame pair, mode 1 the narrow pair.
    p.frame_top = r.top;
    p.frame_bottom = r.bottom;
    p.notify_width = r.notify_width;
    p.algo_indent = own_text::blanks(static_cast<size_t>(r.algo));
  }
}

size_t copy_to_field(char* field, size_t capacity, std::string_view value) {
  // A zero-width field gets nothing written, not even a terminator.
  if (capacity == 0) return 0;
  size_t n = value.size();
  // The copy keeps one byte for the terminator, then steps back over UTF-8 continuation bytes
  // (10xxxxxx) so the cut starts a sign: "abcdж" in 6 bytes gives n=5, byte 5 continues ж, so n
  // becomes 4 and the field holds "abcd".
  if (n > capacity - 1) {
    n = capacity - 1;
    // Never leave half a sign at the end.
    while (n > 0 && (static_cast<unsigned char>(value[n]) & 0xC0) == 0x80) --n;
  }
  if (n > 0) std::memcpy(field, value.data(), n);  // an empty value may have no bytes at all
  // Zeroing from n to the end both terminates the text and clears what a longer earlier value left
  // in the array; the return is the bytes copied, without the terminator.
  std::memset(field + n, 0, capacity - n);
  return n;
}

// Folder and file names come from working_name with language 0; the others are fixed literals.
// Fields not named here keep their prior contents, so a caller wanting zeros elsewhere starts from
// a zeroed record.
void init_molk_config_record_defaults(molk_config* cfg) {
  // The Russian names: the language the record starts in.
  set_field(cfg->logs_folder, working_name(WN_LOGS_FOLDER, 0));
  set_field(cfg->cartotheques_folder, working_name(WN_CARTOTHEQUES_FOLDER, 0));
  set_field(cfg->time_portraits_folder, working_name(WN_TIME_PORTRAITS_FOLDER, 0));
  set_field(cfg->name_streams_folder, working_name(WN_NAME_STREAMS_FOLDER, 0));
  set_field(cfg->name_founds_folder, working_name(WN_NAME_FOUNDS_FOLDER, 0));
  set_field(cfg->dicts_folder, working_name(WN_DICTS_FOLDER, 0));
  set_field(cfg->texts_folder, working_name(WN_TEXTS_FOLDER, 0));
  set_field(cfg->sessions_log_name, working_name(WN_SESSIONS_LOG, 0));
  set_field(cfg->timelets_dump_name, working_name(WN_TIMELETS_DUMP, 0));
  set_field(cfg->names_dump_name, working_name(WN_NAMES_DUMP, 0));

  cfg->words_counter_flag = 0;
  set_field(cfg->dicts_to_search, "dict-1");
  cfg->close_look_view_flag = 1;
  set_field(cfg->molk_workmods, "16");
  set_field(cfg->molk_workmods_name, " operative  common ");
  cfg->log_flag = 1;
  set_field(cfg->molk_username, kDefaultUsername);
  set_field(cfg->molk_userdate, kDefaultUserdate);
  cfg->molk_udate_order_flag = 1;
  cfg->view_flag = 6;
  set_field(cfg->portrait_planes, "645123");
  set_field(cfg->portrait_sides, "inns-1  tw-note  tr-1s  tmrk-1  tnm-1  tnm-note  ");
  cfg->portrait_dict_meth_flag = 1;
  cfg->portrait_dict_extract_noumer = 0;
  cfg->portrait_trines_set__flag = 1;
  cfg->portrait__names_num_for_sides = 5;
  set_field(cfg->filename_kronal_names, working_name(WN_KRONAL_NAMES, 0));
  cfg->zi_flag = 1;
  cfg->clndr_name_order_fmt_flag = 1;
  set_field(cfg->clndr_name_order_fmt_name, "..сек.мин.час–день.месяц.год");
  cfg->calendaric_name_type_flag = 7;
  set_field(cfg->calendaric_name_type_name, "модерна");
  cfg->calendar_flag = 2;
  set_field(cfg->calendar_name, "Григорианский Календарь");
  cfg->alphabet_for_dict_1 = 1;
  cfg->alphabet_for_dict_2 = 2;
  cfg->alphabet_for_readonly_dict_1 = 1;
  cfg->alphabet_for_readonly_dict_2 = 2;
  cfg->words_output_view_flag = 1;
  set_field(cfg->words_output_view_name, "два ключа");
  cfg->words_input_source_flag = 1;
  set_field(cfg->words_input_source_name, "консоль");
  set_field(cfg->filename_words_to_read, working_name(WN_WORDS_TO_READ, 0));
  cfg->dict_flag = 1;
  cfg->w_stream_filter__no_1_letters = 0;
  cfg->w_stream_filter__no_2_letters = 0;
  cfg->w_stream__capital_letters_mng = 1;
  set_field(cfg->w_stream__capital_letters_mng_name, "переводить в строчные");
  set_field(cfg->portrait_dicts, "1234");
  set_field(cfg->filename_words_stream, working_name(WN_NAMES_STREAM, 0));
  set_field(cfg->filename_words_found, working_name(WN_NAMES_FOUND, 0));
  set_field(cfg->filename_decyph_1by1, working_name(WN_ALL_PORTRAITS, 0));
  set_field(cfg->filename_list, working_name(WN_CARTOTHEQUE, 0));
  cfg->writing_style = 3;
  set_field(cfg->writing_style_name, "отдельно");
  set_field(cfg->write_fmt, "txt");
  cfg->pdf__color_scheme_flag = 1;
  set_field(cfg->pdf__color_scheme_name, "в цветах");
  cfg->pdf__cover_flag = 1;
  cfg->pdf__contents_flag = 1;
  // The default is written first, so an unset or empty environment value leaves it in place.
  set_field(cfg->pdf__owner_password, kPdfOwnerPasswordDefault);
  // The owner password is a setting: the environment may replace the default.
  if (const char* pw = std::getenv("MOLK_PDF_OWNER_PASSWORD"); pw && *pw) set_field(cfg->pdf__owner_password, pw);
}
