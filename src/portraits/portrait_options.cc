/*
 * Portrait setters of the options menu. Each display_ function prints a bilingual screen and the
 * current value. Each opt__ function shows that screen, reads one setter answer, checks it, writes
 * the config field and renames the option names into the interface language. The plane-sides
 * setter loops over commands until a default or empty answer, and edits cfg->portrait_sides as a
 * space-separated key list through get_plane_sides_opts, which splits an answer into tokens and
 * adds them or blanks them out. portrait_key_setters ties each option key to its setter, the
 * dictionary setters from portrait_dict_options.h among them.
 */
#include "portraits/portrait_options.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "base/bilingual.h"
#include "options/option_names.h"
#include "options/option_services.h"
#include "options/options_overview.h"
#include "portraits/portrait_dict_options.h"
#include "portraits/portrait_sides_language.h"
#include "portraits/side_table.h"
#include "options/trines_parser.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/keywords.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/prompts.h"
#include "base/strnum.h"

namespace {

// Prints text wrapped to the active screen profile's options indent and main width.
void print_opt(const molk_config* cfg, composed text) {
  const screen_profile& p = active_profile(cfg);
  smooth_print_by_width_2(nullptr, 0, p.options_indent, p.main_width, 0.02f, "%s", text);
}

// Strips spaces only at both ends; an empty or all-space input gives an empty string. Example: "
// ab c " gives "ab c".
std::string trimmed(std::string_view s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  size_t b = s.find_last_not_of(' ');
  return std::string(s.substr(a, b - a + 1));
}

// Russian view names stored by the setter; the renaming gives the interface language.
const char* const kViewNamesRu[7] = {"",       "числовой линейный", "знаковый линейный", "составной линейный",
                                     "сжатый", "ужатый",            "настраиваемый полный"};

// Indexed by the trines flag 1..3; slot 0 is never stored, since opt__portrait_trines_set turns
// flag 0 into 1.
const char* const kTrinesNamesRu[4] = {"", "простые трины", "все трины", "произвольный состав"};

// Two sides are alike when they share a plane and both descriptions; the details screen lists
// alike sides on one line.
bool told_alike(const portrait_side& a, const portrait_side& b) {
  return a.plane == b.plane && a.about_ru.view() == b.about_ru.view() && a.about_en.view() == b.about_en.view();
}

// The lines of the setter's details for plane: each described side once, the
// later sides of its description joined to it.
formatted described_sides(int plane, int lang) {
  const std::span<const portrait_side> table = portrait_side_table();
  formatted text;
  for (size_t r = 0; r < table.size(); ++r) {
    const portrait_side& s = table[r];
    // Sides with no English description are not listed at all.
    if (s.plane != plane || s.about_en.empty()) continue;
    // A side alike to an earlier row was already joined to that row, so it is skipped and each
    // description appears once. Example: if rows 3 and 7 of a plane are alike, row 3 prints "k3,
    // k7 -- about" and row 7 prints nothing.
    if (std::any_of(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(r),
                    [&](const portrait_side& q) { return told_alike(q, s); }))
      continue;
    std::string keys(side_key(s, lang));
    for (size_t q = r + 1; q < table.size(); ++q)
      if (told_alike(table[q], s)) keys += ", " + std::string(side_key(table[q], lang));
    // lang 1 takes the English description; any other value takes the Russian one.
    text += molk_strf(C_RED ":: " C_RESET "%s" C_MAGENTA " -- %s\n", keys, lang == 1 ? s.about_en : s.about_ru);
  }
  return text;
}

// The names in the interface language, and the sides as its keys: a typed side
// may be in either language.
void keys_in_locale(molk_config* cfg) {
  // Run after every change of sides so that the names and the stored side keys follow the
  // interface language.
  opt__translate_opt_names_to_locale(cfg);
  portrait_sides_follow_language(cfg);
}

}  // namespace

