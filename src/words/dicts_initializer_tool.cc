// The initial dictionaries writer: its screen, its prompt loop and the writing
// of the embedded word sets into dictionary files.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/bilingual.h"
#include "numerology/alphabet.h"
#include "options/option_services.h"
#include "options/shortcuts.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/files.h"
#include "base/fine_printer.h"
#include "base/messages.h"
#include "base/molk_time.h"
#include "base/output.h"
#include "base/paths.h"
#include "base/prompts.h"
#include "base/stops.h"
#include "words/dict_files.h"
#include "words/dicts_initializer.h"
#include "words/loaded_dict.h"

namespace {

// In a words-only body, each key pair's group sits between these two rule lines.
const char kGroupOpen[] = ".-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.";
const char kGroupClose[] = "`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`";

// The tool keeps a margin of 1, 5 or 30 blanks in screen modes 1, 2 and 3.
int tool_margin(const molk_config* cfg) {
  // scm gives the screen mode; any mode other than 1 or 2 takes the 30-blank margin.
  const int m = scm(cfg);
  return m == 1 ? 1 : m == 2 ? 5 : 30;
}

// Menu frame lines: the notification width less 4, 15 or 16 signs.
int menu_frame_width(const molk_config* cfg) {
  const int m = scm(cfg);
  // The frame width follows the active profile's notification width, so the menu narrows with it.
  return active_profile(cfg).notify_width - (m == 1 ? 4 : m == 2 ? 15 : 16);
}

// Shared print layout for the tool: its margin, the given width and no print delay.
pr_args tool_layout(const molk_config* cfg, int width) {
  pr_args a;
  pr_args_init(&a);
  a.margin = static_cast<int16_t>(tool_margin(cfg));
  a.width = static_cast<int16_t>(width);
  a.delay = 0;
  return a;
}

// Messages of the writing steps.
template <class... A>
void say(const molk_config* cfg, own_text ru, own_text en, const A&... args) {
  // Step messages use a fixed 51-sign width, matching the 51-sign frames of write_frame_pair.
  pr_args a = tool_layout(cfg, 51);
  molk_fine_printer(nullptr, &a, pick(cfg, ru, en), args...);
}

void write_frame_pair(const molk_config* cfg) {
  // Frames sit one blank further in than the text, except in screen mode 1.
  const int indent = tool_margin(cfg) + (scm(cfg) == 1 ? 0 : 1);
  print_border("top", C_MAGENTA, indent, 51);
  print_border("bottom", C_MAGENTA, indent, 51);
}

// Joins the program's path, the configured dictionaries folder and the name through create_path.
std::string dict_path(const molk_config* cfg, std::string_view name) {
  std::string path;
  return create_path(path, std::string_view(cfg->exec_path), std::string_view(cfg->dicts_folder), name);
}

own_text set_name(const molk_config* cfg, const ddset_record* set) { return pick(cfg, set->name_ru, set->name_en); }

// The records of a words-only set, group by group, in the layout of a dictionary body.
std::string words_only_body(const molk_config* cfg, std::string_view text, int lang, std::vector<std::string>& slots,
                            int* count) {
  // Always emits all 81 key pairs from 1.1 to 9.9, each framed even when empty and followed by two
  // blank lines, so the layout does not depend on which pairs the set holds. *count gains the
  // records taken, and slots is reused between pairs.
  std::string body;
  for (char d1 = '1'; d1 <= '9'; ++d1)
    for (char d2 = '1'; d2 <= '9'; ++d2) {
      // Each pair takes at most kDdsetGroupMax records, in text order.
      const int n = w_extractor__from_dictbuf_x_w_by_keys(cfg, kDdsetGroupMax, text, lang, d1, d2, slots, "full-entry");
      body += kGroupOpen;
      body += '\n';
      for (int i = 0; i < n; ++i) {
        body += slots[static_cast<size_t>(i)];
        body += '\n';
      }
      body += kGroupClose;
      body += "\n\n\n";
      *count += n;
    }
  return body;
}

// A new stamped file holding body after the stamp, replacing the old file whole; a
// refusal of the file is said.
bool write_clean_file(const molk_config* cfg, const std::string& path, int lang, std::string_view body) {
  // Without an alphabet record for the language no stamp can be made, so nothing is written.
  const alphabet_record* a = alphabet_of(cfg, lang);
  if (!a) return false;
  std::string text = dictionarist__dict_header(yaz(cfg), a, lang);
  text += body;
  file_error err;
  // replace_whole_dictionary returns 0 when written. err can be set on success too, so it is
  // reported apart from the result.
  const bool written = replace_whole_dictionary(path, text, &err) == 0;
  if (err) dict_clean_file_notify(cfg, err, path);  // a refusal, or a line lost with the old file
  return written;
}

void notify_stopped(const molk_config* cfg, const std::string& path) {
  fine_notify(cfg, C_RED "> '" C_RESET "%s" C_RED "'\nзапись прервана",
              C_RED "> '" C_RESET "%s" C_RED "'\nwriting was stopped unfinished", path);
}

}  // namespace

