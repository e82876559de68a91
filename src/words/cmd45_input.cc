// The menu, keys and query parser of command '45', and the command cycle.
#include <string>

#include "base/bilingual.h"
#include "numerology/alphabet.h"
#include "words/dict_name_options.h"
#include "options/option_keys.h"
#include "options/shortcuts.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/keywords.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/prompts.h"
#include "base/strnum.h"
#include "words/cmd44.h"
#include "words/cmd45.h"
#include "words/dicts_initializer.h"
#include "words/loaded_dict.h"
#include "words/stream_filters.h"

namespace {

own_text margin(const molk_config* cfg) { return active_profile(cfg).notice_indent; }

void notice(const molk_config* cfg, own_text ru, own_text en) { fine_notify_no_nl(cfg, ru, en); }

// "+..." / "-..." with digits: adds or removes search slots.
void change_slots(std::string_view input, molk_config* cfg) {
  // Builds the new selection as "d " pairs in slot order. With '+' a slot is kept if it is chosen
  // now or named in the input; with '-' it is kept if chosen now and not named. Digits other than
  // 1..4 are ignored. Example: chosen "1 3 ", input "+24" gives "1 2 3 4 "; chosen "1 3 ", input
  // "-3" gives "1 ".
  std::string_view now = cfg->dicts_to_search;
  std::string next;
  for (char d = '1'; d <= '4'; ++d) {
    bool in_now = now.find(d) != std::string_view::npos;
    bool in_input = input.find(d) != std::string_view::npos;
    if (input[0] == '+' ? (in_now || in_input) : (in_now && !in_input)) {
      next += d;
      next += ' ';
    }
  }
  // Removing every chosen slot (e.g. "-1234") would leave nothing to search, so the selection
  // falls back to slot 1 and the user is told why.
  if (next.empty()) {
    set_field(cfg->dicts_to_search, "1");
    notice(cfg, C_RED "\n > искать в словаре без словаря? искать не ища?\n\n   уф...\n\n",
           C_RED "\n > search in dict without a dict?\n\n   are you a «philosopher»?\n\n");
    return;
  }
  set_field(cfg->dicts_to_search, next);
  fine_notify_no_nl(cfg, C_BLUE "\n > " C_BOLD_GREEN "%s" C_BLUE " словари включены в поиск\n\n",
                    C_BLUE "\n > " C_BOLD_GREEN "%s" C_BLUE " dicts added to search\n\n",
                    next);
}

// Accepts a '+' or '-' followed by one to thirteen bytes, all of them ASCII digits. So "+" alone
// and "++" are not slot changes; "++" is handled before this check in the prompt loop.
bool is_slot_change(std::string_view s) {
  if (s.size() < 2 || s.size() > 14 || (s[0] != '+' && s[0] != '-')) return false;
  return s.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

// A byte of a letter of one of the four slots' alphabets.
bool has_slot_letter(std::string_view lexem, const molk_config* cfg) {
  // The test goes byte by byte against each slot alphabet's small and capital strings, skipping
  // parentheses. A multibyte letter therefore matches on any one of its bytes. Slots whose
  // alphabet number finds no record are skipped.
  for (int n = 1; n <= 4; ++n) {
    const alphabet_record* a = alphabet_by_number(search_slot_alphabet(cfg, n));
    if (!a) continue;
    for (char c : lexem)
      if (c != '(' && c != ')' && (std::string_view(a->all_small).find(c) != std::string_view::npos ||
                                   std::string_view(a->all_capital).find(c) != std::string_view::npos))
        return true;
  }
  return false;
}

bool fits_a_slot_alphabet(std::string_view letters, const molk_config* cfg) {
  // Empty letters, and letters holding an apostrophe, pass without any check. Otherwise
  // word_fits_azb must accept the letters for at least one slot's alphabet.
  if (letters.empty() || letters.find('\'') != std::string_view::npos) return true;
  for (int n = 1; n <= 4; ++n) {
    const alphabet_record* a = alphabet_by_number(search_slot_alphabet(cfg, n));
    if (a && word_fits_azb(letters, a)) return true;
  }
  return false;
}

std::string keep_key_signs(std::string_view s) {
  // Keeps only '-' and ASCII digits, so a bracket field like "1 2-a" becomes "12-".
  std::string out;
  for (char c : s)
    if (c == '-' || (c >= '0' && c <= '9')) out += c;
  return out;
}

// The text inside the k-th bracket pair (0-based); a missing '(' or ')' or a ')'
// before its '(' is refused with its notice and gives 0.
int bracket_fields(const molk_config* cfg, std::string_view lexem, std::string fields[3]) {
  // Each search starts after the previous ')', so "(1)(2)(ab)" fills fields "1", "2", "ab". Fewer
  // than three pairs leave the later fields as they were passed in, and text after the third pair
  // is ignored. Each field is cut to kQueryFieldSize bytes.
  size_t pos = 0;
  for (int k = 0; k < 3; ++k) {
    size_t open = lexem.find('(', pos);
    size_t close = lexem.find(')', pos);
    if (open == std::string_view::npos && close == std::string_view::npos) break;
    if (open == std::string_view::npos) {
      notice(cfg, C_RED "\n > пропущен управляющий знак '(' \n\n", C_RED "\n > You missed some control '('-symbols \n\n");
      return 0;
    }
    if (close == std::string_view::npos) {
      notice(cfg, C_RED "\n > пропущен управляющий знак ')' \n\n", C_RED "\n > You missed some control ')'-symbols \n\n");
      return 0;
    }
    if (close < open) {
      notice(cfg, C_RED "\n > такой ввод не сработает \n\n", C_RED "\n > shit gone bad, fix your input \n\n");
      return 0;
    }
    fields[k] = std::string(lexem.substr(open + 1, close - open - 1)).substr(0, kQueryFieldSize);
    pos = close + 1;
  }
  return 1;
}
}  // namespace

query_ask search_in_dict__parse_query(std::string line, std::vector<query_entry>& entries, molk_config* cfg) {
  // entries are cleared first, so a refused query returns with none.
  entries.clear();
  size_t opens = 0, closes = 0;
  for (char c : line) {
    opens += c == '(';
    closes += c == ')';
  }
  // Only the totals are compared here. The order of '(' and ')' is checked later, per lexem, by
  // bracket_fields.
  if (opens != closes) {
    notice(cfg, C_RED "\n неверный запрос." C_BLUE "\n\n не совпадает число управляющих знаков '" C_BOLD_GREEN "(" C_BLUE "' и '" C_BOLD_GREEN
                 ")" C_BLUE "'. \n\n\n\n\n\n",
           C_RED "\n wrong query." C_BLUE "\n\n mismatch of control signs '" C_BOLD_GREEN "(" C_BLUE "' and '" C_BOLD_GREEN ")" C_BLUE
                 "' quantities. \n\n\n\n\n\n");
    return query_ask::nothing;
  }
  // '_' is an alternate way to type the apostrophe, both as the letters-route opener and inside
  // letters.
  for (char& c : line)
    if (c == '_') c = '\'';
  enum { kKeys, kLetters, kBrackets } route;
  // The caller passes only non-empty, trimmed text, so line[0] exists. Its first byte chooses the
  // route for every lexem of the line.
  char first = line[0];
  if (first >= '1' && first <= '9') {
    route = kKeys;
  } else if (first == '0') {
    line.clear();
    // '0' discards the rest of the line and asks for all nine equal key pairs:
    // "(1)(1)(),(2)(2)(),...,(9)(9)()".
    for (int d = 1; d <= 9; ++d) line += molk_strf(d < 9 ? own_text("(%d)(%d)(),") : own_text("(%d)(%d)()"), d, d);
    route = kBrackets;
  } else if (first == '\'') {
    route = kLetters;
  } else if (first == '(') {
    route = kBrackets;
  } else if (first == '*') {
    line.clear();
    // '*' discards the rest of the line and lists all 81 pairs "1-1, 1-2, ..., 9-9". That is
    // exactly kMaxLexems, so the limit check below still passes.
    for (int a = 1; a <= 9; ++a)
      for (int b = 1; b <= 9; ++b) line += molk_strf(a == 9 && b == 9 ? own_text("%d-%d") : own_text("%d-%d, "), a, b);
    route = kKeys;
  } else {
    notice(cfg, C_RED "\n неверный запрос. " C_BLUE "читаются только эти знаки: \n\n" C_BOLD_GREEN " *  " C_BLUE "или" C_BOLD_GREEN "  0  " C_BLUE
                 "или" C_BOLD_GREEN "  1-9  " C_BLUE "или" C_BOLD_GREEN "  '  " C_BLUE "или" C_BOLD_GREEN "  _  " C_BLUE "или" C_BOLD_GREEN
                 "  ( \n\n\n\n",
           C_RED "\n incorrect query. " C_BLUE "first sign can only be: \n\n" C_BOLD_GREEN "  *  " C_BLUE "or" C_BOLD_GREEN "  0  " C_BLUE
                 "or" C_BOLD_GREEN "  1-9  " C_BLUE "or" C_BOLD_GREEN "  '  " C_BLUE "or" C_BOLD_GREEN "  _  " C_BLUE "or" C_BOLD_GREEN
                 "  ( \n\n\n\n");
    return query_ask::nothing;
  }
  const std::string_view kSeparators = "/,.";
  // A final separator is appended when missing, so the loop below also closes the last lexem. Each
  // of '/', ',' and '.' ends a lexem.
  if (kSeparators.find(line.back()) == std::string_view::npos) line += '.';
  std::vector<std::string> lexems;
  const own_text m = margin(cfg);
  console_write(C_CYAN "                                   ' ' ' ' ' '\n" C_CYAN "* - - - - - - - - - - - - - - - - - - - - - -\n" C_CYAN
                       "* '-'-'-'-'-'-'-' \n" C_RESET "\n");
  size_t start = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (kSeparators.find(line[i]) == std::string_view::npos) continue;
    std::string lex = line.substr(start, i - start);
    size_t lead = lex.find_first_not_of(' ');
    // Only leading spaces are dropped. A blank lexem between two separators is kept as an empty
    // string, and each lexem is cut to kLexemSize bytes.
    lex = lead == std::string::npos ? std::string() : lex.substr(lead, kLexemSize);
    start = i + 1;
    // The count is checked before each push, so 81 lexems pass and an 82nd refuses the whole
    // query.
    if (static_cast<int>(lexems.size()) == kMaxLexems) {
      notice(cfg, C_RED "\n допустимо не более 81-ой лексемы за раз \n", C_RED "\n too large input, sorry. No more than 81 lexems \n");
      return query_ask::nothing;
    }
    console_write(molk_strf("%s   > %s \n", m, lex));
    lexems.push_back(lex);
  }
  console_write(C_CYAN "\n* ,-,-,-,-,-,-,-, " C_CYAN "\n- ------------------------------------- -");
  for (std::string& lex : lexems) {
    // A lexem that is a single "(...)" group holding a slot-alphabet letter is read as letters
    // only. It gets two empty key fields in front, so "(ab)" becomes "()()(ab)".
    bool one_group = lex.size() >= 2 && lex.front() == '(' && lex.back() == ')' &&
                     lex.find_first_of("()", 1) == lex.size() - 1;
    if (one_group && has_slot_letter(lex, cfg)) lex = "()()" + lex;
  }
  // Only the first lexem holding "(0)(" is expanded. The text of its next group becomes the
  // letters of nine lexems: "(0)(ab)" becomes "(1)(1)(ab)" through "(9)(9)(ab)". Eight extra
  // entries on top of 81 is why kLexemRoom is 89.
  for (size_t i = 0; i < lexems.size(); ++i) {
    size_t at = lexems[i].find("(0)(");
    if (at == std::string::npos) continue;
    size_t from = at + 4;
    size_t close = lexems[i].find(')', from);
    std::string x = lexems[i].substr(from, close == std::string::npos ? std::string::npos : close - from);
    std::vector<std::string> core;
    for (int d = 1; d <= 9; ++d) {
      const std::string n = std::to_string(d);
      core.push_back(std::string("(").append(n).append(")(").append(n).append(")(").append(x).append(")"));
    }
    lexems.erase(lexems.begin() + static_cast<long>(i));
    lexems.insert(lexems.begin() + static_cast<long>(i), core.begin(), core.end());
    break;
  }
  for (const std::string& lex : lexems) {
    query_entry e;
    if (route == kKeys) {
      size_t p = 0;
      // In the keys route, the first sign is the first key, one following sign is skipped as the
      // separator, and the next sign is the second key. Each sign's byte length comes from
      // sign_len on its lead byte. For "3-7" that gives first_keys "3" and second_keys "7".
      e.first_keys = lex.substr(0, lex.empty() ? 0 : sign_len(static_cast<unsigned char>(lex[0])));
      p = e.first_keys.size();
      if (p < lex.size()) p += sign_len(static_cast<unsigned char>(lex[p]));
      if (p < lex.size()) e.second_keys = lex.substr(p, sign_len(static_cast<unsigned char>(lex[p])));
    } else if (route == kLetters) {
      size_t last = lex.rfind('\'');
      // The letters are the text after the first byte, up to the last apostrophe. "'abc'" gives
      // "abc", while "'abc" has no closing apostrophe after position 0 and gives no letters.
      if (last != std::string::npos && last > 0) e.letters = lex.substr(1, last - 1);
    } else {
      // Empty brackets only count when they are the first lexem, and they then override any lexems
      // after them.
      if (&lex == &lexems.front() && (lex == "()" || lex == "()()" || lex == "()()()")) {
        entries.clear();
        return query_ask::show_dicts;
      }
      std::string fields[3];
      // One malformed lexem cancels the whole query, including lexems already parsed.
      if (!bracket_fields(cfg, lex, fields)) return query_ask::nothing;
      e.first_keys = keep_key_signs(fields[0]);
      e.second_keys = keep_key_signs(fields[1]);
      e.letters = fields[2];
      console_write("\n");
      if (!fits_a_slot_alphabet(e.letters, cfg)) {
        fine_notify(cfg, C_RED "\n > ряд '" C_RESET "%s" C_RED "' вне алфавитов словарей;\n\n > отмена.",
                    C_RED "\n > sequence '" C_RESET "%s" C_RED "' is out off from alphabets;\n\n > canceled.",
                    e.letters);
        return query_ask::nothing;
      }
    }
    entries.push_back(e);
    // Entries stop at kLexemRoom; any lexems beyond that are dropped without notice.
    if (static_cast<int>(entries.size()) >= kLexemRoom) break;
  }
  return query_ask::search;
}