// Splits text at any character of delimiters, skips the empty pieces between adjacent delimiters,
// and copies each piece into the next slot through copy_to_field, bounded by kSideTokenSize. It
// stops after limit pieces and returns how many it filled. Example: "'a, b'" with delimiters "', "
// gives "a" and "b", count 2.
int str_to_tokens64_lim_by(std::string_view text, char (*slots)[kSideTokenSize], int limit,
                           std::string_view delimiters) {
  int count = 0;
  size_t i = 0;
  while (i < text.size() && count < limit) {
    size_t end = text.find_first_of(delimiters, i);
    if (end == std::string_view::npos) end = text.size();
    if (end > i) {
      std::string_view piece = text.substr(i, end - i);
      copy_to_field(slots[count], kSideTokenSize, piece);
      ++count;
    }
    // After the last piece end is text.size(), so i passes the end and the loop stops.
    i = end + 1;
  }
  return count;
}

// Tokens that are neither a side key of lang nor the put-all word are dropped. In "to add" mode
// input becomes the new keys only, each as key plus three spaces, and the count added is returned.
// In any other mode input becomes a copy of sides with each kept key blanked, and the count
// removed is returned.
int get_plane_sides_opts(std::string_view mode, std::string& input, const char* sides, int lang) {
  // Tokens taken from one answer: every key of the language once, and one more.
  const int limit = static_cast<int>(portrait_side_keys().size()) + 1;
  auto slots = std::make_unique<char[][kSideTokenSize]>(static_cast<size_t>(limit));
  int n = str_to_tokens64_lim_by(input, slots.get(), limit, "', ");
  std::string_view chosen(sides);
  // lang 0 takes the Russian put-all word; any other value takes the English one.
  const std::string_view put_all = lang == 0 ? kPutAllKeys.ru : kPutAllKeys.en;
  std::vector<std::string> kept;
  for (int i = 0; i < n; ++i) {
    const std::string_view token = slots[i];
    // The trailing space matches the space that separates keys in the stored sides, so a search
    // finds a key only where a space follows it.
    if (find_side_key(token, lang) || token == put_all) kept.push_back(std::string(token) + " ");
  }
  const int kept_count = static_cast<int>(kept.size());
  int result = 0;
  if (mode == "to add") {
    std::string out;
    std::string taken;
    for (int i = 0; i < kept_count; ++i) {
      // Keys already chosen or already taken from this answer are skipped. Example: sides "a " and
      // answer " a b b" keep "a ", "b ", "b "; "a " is in sides, the first "b " is added and the
      // second is found in taken, so input becomes "b   " and 1 is returned.
      if (chosen.find(kept[i]) != std::string_view::npos || taken.find(" " + kept[i]) != std::string::npos) continue;
      taken += " " + kept[i];
      out += kept[i] + "  ";
      ++result;
    }
    input = out;
  } else {
    // Deletion works on a copy of the current sides; the caller stores the result as the new
    // sides.
    input = std::string(chosen);
    for (int i = 0; i < kept_count; ++i) {
      size_t at = input.find(kept[i]);
      if (at == std::string::npos) continue;
      // The key is overwritten by as many spaces as it has characters, so the string keeps its
      // length and the other keys keep their places. Only the first match of each kept token is
      // blanked.
      input.replace(at, kept[i].size(), kept[i].size(), ' ');
      ++result;
    }
  }
  return result;
}