int dictionarist__def_dict__full_write(const std::string& path, std::string_view set_text, int lang,
                                       const molk_config* cfg) {
  // A newline after the stamp puts the set text on its own line.
  std::string body = "\n";
  body += set_text;
  if (!write_clean_file(cfg, path, lang, body)) {
    notify_stopped(cfg, path);
    return 0;
  }
  fine_notify(cfg, C_GREEN "> '" C_RESET "%s" C_GREEN "'\nслова записаны", C_GREEN "> '" C_RESET "%s" C_GREEN "'\nwords written",
              path);
  return 1;
}

int dictionarist__write_dd(const std::string& path, const ddset_record* set, int lang, dicts_initializer_state* st,
                           int clean) {
  const molk_config* cfg = st->cfg;
  const std::string_view text = ddset_text(set);
  // Full-entry sets are written or appended as one block of text; words-only sets take the
  // key-pair path below.
  if (set->kind == kDdsetFullEntries) {
    if (clean) return dictionarist__def_dict__full_write(path, text, lang, cfg);
    // A dictionary that already has words keeps them: the set goes after them.
    if (!dict_room_for(dict_slot(0).len(), text.size() + 1)) {
      notify_stopped(cfg, path);
      return 0;
    }
    std::string body = "\n";
    body += text;
    if (file_error err = dict_append_line(path, body)) {
      file_write_notify(cfg, err, path, "dictionary");
      notify_stopped(cfg, path);
      return 0;
    }
    // The loaded words are released once the set is appended.
    dict_slot(0).replace(std::string());
    fine_notify(cfg, C_GREEN "> '" C_RESET "%s" C_GREEN "'\nслова записаны",
                C_GREEN "> '" C_RESET "%s" C_GREEN "'\nwords written", path);
    return 1;
  }
  molk_srand(seed_ymd_hms());
  // slots holds one group's records, and the extractor overwrites it for each pair.
  std::vector<std::string> slots(kDdsetGroupMax);
  int written = 0;
  int result = 1;
  if (clean) {
    // A clean write counts every record extracted, then zeroes the count if the file is refused.
    std::string body = words_only_body(cfg, text, lang, slots, &written);
    if (!write_clean_file(cfg, path, lang, body)) {
      notify_stopped(cfg, path);
      written = 0;
      result = 0;
    }
  } else {
    // The target is loaded into slot 0 before merging; a failed load writes nothing and frees the
    // slot.
    if (upload_a_dictionary(cfg, dict_slot(0), path, kDictBufSize) != kUploadLoaded) {
      notify_stopped(cfg, path);
      dict_slot(0).replace(std::string());
      return 0;
    }
    // The new records of each key pair are appended in one write, whole or not at all,
    // and only then shown: a stop between two pairs leaves every word shown as added
    // in the file.
    for (char d1 = '1'; d1 <= '9' && result; ++d1)
      for (char d2 = '1'; d2 <= '9' && result; ++d2) {
        const int n =
            w_extractor__from_dictbuf_x_w_by_keys(cfg, kDdsetGroupMax, text, lang, d1, d2, slots, "full-entry");
        std::string block, shown;
        int added = 0, full_at = -1;
        for (int i = 0; i < n && full_at < 0; ++i) {
          // An r of 1 counts a record as added. A negative r marks the first record that no longer
          // fits and ends this pair's loop. block gathers the text to append and shown the notices
          // to print.
          const int r = dictionarist__write_dd__new_w_entry(cfg, &block, &shown, dict_slot(0),
                                                             slots[static_cast<size_t>(i)], st->show_new_words);
          if (r == 1) ++added;
          if (r < 0) full_at = i;
        }
        // Between key pairs: a stop noted, or a console found gone, writes nothing more.
        stop_point(console_look::now);
        // An empty block means no record of this pair was added, so no write is made.
        if (!block.empty()) {
          if (file_error err = dict_append_line(path, block)) {
            file_write_notify(cfg, err, path, "dictionary");
            notify_stopped(cfg, path);
            result = 0;
            break;
          }
        }
        written += added;
        console_write(trusted_composed(shown, "the record notices the merge composed"));
        // Records added before the one that did not fit are already appended and counted; the rest
        // of the set is not written.
        if (full_at >= 0) {
          dict_entry_too_large_notify(cfg, slots[static_cast<size_t>(full_at)]);
          notify_stopped(cfg, path);
          result = 0;
          break;
        }
      }
  }
  // Slot 0 is freed on every path that reaches here, and the final count is shown even after a
  // stop.
  dict_slot(0).replace(std::string());
  prl(2);
  say(cfg, C_BLUE "> '" C_RESET "%s" C_BLUE "'\n%d слов записано\n\n", C_BLUE "> '" C_RESET "%s" C_BLUE "'\n%d words were written\n\n",
      path, written);
  return result;
}

