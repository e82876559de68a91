/*
 * Holds one constexpr table of option keys and answers every lookup against it: by key (array
 * index, checked at compile time to match option_key), by a line typed alone at a prompt, or by a
 * line that begins a shortcut. The typings of a key alone are built on demand from its row's four
 * forms. At '11' they also include the menu label and, for rows flagged kOtherLayoutKeys, the same
 * keystrokes mapped between the two parallel key tables. Shortcut checks go through
 * shortcut_leads, which drops the dictionary digit from dict_value forms. Value shortcuts defer to
 * the prompt when the line is a whole form of any key sharing the same handler.
 */
#include "options/option_keys.h"

#include <algorithm>

#include "base/bilingual.h"
#include "base/config.h"
#include "options/alphabet_options.h"
#include "options/calendar_options.h"
#include "options/general_options.h"
#include "options/option_services.h"
#include "options/output_options.h"
#include "options/shortcuts.h"
#include "options/words_options.h"

namespace {

using sv = std::string_view;
using k = option_key;
using sk = shortcut_kind;

// Every row but the last five carries this flag, so at '11' their forms struck on the other layout
// are taken too.
constexpr uint8_t kTwins = kOtherLayoutKeys;
// Shared by the portrait rows, which are typed alone at '55', '66' and '77' as well as at '11'.
constexpr prompt_set kAtPortraits = kAt55 | kAt66 | kAt77;

// The setter of a switch key: flips the flag and shows the switch's screen.
template <int32_t molk_config::*Flag, void (*Screen)(molk_config*)>
setter_outcome switch_setter(molk_config* cfg) {
  // Flag is a pointer to member, so there is one instantiation per flag and screen pair, and each
  // one is a plain function usable as an option_setter; a switch never reports a cancel.
  opt__switch(&(cfg->*Flag), cfg, Screen);
  return setter_outcome::finished;
}

// The setter of the alphabet of dictionary N, kept in Field.
template <int N, int32_t molk_config::*Field>
setter_outcome alphabet_setter(molk_config* cfg) {
  // N and Field are fixed at compile time, so each row gets its own captureless setter and the
  // table stays constexpr.
  opt__alphabet_for_dict(N, &(cfg->*Field), cfg);
  return setter_outcome::finished;
}

// One row per key: forms (Latin, Latin on the Russian layout, Cyrillic, Cyrillic on
// the Latin layout), '11' label, flags, setter, where typed alone, shortcut.
constexpr option_key_row kRows[] = {
    {k::menu_language, {"mlk", "ьдл", "торп", "njhg"}, "", kTwins, nullptr, kAt11,
     {shortcut__interface_language__choose, sk::prefix, kAtAnyPrompt, kAllForms}},
    {k::screen_width, {"sw", "ыц", "ши", "ib"}, "", kTwins, without_outcome<opt__screen_width>, kAt11,
     {shortcut__screen_mode__choose, sk::prefix, kAtAnyPrompt | kAtFirstRun, kAllForms}},
    {k::work_modes, {"mod", "ьщв", "мод", "vjl"}, "", kTwins, without_outcome<opt__molk_mode>, kAt11,
     {shortcut__work_modes__choose, sk::prefix, kAtAnyPrompt, kAllForms}},
    {k::logger, {"log", "дщп", "лог", "kju"}, "", kTwins,
     switch_setter<&molk_config::log_flag, display_opt__switch_logger>, kAt11, {}},
    {k::overall_view, {"vid", "мшв", "вид", "dbl"}, "", kTwins, nullptr, kAt11 | kAtPortraits, {}},
    // The planes shortcut takes the Cyrillic forms of the planes key and the Latin ones of the sides key.
    {k::portrait_planes, {"ppl", "ззд", "стр", "cnh"}, "", kTwins, nullptr, kAt11 | kAtPortraits,
     {shortcut__portrait_planes__choose, sk::value, kAtPortraits, kCyrillicForms}},
    {k::plane_sides, {"psd", "зыв", "чрт", "xhn"}, "", kTwins, nullptr, kAt11 | kAtPortraits,
     {shortcut__portrait_planes__choose, sk::value, kAtPortraits, kLatinForms}},
    {k::portrait_dicts, {"ssn", "ыыт", "иви", "bdb"}, "", kTwins, nullptr, kAt11 | kAtPortraits, {}},
    {k::extraction_method, {"wxm", "цчь", "спв", "cgd"}, "", kTwins, nullptr, kAt11 | kAtPortraits, {}},
    {k::extraction_number, {"wn", "цт", "пч", "gx"}, "", kTwins, nullptr, kAt11 | kAtPortraits, {}},
    {k::trines, {"trn", "ект", "трн", "nhy"}, "", kTwins, nullptr, kAt11, {}},
    {k::names_for_sides, {"nsd", "тыв", "чдн", "xly"}, "", kTwins, nullptr, kAt11, {}},
    {k::kronal_nodes_file, {"fnk", "атл", "идк", "blr"}, "", kTwins, nullptr, kAt11, {}},
    {k::zi_sign, {"zi", "яш", "зи", "pb"}, "", kTwins,
     switch_setter<&molk_config::zi_flag, display_opt__switch_zi_sign>, kAt11 | kAt55 | kAt66,
     {}},
    {k::name_order, {"ord", "щкв", "орд", "jhl"}, "", kTwins,
     without_outcome<opt__calendaric_name_order>, kAt11 | kAt23 | kAt55 | kAt66,
     {shortcut__time_units_order__choose, sk::value, kAt23 | kAt55 | kAt66, kAllForms}},
    {k::name_type, {"cns", "сты", "срг", "chu"}, "", kTwins,
     without_outcome<opt__calendaric_name_type>, kAt11 | kAt23 | kAt66,
     {shortcut__time_units_set__choose, sk::value, kAt23 | kAtPortraits, kAllForms}},
    {k::calendar, {"cdr", "свк", "гдв", "uld"}, "", kTwins, without_outcome<opt__calendar>, kAt11 | kAt23 | kAt66,
     {shortcut__calendar_choose, sk::value, kAt23 | kAt55 | kAt66, kAllForms}},
    {k::alphabet_1, {"al1", "фд1", "ал1", "fk1"}, "", kTwins,
     alphabet_setter<1, &molk_config::alphabet_for_dict_1>, kAt11 | kAt22 | kAt44,
     {shortcut__n_alphabet__choose, sk::dict_value, kAt22 | kAt44, kAllForms}},
    {k::alphabet_2, {"al2", "фд2", "ал2", "fk2"}, "", kTwins,
     alphabet_setter<2, &molk_config::alphabet_for_dict_2>, kAt11 | kAt44,
     {shortcut__n_alphabet__choose, sk::dict_value, kAt22 | kAt44, kAllForms}},
    // The Russian overview labels the words view "впр.".
    {k::words_view, {"vi", "мш", "ви", "db"}, "впр", kTwins,
     without_outcome<opt__words_decyphering_view>, kAt11 | kAt44 | kAt45,
     {shortcut__words_view__choose, sk::value, kAt44 | kAt45, kAllForms}},
    {k::words_source, {"nis", "тшы", "ипи", "bgb"}, "", kTwins,
     without_outcome<opt__words_decyphering_source>, kAt11, {}},
    {k::dictionarist, {"dic", "вшс", "пиш", "gbi"}, "", kTwins,
     switch_setter<&molk_config::dict_flag, display_opt__switch_dictionarist>, kAt11,
     {shortcut__dic__switch, sk::alone, kAt44, kAllForms}},
    // The letter filter shortcuts take the two mnemonics only.
    {k::no_1_letters, {"lt1", "де1", "бу1", ",e1"}, "", kTwins,
     switch_setter<&molk_config::w_stream_filter__no_1_letters, display_opt__switch_w_filter__no_1_ltrs>,
     kAt11, {shortcut__n_letters_filter__switch, sk::alone, kAt44, kMnemonicForms}},
    {k::no_2_letters, {"lt2", "де2", "бу2", ",e2"}, "", kTwins,
     switch_setter<&molk_config::w_stream_filter__no_2_letters, display_opt__switch_w_filter__no_2_ltrs>,
     kAt11, {shortcut__n_letters_filter__switch, sk::alone, kAt44, kMnemonicForms}},
    {k::capital_letters, {"cpl", "сзд", "сзг", "cpu"}, "", kTwins,
     without_outcome<opt__words_capital_letters_managing>, kAt11, {}},
    {k::writable_dict_1, {"dt1", "ве1", "сл1", "ck1"}, "", kTwins, nullptr, kAt11 | kAt44 | kAt45, {}},
    {k::writable_dict_2, {"dt2", "ве2", "сл2", "ck2"}, "", kTwins, nullptr, kAt11 | kAt44 | kAt45, {}},
    {k::readonly_dict_1, {"bk1", "ил1", "чт1", "xn1"}, "", kTwins, nullptr, kAt11 | kAt45, {}},
    {k::readonly_dict_2, {"bk2", "ил2", "чт2", "xn2"}, "", kTwins, nullptr, kAt11 | kAt45, {}},
    // "цыь" is listed beside the keystrokes "цые".
    {k::words_stream_file, {"wst", "цыь", "ток", "njr"}, "", kTwins,
     without_outcome<opt__filename__words_stream>, kAt11, {}},
    {k::words_found_file, {"wfi", "цаш", "най", "yfq"}, "", kTwins,
     without_outcome<opt__filename__words_found>, kAt11, {}},
    {k::portraits_file, {"pts", "зеы", "коб", "rj,"}, "", kTwins,
     without_outcome<opt__filename__output_of_single_portraits>, kAt11, {}},
    {k::cartotheque_file, {"ctq", "сей", "ктк", "rnr"}, "", kTwins, opt__filename__dates_cartotheque, kAt11 | kAt77,
     {}},
    {k::writing_style, {"ppm", "ззь", "зап", "pfg"}, "", kTwins, without_outcome<opt__writing_style>, kAt11, {}},
    {k::dicts_writer, {"wdd", "цвв", "зис", "pbc"}, "", kTwins, nullptr, kAt11 | kAt45, {}},
    {k::reload_base_config, {"rbs", "киы", "зау", "pfe"}, "", kTwins, nullptr, kAt11, {}},
    {k::reload_user_config, {"rcs", "ксы", "зан", "pfy"}, "", kTwins, nullptr, kAt11, {}},
    // The keys added last are taken in their two mnemonics only.
    {k::hotshot_timename, {"meta", "", "мета", ""}, "", 0,
     [](molk_config* c) {
       // A captureless lambda converts to the option_setter pointer; this lets the row adapt an
       // int-returning setter, which without_outcome cannot wrap because it takes only void
       // functions.
       opt__hotshot_timename(c);
       return setter_outcome::finished;
     },
     kAt11, {}},
    {k::writing_format, {"fmt", "", "ф", ""}, "", 0, without_outcome<opt__writing_format>, kAt11, {}},
    {k::pdf_colors, {"clr", "", "цвет", ""}, "", 0, without_outcome<opt__pdf_color_scheme>, kAt11, {}},
    {k::pdf_cover, {"cv", "", "об", ""}, "", 0,
     switch_setter<&molk_config::pdf__cover_flag, display_opt__switch_pdf_cover>, kAt11, {}},
    {k::pdf_contents, {"cn", "", "сод", ""}, "", 0,
     switch_setter<&molk_config::pdf__contents_flag, display_opt__switch_pdf_contents>, kAt11,
     {}},
};

// Checks that each row's key equals its index; a missing, duplicated or reordered row fails at the
// first mismatch, and a missing last row fails the final count (41 rows give n == 41, not 42).
constexpr bool rows_in_key_order() {
  int n = 0;
  for (const option_key_row& r : kRows)
    if (static_cast<int>(r.key) != n++) return false;
  return n == kOptionKeyCount;
}
// option_key_of indexes kRows by the key's value, which is correct only while this holds.
static_assert(rows_in_key_order(), "one row per option key, in the order of option_key");

// Standard Latin (QWERTY) keys and the Cyrillic letters of the same keys (ЙЦУКЕН).
constexpr sv kLatinKeys = "qwertyuiop[]asdfghjkl;'zxcvbnm,.`";
// Index i pairs with kLatinKeys[i] (33 entries each); each Cyrillic letter takes two bytes in
// UTF-8, so it is kept as its own string_view rather than as a char.
constexpr sv kRussianKeys[] = {"й", "ц", "у", "к", "е", "н", "г", "ш", "щ", "з", "х", "ъ", "ф", "ы", "в", "а", "п",
                               "р", "о", "л", "д", "ж", "э", "я", "ч", "с", "м", "и", "т", "ь", "б", "ю", "ё"};

// form is a key_form index from 0 to 3, tested against one bit of forms.
bool in_set(uint8_t forms, int form) { return (forms >> form & 1u) != 0; }

// The shortcut form as typed before the value.
sv lead_of(const option_key_row& r, int form) {
  sv f = r.forms[form];
  // For dict_value the last byte of the form is its ASCII dictionary digit, so 'al1' leads with
  // 'al' and 'фд1' with 'фд'.
  return r.shortcut.kind == sk::dict_value && !f.empty() ? f.substr(0, f.size() - 1) : f;
}

// Keeps first-seen order and skips empty texts, so absent forms and layout conversions that repeat
// an existing form add nothing; the tests depend on this order.
void add_once(std::vector<std::string>& out, sv text) {
  if (!text.empty() && std::find(out.begin(), out.end(), text) == out.end()) out.emplace_back(text);
}

}  // namespace