query_ask search_in_dict_command_input(std::vector<query_entry>& entries, molk_config* cfg, language_follower follow,
                                       std::string_view words_code) {
  while (true) {
    search_in_dict__display_menu(cfg);
    console_write(molk_strf(pick(cfg, C_CYAN "%s  твой выбор: " C_MAGENTA, C_CYAN "%s  your input: " C_MAGENTA),
                            margin(cfg)));
    std::string line;
    // End of input ends the command. A line longer than kQueryLineWidth is dropped whole and the
    // prompt is shown again.
    const typed_line got = set_stringy_option_whole(kQueryLineWidth, line);
    if (got == typed_line::at_end) {
      return query_ask::back;
    }
    if (got == typed_line::too_long) {
      long_line_notice(cfg, stringy_option_taken(kQueryLineWidth));
      continue;
    }
    // Shortcuts are tried before everything else here, so they win over the words code, the guide
    // keywords and any query with the same text.
    if (opts__shortcuts_check__allover(line, cfg, follow) || opts__shortcuts_check__at(key_prompt::cmd45, line, cfg))
      continue;
    if (line == words_code) {
      console_write(molk_strf(C_MAGENTA "\n   ~ ~ ~  %s  ~ ~ ~\n\n" C_RESET, words_code));
      decyph_words_command(cfg, follow);
      return query_ask::back;
    }
    if (in_x_match(4, line, "sg", "ып", "да", "lf")) {
      search_in_dict__display_main_guide(cfg);
      continue;
    }
    if (in_x_match(4, line, "fm", "аь", "ос", "jc")) {
      search_in_dict__display_queries_guide(cfg);
      continue;
    }
    if (in_x_match(4, line, "cnt", "сте", "сч", "cx")) {
      // Toggles the counter: a value of 1 becomes 0, and any other value becomes 1.
      cfg->words_counter_flag = cfg->words_counter_flag == 1 ? 0 : 1;
      continue;
    }
    if (const option_key_row* k = option_key_typed(line, key_prompt::cmd45)) {
      // The initial-dictionaries writer takes the language shortcut at its own prompt
      // and ends with its own screen.
      if (k->key == option_key::dicts_writer) {
        // The dictionaries writer is opened directly rather than through a setter, because it
        // takes the language follower.
        molktool__dicts_initializer(cfg, follow);
        continue;
      }
      // A row's own setter wins; otherwise the setter bound to its key among the words setters is
      // used.
      option_setter set = k->setter != nullptr ? k->setter : bound_setter(k->key, words_key_setters());
      set(cfg);
      console_write("\n");
      continue;
    }
    if (line == "++") {
      set_field(cfg->dicts_to_search, "1 2 3 4 ");
      notice(cfg, C_BLUE "\n > все словари включены в поиск\n\n", C_BLUE "\n > all dicts added to search\n\n");
      continue;
    }
    // "n." with n in 1..4 chooses slot n alone.
    if (line.size() == 2 && line[1] == '.' && line[0] >= '1' && line[0] <= '4') {
      set_field(cfg->dicts_to_search, std::string(1, line[0]) + " ");
      fine_notify_no_nl(cfg, C_BLUE "\n > " C_BOLD_GREEN "%s" C_BLUE " словарь выбран\n\n", C_BLUE "\n > " C_BOLD_GREEN "%s" C_BLUE " dict to search\n\n",
                        cfg->dicts_to_search);
      continue;
    }
    if (is_slot_change(line)) {
      change_slots(line, cfg);
      continue;
    }
    std::string q = line;
    cut_starting_ending_spaces(q);
    // A truly empty line only redraws the menu. A line of spaces prints a notice and returns
    // nothing, so the command cycle gets to check for the end of input.
    if (q.empty()) {
      if (!line.empty()) console_write(molk_strf("%s\n no input data \n", margin(cfg)));
      if (line.empty()) continue;
      return query_ask::nothing;
    }
    // Back keywords are matched on the trimmed text before it is parsed as a query.
    if (go_back(q)) return query_ask::back;
    return search_in_dict__parse_query(q, entries, cfg);
  }
}

void search_in_dict_command(molk_config* cfg, language_follower follow, std::string_view words_code) {
  // Runs before the first prompt, so the parser's alphabet checks (has_slot_letter,
  // fits_a_slot_alphabet) see the alphabets stamped in the files.
  sync_search_slot_alphabets(cfg);
  std::vector<query_entry> entries;
  while (true) {
    entries.clear();
    const query_ask ask = search_in_dict_command_input(entries, cfg, follow, words_code);
    if (ask == query_ask::back) break;
    // A refused or empty query skips the search; show_dicts and search both go on to the
    // dictionaries.
    if (ask != query_ask::nothing) search_in_dictionaries(ask, entries, cfg);
    // Stops the cycle once input has ended, even after a query that was searched.
    if (input_at_end()) break;
  }
  // The slots keep their memory from line to line; the command gives it back.
  for (int n = 1; n <= 4; ++n) dict_slot(n).replace(std::string());
}