// Numbers the sets with the same loops and cap as ddset_place, so the number shown beside a set is
// the one "tk" accepts. Targets are read straight from the flat vector, and an empty vector shows
// blank targets.
void molktool__dicts_initializer__display_menu(const def_dict_lang_record* table, const dicts_initializer_state* st) {
  const molk_config* cfg = st->cfg;
  const int width = menu_frame_width(cfg);
  const int margin = tool_margin(cfg);
  pr_args a = tool_layout(cfg, width);
  print_border("top", C_RESET, margin, width);
  molk_fine_printer(nullptr, &a, pick(cfg, C_CYAN "\nзапись исходных словарей\n\n", C_CYAN "\nwriting of initial dictinaries\n\n"));
  print_border("middle", C_RESET, margin, width);
  molk_fine_printer(nullptr, &a, pick(cfg, "\n\nнаборы слов: \n\n", "\n\nword sets: \n\n"));
  int number = 0;
  for (int i = 0; i < kDdsetLangSlots && existent_dicts[i] != 0; ++i) {
    const def_dict_lang_record& lang = table[existent_dicts[i]];
    const own_text lang_name = pick(cfg, lang.name_ru, lang.name_en);
    molk_fine_printer(nullptr, &a, C_BOLD_GREEN "'--:" C_MAGENTA " %s\n" C_BLUE "     %s\n\n", lang_name,
                      repeated("—", signs_in_multibyte_s(lang_name)));
    for (int j = 0; j < lang.set_count && j < kDdsetsPerLang; ++j) {
      const ddset_record& set = lang.sets[j];
      ++number;
      molk_fine_printer(nullptr, &a, C_BLUE " (" C_BOLD_CYAN "%d" C_BLUE ")" C_GREEN " %s, %d %s\n", number,
                        set_name(cfg, &set), static_cast<int>(set.entry_count), pick(cfg, "слов", "words"));
      molk_fine_printer(nullptr, &a,
                        C_MAGENTA "     :" C_BLUE " %s %s — " C_BLUE "%s" C_RED "\n- - - - - - - - - - - - - - \n" C_MAGENTA
                                  " '-> " C_CYAN "%s: '" C_BOLD_YELLOW "%s" C_CYAN "' \n\n",
                        pick(cfg, "от", "by"), set.last_update, pick(cfg, set.description_ru, set.description_en),
                        pick(cfg, "записать в", "write to"),
                        st->targets.empty() ? std::string() : st->targets[static_cast<size_t>(existent_dicts[i]) *
                                                                               kDdsetsPerLang + static_cast<size_t>(j)]);
    }
    prl(1);
  }
  print_border("middle", C_RESET, margin, width);
  molk_fine_printer(nullptr, &a, pick(cfg, C_RESET " установки: \n\n", C_RESET " settings: \n\n"));
  const own_text flag = st->show_new_words ? pick(cfg, C_GREEN "да", C_GREEN "yes") : pick(cfg, C_RED "нет", C_RED "no");
  // yaz 1 selects the English key list, and any other value the Russian one.
  const bool en = yaz(cfg) == 1;
  if (en)
    molk_fine_printer(nullptr, &a,
                      C_BLUE "tk" C_RESET " [%s" C_RESET "] — choose sets by their numbers, as 'tk 1 3'\n"
                      C_BLUE "see" C_RESET " [%s" C_RESET "] — show every word added in merging\n"
                      C_BLUE "nm" C_RESET " — key, set number and name, separated by blanks: the file "
                      "the set is written to; no name restores the set's initial name\n"
                      C_BLUE "cmn" C_RESET " — one shared dictionary per language, named after its alphabet\n"
                      C_BLUE "nch" C_RESET " — one dictionary per set, named after the set\n\n",
                      st->choice_text, flag);
  else
    molk_fine_printer(nullptr, &a,
                      C_BLUE "вз" C_RESET " [%s" C_RESET "] — выбрать наборы по их числам, как 'вз 1 3'\n"
                      C_BLUE "явн" C_RESET " [%s" C_RESET "] — выводить каждое добавляемое при дозаписи слово\n"
                      C_BLUE "им" C_RESET " — ключ, число набора и имя через пробел: файл, в который "
                      "записывается набор; без имени возвращается исходное имя набора\n"
                      C_BLUE "общ" C_RESET " — один общий словарь на наречие, по имени его алфавита\n"
                      C_BLUE "нач" C_RESET " — отдельный словарь на каждый набор, по имени набора\n\n",
                      st->choice_text, flag);
  molk_fine_printer(nullptr, &a, pick(cfg, C_RESET "управление: \n\n", C_RESET " commands: \n\n"));
  if (en)
    molk_fine_printer(nullptr, &a,
                      C_BLUE "+" C_RESET " — add the chosen sets to the words of the chosen dictionaries\n"
                      C_BLUE "+!" C_RESET " — write the chosen sets clean over the chosen dictionaries\n"
                      C_BLUE "b" C_RESET " — do nothing and go back\n");
  else
    molk_fine_printer(nullptr, &a,
                      C_BLUE "+" C_RESET " — добавить выбранные наборы к словам выбранных словарей\n"
                      C_BLUE "+!" C_RESET " — записать выбранные наборы начисто поверх выбранных словарей\n"
                      C_BLUE "и" C_RESET " — ничего не делать и вернуться\n");
  print_border("middle", C_RESET, margin, width);
  molk_fine_printer(nullptr, &a, pick(cfg, "\nтекущий выбор: \n\n", "\ncurrent sets: \n\n"));
  molk_fine_printer(nullptr, &a, C_BLUE "|" C_CYAN "  %s%s  \n",
                    st->show_new_words ? own_text(C_GREEN) : pick(cfg, C_RED "не ", C_RED "do not "),
                    pick(cfg, "выводить слова при записи", "show words in process"));
  // Chosen sets are listed in the order typed; a number that places nowhere is skipped.
  const int chosen = ddi_chosen_count(st);
  for (int k = 0; k < chosen; ++k) {
    int lang = 0, index = 0;
    if (!ddset_place(table, st->chosen[k], &lang, &index)) continue;
    molk_fine_printer(nullptr, &a,
                      C_BLUE ":" C_YELLOW " (" C_GREEN "%d" C_YELLOW ")" C_BLUE " %s " C_MAGENTA "-> " C_CYAN
                             "'" C_BOLD_YELLOW "%s" C_CYAN "'\n",
                      static_cast<int>(st->chosen[k]), set_name(cfg, &table[lang].sets[index]),
                      st->targets[static_cast<size_t>(lang) * kDdsetsPerLang + static_cast<size_t>(index)]);
  }
  // With nothing chosen, a single red placeholder line stands in for the list.
  if (chosen == 0)
    molk_fine_printer(nullptr, &a,
                      C_BLUE ":" C_MAGENTA " (" C_RED "-" C_MAGENTA ")" C_BLUE " %s " C_MAGENTA "-> " C_CYAN
                             "'" C_RED "--/--" C_CYAN "'\n",
                      pick(cfg, "наборы не выбраны", "sets are not chosen"));
  print_border("bottom", C_RESET, margin, width);
}