// Lists the six views in both languages, then the current view number and name.
void display_opt__view_options(molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  opt_screen_text(
      cfg,
      C_CYAN "'" C_YELLOW "1" C_CYAN "' - числовой линейный" C_RED " -- " C_BLUE
             "<> в одну строку, числа потворов в кроне времени имени, на основе стороны облеченья '1'.\n\n" C_CYAN "'" C_YELLOW
             "2" C_CYAN "' - знаковый линейный" C_RED " -- " C_BLUE
             "<> в одну строку, количества потворов в кроне времени имени, на основе стороны '1'.\n\n" C_CYAN "'" C_YELLOW "3" C_CYAN
             "' - составной линейный" C_RED " -- " C_BLUE
             "<> в две строки, числа и количества потворов в кроне времени имени, на основе стороны '1'.\n\n" C_CYAN "'" C_YELLOW
             "4" C_CYAN "' - сжатый" C_RED " -- " C_BLUE "<> включает стороны 6 и 9 облика времени.\n\n" C_CYAN "'" C_YELLOW "5" C_CYAN
             "' - ужатый" C_RED " -- " C_BLUE "<> включает стороны 6, 9, 1 и 2 облика времени.\n\n" C_CYAN "'" C_YELLOW "6" C_CYAN
             "' - настраиваемый полный" C_RED " -- " C_BLUE "<> включает все стороны облика.\n\n" C_GREEN
             "--- : виды просмотра облечений, получаемых с помощью упряг '55', '66', и '77'. \n\n",
      C_CYAN "'" C_YELLOW "1" C_CYAN "' - quantive linear view" C_RED " -- " C_BLUE
             "<> in one line, numbers of symbols in krone of time-name, based on portrait plane '1'.\n\n" C_CYAN "'" C_YELLOW
             "2" C_CYAN "' - signious linear view" C_RED " -- " C_BLUE
             "<> in one line, quantities of symbols in krone of time-name, based on portrait plane '1'.\n\n" C_CYAN "'" C_YELLOW
             "3" C_CYAN "' - combined linear view" C_RED " -- " C_BLUE
             "<> in two lines, numbers and quantities of symbols in krone of time-name, based on portrait plane "
             "'1'.\n\n" C_CYAN "'" C_YELLOW "4" C_CYAN "' - express only view" C_RED " -- " C_BLUE
             "<> includes plane 6 of time-portrait.\n\n" C_CYAN "'" C_YELLOW "5" C_CYAN "' - compressed view" C_RED " -- " C_BLUE
             "<> includes planes 6, 1, and 2 of time-portrait.\n\n" C_CYAN "'" C_YELLOW "6" C_CYAN
             "' - whole optional view" C_RED " -- " C_BLUE "<> includes all portrait planes.\n\n" C_GREEN
             "--- : types of viewing time-portraits, made with commands '55', '66', and '77'. \n\n");
  show_current_opt(cfg, 1, 1, cfg->view_flag, cfg->view_name);
  molk_opts_promp_ofor(cfg);
}

void opt__portrait_overall_view(molk_config* cfg) {
  display_opt__view_options(cfg);
  const setter_answer a = read_setter_answer(cfg, option_key::overall_view, kViewAnswerWidth);
  if (a.kind == answer_kind::none) return;
  const int64_t v = capped_digits_value(a.text, INT32_MAX);
  // Only 1..6 passes, so the narrowing to int32_t and the index into kViewNamesRu stay in range.
  // Example: "3" sets view 3, while "7" or "x" prints no-such-option and leaves the view
  // unchanged.
  if (v < 1 || v > 6) {
    opt__fine_no_such_opt(cfg);
    return;
  }
  cfg->view_flag = static_cast<int32_t>(v);
  set_field(cfg->view_name, kViewNamesRu[v]);
  opt__translate_opt_names_to_locale(cfg);
  fine_option(cfg, C_CYAN "вид просмотра облечений изменён на: " C_BOLD_RED "%s",
              C_CYAN "overall view of portraits now is: " C_BOLD_RED "%s", cfg->view_name);
}