std::span<const option_key_row> option_key_table() { return kRows; }

// No bounds check; it relies on the static_assert that row i holds key i.
const option_key_row& option_key_of(option_key key) { return kRows[static_cast<size_t>(key)]; }

// The enum counts from 0 and the menu from 1, so menu_language is 1 and pdf_contents is 42.
int option_key_number(option_key key) { return static_cast<int>(key) + 1; }

composed option_key_code(option_key key, const molk_config* cfg) {
  const option_key_row& r = option_key_of(key);
  // When yaz(cfg) is 1 the Latin form is shown; otherwise the '11' label wins over the Cyrillic
  // form, and only words_view has a label ('впр').
  const sv code = yaz(cfg) == 1 ? r.forms[kLatin] : r.menu_label.empty() ? r.forms[kCyrillic] : r.menu_label;
  return trusted_composed(code, "a form of the table above, a literal");
}

// Linear search where the first entry with the key wins, so a later duplicate in setters is never
// reached.
option_setter bound_setter(option_key key, std::span<const key_setter> setters) {
  for (const key_setter& s : setters)
    if (s.key == key) return s.set;
  return nullptr;
}

std::vector<std::string> option_key_typings(const option_key_row& row, key_prompt p) {
  std::vector<std::string> out;
  // Rows not taken alone at p give no typings, so option_key_typed can never match them there.
  if (!(row.alone_at & at(p))) return out;
  for (sv f : row.forms) add_once(out, f);
  // Away from '11' only the four forms count; the label and the other-layout keystrokes are taken
  // at the menu only.
  if (p != key_prompt::options_menu) return out;
  add_once(out, row.menu_label);
  // The Latin form is mapped onto the Russian layout, and the Cyrillic form and the label onto the
  // Latin layout; an empty label maps to "" and is dropped by add_once.
  if (row.flags & kOtherLayoutKeys) {
    add_once(out, latin_keys_on_russian_layout(row.forms[kLatin]));
    add_once(out, russian_keys_on_latin_layout(row.forms[kCyrillic]));
    add_once(out, russian_keys_on_latin_layout(row.menu_label));
  }
  return out;
}