namespace {

// Writes every chosen set ("+" merges, "+!" writes clean) and makes the written ones active.
void write_chosen_sets(dicts_initializer_state* st, bool clean_asked, dicts_connected_hook connected) {
  molk_config* cfg = st->cfg;
  // written pairs each set number with the file name actually used, which may carry a "-(N)" tail.
  // earlier_targets holds the targets of sets already handled in this run.
  std::vector<std::pair<int, std::string>> written;
  std::vector<std::string> earlier_targets;
  const int chosen = ddi_chosen_count(st);
  for (int k = 0; k < chosen; ++k) {
    int lang = 0, index = 0;
    if (!ddset_place(st->table, st->chosen[k], &lang, &index)) continue;
    const ddset_record* set = &st->table[lang].sets[index];
    const int number = st->chosen[k];
    std::string name = ddi_target(st, lang, index);
    std::string path = dict_path(cfg, name);
    write_frame_pair(cfg);
    prl(1);
    say(cfg, C_BLUE "> '" C_RESET "%s" C_BLUE "'\n" C_BLUE "'" C_BOLD_CYAN "%s" C_BLUE "', набор %d\nначало записи..\n\n",
        C_BLUE "> '" C_RESET "%s" C_BLUE "'\n" C_BLUE "'" C_BOLD_CYAN "%s" C_BLUE "', set %d\nwriting starts..\n\n", path,
        set_name(cfg, set), number);
    int ok = 0;
    bool done = false;
    // A missing or empty file, or a stamped one with no words, is written clean, and a file that
    // fails to load is skipped. An unstamped file is left alone while the next free "-(N)" name is
    // tried by looping again. A file with words is merged, or written clean on "+!".
    for (int suffix = 1; !done; ) {
      if (!file_exist(path)) {
        ok = dictionarist__write_dd(path, set, lang, st, 1);
        done = true;
        break;
      }
      if (file_empty(path)) {
        say(cfg, C_RED "> '" C_RESET "%s" C_RED "'\nфайл пуст\n\n", C_RED "> '" C_RESET "%s" C_RED "'\nfile is empty\n\n", path);
        ok = dictionarist__write_dd(path, set, lang, st, 1);
        done = true;
        break;
      }
      if (upload_a_dictionary(cfg, dict_slot(0), path, kDictBufSize) != kUploadLoaded) {
        dict_slot(0).replace(std::string());
        done = true;  // the loader's notice stands; the set is not written
        break;
      }
      // The stamp is sought for this set's alphabet and language; without one the file is not
      // treated as a dictionary.
      if (!dictionarist__find_one_header_in_dict(dict_slot(0).text(), path, alphabet_of(cfg, lang), lang, cfg)) {
        say(cfg, C_RED "> '" C_RESET "%s" C_RED "'\nфайл не пуст, но не имеет печати словаря\n\n",
            C_RED "> '" C_RESET "%s" C_RED "'\nfile is not empty, but has no stamp of a dict\n\n", path);
        dict_slot(0).replace(std::string());
        // The file stays as it is; the set goes to the first free "-(N)" name.
        std::string base = name;
        do {
          // suffix keeps rising across retries: for name "d" the tries are "d-(1)", "d-(2)" and so
          // on. The base is cut on a sign bound so base and tail fit within kFileNameMax. The
          // search stops at 100000 and goes on with the last name tried.
          const std::string tail = "-(" + std::to_string(suffix++) + ")";
          name = std::string(cut_at_sign(base, kFileNameMax - tail.size())) + tail;
        } while (file_exist(dict_path(cfg, name)) && suffix < 100000);
        path = dict_path(cfg, name);
        // The new path goes through every check again.
        continue;
      }
      // A stamped file with no words is written clean, like an empty one.
      if (!dict_has_words(dict_slot(0).text())) {
        say(cfg, C_RED "> '" C_RESET "%s" C_RED "'\nфайл имеет печать словаря, но слов нет\n\n",
            C_RED "> '" C_RESET "%s" C_RED "'\nfile has a stamp of a dict, but no words\n\n", path);
        ok = dictionarist__write_dd(path, set, lang, st, 1);
        done = true;
        break;
      }
      say(cfg, C_BLUE "> '" C_RESET "%s" C_BLUE "'\nв словаре есть слова\n\n", C_BLUE "> '" C_RESET "%s" C_BLUE "'\nfile has words\n\n",
          path);
      bool same_target = false;
      // A target already handled for an earlier set in this run is merged even on "+!", so the
      // second set does not wipe the first.
      for (const std::string& t : earlier_targets) same_target = same_target || t == name;
      int clean = 0;
      if (same_target) {
        say(cfg, C_BLUE "> '" C_BOLD_CYAN "%s" C_BLUE "'\nнабор %d взят на дозапись\n\n",
            C_BLUE "> '" C_BOLD_CYAN "%s" C_BLUE "'\nset %d taken for addition\n\n", set_name(cfg, set), number);
      } else if (clean_asked) {
        say(cfg, C_BLUE "> '" C_BOLD_CYAN "%s" C_BLUE "'\nнабор %d будет записан начисто\n\n",
            C_BLUE "> '" C_BOLD_CYAN "%s" C_BLUE "'\nset %d will be written as clean\n\n", set_name(cfg, set), number);
        clean = 1;
      }
      ok = dictionarist__write_dd(path, set, lang, st, clean);
      done = true;
    }
    // The target is noted even when the write failed, so a later set aimed at a file with words is
    // merged rather than written clean.
    earlier_targets.push_back(ddi_target(st, lang, index));
    dict_slot(0).replace(std::string());
    if (!ok) continue;
    written.emplace_back(number, name);
    say(cfg, C_GREEN "> '" C_RESET "%s" C_BLUE "'\n" C_GREEN "'" C_BOLD_CYAN "%s" C_GREEN "' набор %d записан\n\n",
        C_GREEN "> '" C_RESET "%s" C_BLUE "'\n" C_GREEN "'" C_BOLD_CYAN "%s" C_GREEN "' set %d was written\n\n", path,
        set_name(cfg, set), number);
    write_frame_pair(cfg);
    prl(2);
  }
  // This runs even when nothing was written, which leaves the configuration as it is; the hook is
  // called only when at least one set was written.
  switch_all_active_dicts_to_chosen(cfg, st, written);
  if (connected && !written.empty()) connected(cfg);
}

}  // namespace