// Prints the plane list in the interface language, then the planes string as stored.
void display_opt__portrait_planes(molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  const own_text ru =
      C_GREEN "--- : порядок введённых чисел не меняет порядка печати; набор чисел меняет набор вывода. \n\n" C_GREEN
              "--- : стороны 1..5 не показываются, когда в настройке 'чрт' нет ни одной их черты; 'дать-все' в "
              "настройке 'чрт' включает все черты всех сторон; у стороны 6 черт нет. \n\n" C_RED "> основные:\n" C_CYAN
              "'" C_YELLOW "4" C_CYAN "' - потворы времи — " C_BLUE "<>\n\n" C_CYAN "'" C_YELLOW "5" C_CYAN
              "' - потворы времени — " C_BLUE "<>\n\n" C_RED "> отдельные:\n" C_CYAN "'" C_YELLOW "1" C_CYAN
              "' - ины: устойчивые потворы — " C_BLUE "<>\n\n" C_CYAN "'" C_YELLOW "2" C_CYAN
              "' - двуины: подвижные потворы — " C_BLUE "<>\n\n" C_CYAN "'" C_YELLOW "3" C_CYAN
              "' - трины: сложные потворы — " C_BLUE "<>\n\n" C_RED "> дополнительно:\n" C_CYAN "'" C_YELLOW "6" C_CYAN
              "' - потворы всех сторон сжато, в четвероугольнике — " C_BLUE "<>\n\n" C_CYAN "'" C_YELLOW "0" C_CYAN
              "' - печатать времь, имя, возраст, над каждым видом — " C_BLUE "<>\n\n" C_BLUE "  - '" C_YELLOW
              "исх" C_BLUE "' чтобы установить исходные \n\n\n";
  const own_text en = C_GREEN
      "--- : order of inputted digits does not change the order of printing; the set of digits changes the "
      "set of output. \n\n" C_GREEN
      "--- : planes 1..5 are not shown when option 'psd' holds no side of them; 'put-all' in option 'psd' "
      "activates all sides of all planes; plane 6 has no sides. \n\n" C_RED "> core sides:\n" C_CYAN "'" C_YELLOW
      "4" C_CYAN "' - symbols of time-mark, in relation to actuality — " C_BLUE "<>\n\n" C_CYAN "'" C_YELLOW "5" C_CYAN
      "' - symbols of time-name, in relation to individuality — " C_BLUE "<>\n\n" C_RED "> separate sides:\n" C_CYAN
      "'" C_YELLOW "1" C_CYAN "' - inns: «constant symbols» — " C_BLUE "<>\n\n" C_CYAN "'" C_YELLOW "2" C_CYAN
      "' - twines: «volatile symbols» — " C_BLUE "<>\n\n" C_CYAN "'" C_YELLOW "3" C_CYAN
      "' - trines: «complex symbols» — " C_BLUE "<>\n\n" C_RED "> additionally:\n" C_CYAN "'" C_YELLOW "6" C_CYAN
      "' - core symbols from all planes, square view — " C_BLUE "<>\n\n" C_CYAN "'" C_YELLOW "0" C_CYAN
      "' - to print time, name, age, above each view — " C_BLUE "<>\n\n" C_BLUE "  - '" C_YELLOW "def" C_BLUE
      "' to set up default flags \n\n\n";
  opt_screen_text(cfg, ru, en);
  const std::string_view planes = cfg->portrait_planes;
  opt_screen_text(
      cfg,
      molk_strf(C_GREEN "  - текущие опции: " C_MAGENTA "[ " C_BOLD_CYAN "%s" C_MAGENTA " ] \n\n", planes),
      molk_strf(C_GREEN "  - current options: " C_MAGENTA "[ " C_BOLD_CYAN "%s" C_MAGENTA " ] \n\n", planes));
  molk_opts_promp_ofor(cfg);
}

// On an empty answer nothing changes and nothing is printed.
void opt__portrait_planes(molk_config* cfg) {
  display_opt__portrait_planes(cfg);
  const setter_answer a = read_setter_answer(cfg, option_key::portrait_planes, kPlanesAnswerWidth);
  if (a.kind == answer_kind::none) return;
  // The default planes are taken without a confirmation.
  if (a.kind == answer_kind::restored) {
    opt__translate_opt_names_to_locale(cfg);
    return;
  }
  const std::string& answer = a.text;
  // An answer holding at least one of the plane digits is stored whole, as typed. "1e" is stored,
  // and drawing later skips for its 'e', while "e" or "78" alone holds none of these digits and is
  // rejected.
  if (answer.find_first_of("45123069") != std::string::npos) {
    set_field(cfg->portrait_planes, answer);
    opt__translate_opt_names_to_locale(cfg);
    fine_option(cfg, C_CYAN "выбраны стороны облеченья: " C_BOLD_RED "%s", C_CYAN "chosen compute options: " C_BOLD_RED "%s",
                cfg->portrait_planes);
    return;
  }
  // The rejection message is set off by blank lines before and after it; the planes stay as they
  // were.
  console_write("\n\n");
  fine_option(cfg, C_RED "> в строке '" C_YELLOW "%s" C_RED "' ничего нет\n", C_RED "> no nothing in '" C_YELLOW "%s" C_RED "'\n",
              answer);
  console_write("\n");
}