// Rebuilds every row's typings on each call and returns the first row that matches, so if two rows
// shared a typing the earlier key would win.
const option_key_row* option_key_typed(std::string_view line, key_prompt p) {
  if (line.empty()) return nullptr;
  for (const option_key_row& r : kRows)
    for (const std::string& t : option_key_typings(r, p))
      if (line == t) return &r;
  return nullptr;
}

bool option_key_typed_as(std::string_view line, option_key key, key_prompt p) {
  const option_key_row* r = option_key_typed(line, p);
  return r != nullptr && r->key == key;
}

std::vector<std::string_view> shortcut_leads(const option_key_row& row) {
  std::vector<std::string_view> out;
  for (int f = 0; f < 4; ++f)
    if (in_set(row.shortcut.forms, f) && !row.forms[f].empty()) out.push_back(lead_of(row, f));
  return out;
}

size_t shortcut_lead(std::string_view line, option_key key) {
  const option_key_row& r = option_key_of(key);
  for (sv lead : shortcut_leads(r))
    if (!lead.empty() && line.starts_with(lead)) return lead.size();
  return 0;
}

bool is_shortcut_form(std::string_view line, option_key key) {
  const option_key_row& r = option_key_of(key);
  for (int f = 0; f < 4; ++f)
    if (in_set(r.shortcut.forms, f) && !r.forms[f].empty() && line == r.forms[f]) return true;
  return false;
}