void molktool__dicts_initializer(molk_config* cfg, language_follower follow, dicts_connected_hook connected) {
  auto st = std::make_unique<dicts_initializer_state>();
  dicts_initializer_state_init(st.get(), yaz(cfg));
  // cfg is set after init, because init resets the whole state.
  st->cfg = cfg;
  bool draw = true;
  for (;;) {
    // After a notice that sets draw to false, the menu is not redrawn before the next prompt.
    if (draw) molktool__dicts_initializer__display_menu(st->table, st.get());
    draw = true;
    pr_args a = tool_layout(cfg, 51);
    molk_fine_printer(nullptr, &a, C_RED " > > > " C_GREEN ": " C_BOLD_MAGENTA);
    std::string line;
    const typed_line got = set_stringy_option_whole(kDdiLineWidth, line);
    // typed_line::at_end leaves the tool, as a back key does.
    if (got == typed_line::at_end) break;
    // A cut line could pick fewer sets or name a dictionary never typed.
    if (got == typed_line::too_long) {
      // The over-long line is dropped whole, and only its notice is shown.
      long_line_notice(cfg, stringy_option_taken(kDdiLineWidth));
      draw = false;
      continue;
    }
    const uint16_t signs = signs_in_multibyte_s(line);
    // Echoes an underline of quote marks as long as the line, up to 35.
    console_write("\n" C_MAGENTA "        '" C_BLUE "'" + repeated("'", signs < 35 ? signs : 35) + C_RESET "\n");
    const std::string_view in = line;
    // Set keys match as prefixes of the line; every other key must be the whole line.
    auto starts = [&](std::string_view key) { return in.substr(0, key.size()) == key; };
    auto is_one_of = [&](std::initializer_list<std::string_view> keys) {
      for (std::string_view k : keys)
        if (in == k) return true;
      return false;
    };
    // Back keys leave before the shared shortcuts are tried.
    if (is_one_of({"b", "B", "и", "И", "-"})) break;
    // Shortcuts known everywhere take the line next, with follow handling a change of language.
    if (opts__shortcuts_check__allover(in, cfg, follow)) continue;
    // Each key comes in four spellings. Choose keys are tried first, then amount, then rename, and
    // the first to match handles the line.
    const std::string_view choose_keys[] = {"вз", "tk", "dp", "ел"};
    const std::string_view amount_keys[] = {"чис", "qtt", "xbc", "йее"};
    const std::string_view rename_keys[] = {"им", "nm", "bv", "ть"};
    bool handled = false;
    for (std::string_view k : choose_keys)
      if (!handled && starts(k)) {
        handled = true;
        std::string bad;
        // Only the text after the key is parsed for numbers.
        ddi_result r = ddi_choose_sets(st.get(), in.substr(k.size()), &bad);
        if (r == kDdiRepetition)
          fine_notify(cfg, C_RED "> повторения не разрешены", C_RED "> repetitions not allowed");
        else if (r == kDdiNoSuchSet)
          fine_notify(cfg, C_RED "> нет набора по числу %s", C_RED "> no a set by number %s", bad);
      }
    for (std::string_view k : amount_keys)
      if (!handled && starts(k)) {
        handled = true;
        // The amount gets the whole line, and its digits make the number.
        ddi_set_amount(st.get(), in);
      }
    for (std::string_view k : rename_keys)
      if (!handled && starts(k) && in.size() > k.size()) {
        handled = true;
        std::string refused;
        if (ddi_rename_target(st.get(), in.substr(k.size()), yaz(cfg), &refused) == kDdiNoFit) {
          // A refused name keeps the old target, and the refusal notice stays on screen without a
          // redraw.
          opt__file_name_refused(cfg, refused, name_form::plain, kDdiTargetSize);
          draw = false;
        }
      }
    if (handled) continue;
    if (is_one_of({"общ", "j,o", "cmn", "сьт"})) {
      ddi_targets_shared(st.get(), cfg, yaz(cfg));
      fine_notify(cfg, C_BLUE "> все наборы одного наречия будут записаны в один общий словарь",
                  C_BLUE "> all sets of one language will be written in one shared dict");
      prl(3);
    } else if (is_one_of({"нач", "yfx", "nch", "тср"})) {
      ddi_targets_separate(st.get(), yaz(cfg));
      fine_notify(cfg, C_BLUE "> каждый набор одного наречия будет записан в отдельный словарь",
                  C_BLUE "> each set of one language will be written in a separate dict");
      prl(3);
    } else if (is_one_of({"явн", "zdy", "see", "ыуу"})) {
      st->show_new_words = st->show_new_words ? 0 : 1;
    } else if (is_one_of({"+", "+!"})) {
      // Writing needs at least one chosen set; "+!" asks for clean writes and "+" for merges.
      if (ddi_chosen_count(st.get()) == 0) {
        fine_notify(cfg, C_RED "> наборы не выбраны", C_RED "> no sets were chosen");
        draw = false;
      } else {
        write_chosen_sets(st.get(), in == "+!", connected);
      }
    } else {
      fine_notify(cfg, C_RED "> не подходит", C_RED "> does not fit");
      draw = false;
    }
  }
}