void display_opt__portrait_plane_sides__prompt(molk_config* cfg) { molk_opts_promp_ofor(cfg); }

// Shows each plane's side keys in plane_listing_order, in the interface language, then the
// commands and the currently chosen sides.
void display_opt__portrait_plane_sides(molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  const int lang = yaz(cfg);
  const bool en = lang == 1;
  formatted text;
  text +=
      en ? own_text(C_GREEN "--- : option defines the set of sides of each portrait plane; when all sides of a plane are left "
                   "out, the plane is left out. \n\n" C_GREEN
                   "--- : 'put-all' marks every side of every plane with its token. \n\n" C_GREEN
                   "--- : the order of input does not change the order of drawing. \n\n")
         : own_text(C_GREEN "--- : настройка определяет набор черт каждой стороны облеченья; когда все черты стороны исключены, "
                   "исключается и сторона. \n\n" C_GREEN
                   "--- : 'дать-все' отмечает каждую черту каждой стороны её именем. \n\n" C_GREEN
                   "--- : порядок ввода не меняет порядка рисования. \n\n");
  // Rows are planes 1..5 and columns are Russian and English, indexed by lang as yaz gives it.
  static constexpr own_text kHeads[5][2] = {
      {C_RED ">" C_BLUE " черты устойчивых потворов, сторона 1: \n", C_RED ">" C_GREEN " sides for inns, «constant symbols», plane 1: \n"},
      {C_RED ">" C_BLUE " черты подвижных потворов, сторона 2: \n", C_RED ">" C_GREEN " sides for twines, «volatile symbols», plane 2: \n"},
      {C_RED ">" C_BLUE " черты сложных потворов, сторона 3: \n", C_RED ">" C_GREEN " sides for trines, «complex symbols», plane 3: \n"},
      {C_RED ">" C_BLUE " черты потворов времи, сторона 4: \n", C_RED ">" C_GREEN " sides for symbols of time-mark, plane 4: \n"},
      {C_RED ">" C_BLUE " черты потворов времени, сторона 5: \n", C_RED ">" C_GREEN " sides for symbols of time-name, plane 5: \n"}};
  const std::span<const portrait_side> table = portrait_side_table();
  for (int plane = 1; plane <= 5; ++plane) {
    text += kHeads[plane - 1][lang];
    for (size_t row : plane_listing_order(plane))
      text += molk_strf("'" C_YELLOW "%s" C_BLUE "',  ", side_key(table[row], lang));
    text += "\n\n";
  }
  text += en ? own_text(C_RED ">" C_GREEN " commands: \n\n" C_CYAN "'" C_YELLOW "+ ..." C_CYAN "' - add sides into the set — " C_BLUE
               "<>\n" C_CYAN "'" C_YELLOW "- ..." C_CYAN "' - delete sides from the set — " C_BLUE "<>\n" C_CYAN "'" C_YELLOW
               "> ..." C_CYAN "' - set the set of sides anew — " C_BLUE "<>\n" C_CYAN "'" C_YELLOW "def" C_CYAN
               "' - the default set — " C_BLUE "<>\n" C_CYAN "'" C_YELLOW "details" C_CYAN
               "' - description of all sides — " C_BLUE "<>\n\n" C_RED ">" C_GREEN " currently chosen sides: \n")
             : own_text(C_RED ">" C_GREEN " управление: \n\n" C_CYAN "'" C_YELLOW "+ ..." C_CYAN "' - добавить черты в набор — " C_BLUE
               "<>\n" C_CYAN "'" C_YELLOW "- ..." C_CYAN "' - удалить черты из набора — " C_BLUE "<>\n" C_CYAN "'" C_YELLOW
               "> ..." C_CYAN "' - задать набор черт заново — " C_BLUE "<>\n" C_CYAN "'" C_YELLOW "исх" C_CYAN
               "' - исходный набор — " C_BLUE "<>\n" C_CYAN "'" C_YELLOW "детали" C_CYAN "' - описание всех черт — " C_BLUE
               "<>\n\n" C_RED ">" C_GREEN " установленные черты: \n");
  print_opt(cfg, text);
  display_opt__all_options__portrait_sides_finer2(cfg, "sides-menu", portrait_side_keys());
  display_opt__portrait_plane_sides__prompt(cfg);
}