bool shortcut_typed(std::string_view line, option_key key) {
  const option_key_row& r = option_key_of(key);
  // A whole form of any key sharing the shortcut is left to the prompt.
  auto whole_form = [&] {
    for (const option_key_row& s : kRows)
      if (s.shortcut.run == r.shortcut.run && is_shortcut_form(line, s.key)) return true;
    return false;
  };
  switch (r.shortcut.kind) {
    case sk::none:
      return false;
    case sk::alone:
      // Only an exact form matches, so 'lt1 ' with a trailing space is refused.
      return is_shortcut_form(line, key);
    case sk::prefix:
      // The lead alone is enough, so both 'sw' and 'swan' count for screen_width.
      return shortcut_lead(line, key) != 0;
    case sk::value:
    case sk::dict_value:
      // 'cdr' alone is a whole form and is left to the prompt, while 'cdr3' is a shortcut; 'al1'
      // is refused as a whole form of alphabet_1.
      return shortcut_lead(line, key) != 0 && !whole_form();
  }
  // Reached only when kind holds a value outside the enum.
  return false;
}

// Works byte by byte: an ASCII byte found in kLatinKeys becomes its Cyrillic letter. Any other
// byte, such as digits, uppercase Latin or the bytes of non-ASCII text, is copied unchanged.
std::string latin_keys_on_russian_layout(std::string_view latin) {
  std::string out;
  for (char c : latin) {
    size_t i = kLatinKeys.find(c);
    if (i == sv::npos)
      out += c;
    else
      out += kRussianKeys[i];
  }
  return out;
}

// At each position, tries every Cyrillic letter in table order; a match appends its Latin key and
// skips the letter's bytes. An unmatched byte is copied and the scan advances one byte, so digits
// and Latin text pass through.
std::string russian_keys_on_latin_layout(std::string_view cyrillic) {
  std::string out;
  size_t i = 0;
  while (i < cyrillic.size()) {
    bool found = false;
    // The bound uses kLatinKeys.size(), which is correct only while both tables have the same
    // length.
    for (size_t n = 0; n < kLatinKeys.size() && !found; ++n) {
      sv letter = kRussianKeys[n];
      if (cyrillic.substr(i, letter.size()) == letter) {
        out += kLatinKeys[n];
        i += letter.size();
        found = true;
      }
    }
    if (!found) out += cyrillic[i++];
  }
  return out;
}