// Prints every described side of planes 1..5, each plane under its own heading.
void display_opt__portrait_plane_sides__detailed(molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  const int lang = yaz(cfg);
  const bool en = lang == 1;
  formatted text;
  text += en ? own_text(C_GREEN "- - - - - - - - - - - - - - - - - - - -\n description of each portrait plane side \n"
                              "- - - - - - - - - - - - - - - - - - - -\n\n")
                        : own_text(C_GREEN "- - - - - - - - - - - - - - - - - - - -\n описание каждой черты всех сторон облеченья \n"
                              "- - - - - - - - - - - - - - - - - - - -\n\n");
  for (int plane = 1; plane <= 5; ++plane) {
    // Every heading but the first is preceded by an extra blank line.
    text += molk_strf("%s" C_RED ">" C_GREEN " %s %d: \n\n", plane > 1 ? own_text("\n") : own_text(""),
                      pick(lang, "сторона", "plane"), plane);
    text += described_sides(plane, lang);
  }
  print_opt(cfg, text + "\n");
}

// Reads commands until an empty or a default answer. Each '+', '-', '>' or details command
// redisplays the screen and asks again. Only a default answer reaches the final step after the
// loop, while an empty answer returns without it.
void opt__portrait_plane_sides(molk_config* cfg) {
  while (true) {
    display_opt__portrait_plane_sides(cfg);
    const setter_answer a = read_setter_answer(cfg, option_key::plane_sides, kSidesAnswerWidth);
    // A dropped answer changes nothing and asks again.
    if (a.dropped) continue;
    if (a.kind == answer_kind::none) return;
    if (a.kind == answer_kind::restored) break;
    std::string answer = a.text;
    if (in_x_match(2, answer, "детали", "details")) {
      display_opt__portrait_plane_sides__detailed(cfg);
      continue;
    }
    // The sign is blanked rather than erased, so it cannot join the first key as one token.
    if (answer.starts_with('+')) {
      answer[0] = ' ';
      if (get_plane_sides_opts("to add", answer, cfg->portrait_sides, yaz(cfg)) > 0) {
        // The added piece already ends in spaces, so the stored list stays space-separated.
        // Example: sides "a " plus "b   " gives "a b   ".
        std::string sides = std::string(cfg->portrait_sides) + answer;
        set_field(cfg->portrait_sides, sides);
        keys_in_locale(cfg);
        fine_notify(cfg, C_BLUE "добавлены черты '" C_RESET "%s" C_BLUE "'.",
                    C_BLUE "added sides '" C_RESET "%s" C_BLUE "'.", trimmed(answer));
      } else {
        fine_notify(cfg, C_RED "тут нет такого.", C_RED "no such there.");
      }
    } else if (answer.starts_with('-')) {
      answer[0] = ' ';
      if (get_plane_sides_opts("to delete", answer, cfg->portrait_sides, yaz(cfg)) > 0) {
        // The blanked copy replaces the sides whole; the blanked keys leave runs of spaces behind.
        set_field(cfg->portrait_sides, answer);
        keys_in_locale(cfg);
        fine_notify(cfg, C_BLUE "оставленные черты '" C_GREEN "%s" C_BLUE "'.",
                    C_BLUE "remaining side '" C_GREEN "%s" C_BLUE "'.", cfg->portrait_sides);
      } else {
        fine_notify(cfg, C_RED "тут нет такого.", C_RED "no such there.");
      }
    } else if (answer.starts_with('>')) {
      // Everything after '>' is stored unchecked, unlike the '+' and '-' commands.
      set_field(cfg->portrait_sides, std::string_view(answer).substr(1));
      keys_in_locale(cfg);
    } else {
      fine_notify(cfg, C_RED "нет такой управы.", C_RED "no such control.");
    }
  }
  // Sides must end in a space, because get_plane_sides_opts searches for key plus space and would
  // otherwise miss the last key. Empty sides become a single space.
  size_t len = std::strlen(cfg->portrait_sides);
  if (len == 0 || cfg->portrait_sides[len - 1] != ' ') set_field(cfg->portrait_sides, std::string(cfg->portrait_sides) + " ");
  keys_in_locale(cfg);
  fine_notify(cfg, C_CYAN "избраны черты сторон облеченья: \n\n" C_BOLD_GREEN,
              C_CYAN "chosen portrait plane sides: \n\n" C_BOLD_GREEN);
  display_opt__all_options__portrait_sides_finer2(cfg, "sides-menu", portrait_side_keys());
}

// Shows the three trine sets, then the manual set six trines to a line, then the current flag and
// name.
void display_opt__portrait_trines_set(molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  opt_screen_text(
      cfg,
      C_GREEN "---: настройка определяет набор тринов для рисования третьей стороны облика времени. \n\n" C_CYAN "'" C_YELLOW
              "1" C_CYAN "' - простые трины" C_RED " -- " C_BLUE
              "<> неизменный набор из 20 тринов, ины которых отстоят друг от друга на равные числа инов: 147, 258, "
              "369, 357, 123, 456, 789, 159, 234, 345, 678, 579, 135, 246, 468, 567, 012, 024, 036, 048.\n\n" C_CYAN "'" C_YELLOW
              "2" C_CYAN "' - все трины" C_RED " -- " C_BLUE "<> неизменный набор из 120 тринов, от '0-1-2' до '7-8-9'.\n\n" C_CYAN
              "'" C_YELLOW "3" C_CYAN "' - произвольный состав" C_RED " -- " C_BLUE
              "<> изменяемый набор любого числа и порядка, не более 120 тринов.\n\n" C_CYAN "'" C_YELLOW ">" C_CYAN
              " ...' - задать произвольный состав" C_RED " -- " C_BLUE
              "<> трины вида '123 456..', '123, 456,..' или '1-2-3, 4-5-6,..', разделители — любые простые знаки, "
              "кроме '-'.\n\n   текущий состав произвольного набора: \n\n",
      C_GREEN "---: this option defines a set of trines to be used for drawing of time-portrait third plane. \n\n" C_CYAN "'" C_YELLOW
              "1" C_CYAN "' - simple trines" C_RED " -- " C_BLUE
              "<> non-changeable set of 20 trines, whose inns have equal amounts of inns between them: 147, 258, 369, "
              "357, 123, 456, 789, 159, 234, 345, 678, 579, 135, 246, 468, 567, 012, 024, 036, 048.\n\n" C_CYAN "'" C_YELLOW
              "2" C_CYAN "' - all trines" C_RED " -- " C_BLUE "<> non-changeable set of 120 trines, from '0-1-2' to '7-8-9'.\n\n" C_CYAN
              "'" C_YELLOW "3" C_CYAN "' - manual set" C_RED " -- " C_BLUE
              "<> changeable set of any amount and order, not more than 120 trines.\n\n" C_CYAN "'" C_YELLOW ">" C_CYAN
              " ...' - set the manual set" C_RED " -- " C_BLUE
              "<> trines in the formats '123 456..', '123, 456,..' or '1-2-3, 4-5-6,..', any simple signs as "
              "separators except '-'.\n\n   current content of manual set: \n\n");
  formatted list;
  list += C_MAGENTA "    ------------------------------.\n";
  int count = cfg->trines_manual_count;
  // The count is clamped to 0..kMaxTrines so the loop never reads outside trines_manual_set.
  if (count < 0) count = 0;
  if (count > kMaxTrines) count = kMaxTrines;
  for (int i = 0; i < count; i += 6) {
    std::string line;
    for (int j = i; j < i + 6 && j < count; ++j) {
      if (j > i) line += ", ";
      // Each trine is read up to 4 characters, so a slot with no terminator is still bounded.
      line.append(cfg->trines_manual_set[j], strnlen(cfg->trines_manual_set[j], 4));
    }
    // Every line but the last ends in a comma. Example: with 8 trines, the line for 0..5 ends in
    // ", " because 6 < 8, and the line for 6..7 does not.
    if (i + 6 < count) line += ", ";
    list += molk_strf(C_BLUE "     %s\n", line);
  }
  list += C_MAGENTA "    ------------------------------`\n";
  opt_screen_text(cfg, list, list);
  show_current_opt(cfg, 1, 1, cfg->portrait_trines_set__flag, cfg->portrait_trines_set__name);
  molk_opts_promp_ofor(cfg);
}

// '1', '2' or '3' picks a set. A '>' answer with none of these matched loads a new manual set and
// selects it. Any other answer falls through to the simple trines.
void opt__portrait_trines_set(molk_config* cfg) {
  display_opt__portrait_trines_set(cfg);
  const setter_answer a = read_setter_answer(cfg, option_key::trines, kTrinesAnswerWidth);
  if (a.kind == answer_kind::none) return;
  const std::string& answer = a.text;
  int flag = in_x_match(3, answer, "1", "2", "3");
  if (flag == 0 && answer.starts_with('>')) {
    cfg->portrait_trines_set__flag = 3;
    set_field(cfg->portrait_trines_set__name, kTrinesNamesRu[3]);
    // The whole array is zeroed so slots past the newly loaded count hold no trines of the
    // previous set.
    std::memset(cfg->trines_manual_set, 0, sizeof cfg->trines_manual_set);
    // load_trines_structure fills at most kManualTrinesRoom trines from the answer and returns how
    // many it loaded, which becomes the shown count.
    cfg->trines_manual_count = load_trines_structure(answer, cfg->trines_manual_set, kManualTrinesRoom);
    opt__translate_opt_names_to_locale(cfg);
    fine_option(cfg, C_CYAN "задан состав: " C_BOLD_MAGENTA "%s", C_CYAN "trines set: " C_BOLD_MAGENTA "%s",
                cfg->portrait_trines_set__name);
    const own_text indent = active_profile(cfg).options_prompt_indent;
    formatted out;
    out += "\n";
    out += indent;
    for (int i = 0; i < cfg->trines_manual_count; ++i) {
      out += molk_strf("%s  ", std::string_view(cfg->trines_manual_set[i], strnlen(cfg->trines_manual_set[i], 4)));
      // A line break and the indent follow every tenth trine: with i 9, the tenth trine closes the
      // first line.
      if ((i + 1) % 10 == 0) {
        out += "\n";
        out += indent;
      }
    }
    out += "\n";
    console_write(out);
    return;
  }
  // Any other answer, the default keyword too, takes the simple trines; the manual list stays for '3'.
  if (flag == 0) {
    opt__fine_no_such_opt(cfg);
    flag = 1;
  }
  // Choosing '3' keeps the manual set as it was last loaded.
  cfg->portrait_trines_set__flag = flag;
  set_field(cfg->portrait_trines_set__name, kTrinesNamesRu[flag]);
  opt__translate_opt_names_to_locale(cfg);
  fine_option(cfg, C_CYAN "выбран набор тринов: " C_BOLD_MAGENTA "%s", C_CYAN "chosen trines set is: " C_BOLD_MAGENTA "%s",
              cfg->portrait_trines_set__name);
}

// A static table of each portrait option key and its setter. The returned span points at static
// storage, so it stays valid for the whole run.
std::span<const key_setter> portrait_key_setters() {
  static constexpr key_setter kSetters[] = {
      {option_key::overall_view, without_outcome<opt__portrait_overall_view>},
      {option_key::portrait_planes, without_outcome<opt__portrait_planes>},
      {option_key::plane_sides, without_outcome<opt__portrait_plane_sides>},
      {option_key::portrait_dicts, without_outcome<opt__portrait_dicts>},
      {option_key::extraction_method, without_outcome<opt__portrait_words_extraction__method>},
      {option_key::extraction_number, without_outcome<opt__portrait_words_extraction__number>},
      {option_key::trines, without_outcome<opt__portrait_trines_set>},
      {option_key::names_for_sides, without_outcome<opt__portrait__names_num_for_sides>},
      {option_key::kronal_nodes_file, without_outcome<opt__kronal_nodes_naming_file>},
  };
  return kSetters;
}
