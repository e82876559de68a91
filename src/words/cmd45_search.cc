// Searching the chosen dictionaries and writing what was found.
#include <string>

#include "base/bilingual.h"
#include "numerology/alphabet.h"
#include "numerology/word_encyph.h"
#include "words/words_pdf.h"
#include "base/buffers.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/files.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/paths.h"
#include "base/shared_files.h"
#include "base/stops.h"
#include "base/text_find.h"
#include "words/cmd44.h"
#include "words/cmd45.h"
#include "words/dict_files.h"
#include "words/loaded_dict.h"
#include "words/words_display.h"

std::string_view search_slot_file(const molk_config* cfg, int n) {
  switch (n) {
    case 1: return cfg->filename_dict_1;
    case 2: return cfg->filename_dict_2;
    case 3: return cfg->filename_readonly_dict_1;
    default: return cfg->filename_readonly_dict_2;
  }
}

int search_slot_alphabet(const molk_config* cfg, int n) {
  switch (n) {
    case 1: return cfg->alphabet_for_dict_1;
    case 2: return cfg->alphabet_for_dict_2;
    case 3: return cfg->alphabet_for_readonly_dict_1;
    default: return cfg->alphabet_for_readonly_dict_2;
  }
}

void set_search_slot_alphabet(molk_config* cfg, int n, int alphabet) {
  int32_t* fields[4] = {&cfg->alphabet_for_dict_1, &cfg->alphabet_for_dict_2, &cfg->alphabet_for_readonly_dict_1,
                        &cfg->alphabet_for_readonly_dict_2};
  if (n >= 1 && n <= 4) *fields[n - 1] = alphabet;
}

void sync_search_slot_alphabets(molk_config* cfg) {
  for (int n = 1; n <= 4; ++n) {
    // The stamp stands at the head: a dictionary is read whole only when a query line
    // searches it, and then once.
    const std::string path = join_path(cfg->exec_path, cfg->dicts_folder, search_slot_file(cfg, n));
    std::string head;
    platform_file_identity file;
    if (!read_shared_text(cfg, path, head, kStampHeadBytes, &file)) continue;
    if (text_has_stamp_of(head, search_slot_alphabet(cfg, n))) continue;
    int stamped = stamp_alphabet_of_text(head);
    // A head without any whole stamp: the stamp, if there is one, stands further on.
    if (stamped == 0 && file.size > static_cast<long long>(kStampHeadBytes)) {
      std::string text;
      // As far as the loader reads it: a stamp past that is no stamp of the text a query searches.
      if (!read_shared_text(cfg, path, text, kDictFileMax + 1) || text_has_stamp_of(text, search_slot_alphabet(cfg, n)))
        continue;
      stamped = stamp_alphabet_of_text(text);
    }
    if (stamped) set_search_slot_alphabet(cfg, n, stamped);
  }
}

namespace {
constexpr size_t kFoundWordsRoom = size_t{32} << 20;

bool slot_chosen(const molk_config* cfg, int n) {
  return std::string_view(cfg->dicts_to_search).find(static_cast<char>('0' + n)) != std::string_view::npos;
}

own_text margin(const molk_config* cfg) { return active_profile(cfg).notice_indent; }

void work_and_show(std::string_view word, int alphabet_number, molk_config* cfg) {
  word_encyph w{};
  set_field(w.word, word);
  w.alphabet_number = static_cast<uint16_t>(alphabet_number);
  // Views 1 and 2 show the word's signs and digits only, not its rows.
  if (fill_word_signs(cfg, &w) && cfg->words_output_view_flag >= 3) fill_word_rows(&w);
  decyph_words__word_encyphrage_constructor(cfg, &w);
}

std::string_view all_keys_if_none(std::string_view keys) {
  return keys.empty() || keys[0] == '-' ? std::string_view(kAllKeyDigits) : keys;
}
}  // namespace

void search_in_dict__output_found_words(composed header, int slot, molk_config* cfg) {
  if (global_buf.overflow || global_buf.len() >= kGlobalBufSize) {
    fine_notify(cfg, C_RED "> вычислительная память переполнена", C_RED "> processing memory overflowed");
    global_buf.clear();
    return;
  }
  const screen_profile& p = active_profile(cfg);
  smooth_print_listing(margin(cfg), p.portrait_width,
                       trusted_composed(global_buf.str(), "the found words their composers put in the output buffer"));
  if (!is_dir_exist_in_path(cfg->name_founds_folder, cfg)) make_dir_in_exec_folder(cfg->name_founds_folder, cfg);
  if (cfg->write_to_file_flag) {
    bool pdf = std::string_view(cfg->write_fmt) == "pdf";
    std::string index = "-1";
    std::string path = fill_file_index(index, join_path(cfg->exec_path, cfg->name_founds_folder, cfg->filename_words_found),
                                       pdf ? ".pdf" : ".txt", 1);
    bool ok;
    if (pdf) {
      ok = pdf__make_pdf_of_words_found(header, std::to_string(slot), global_buf.str(), cfg, path) == 1;
    } else {
      std::string text = global_buf.str();
      filter_colors_out(text);
      const file_error err = platform_write_new_file(path, text);
      ok = !err;
      if (!ok) file_append_notify(cfg, err, path, "search words output stream");
    }
    if (ok)
      fine_notify_no_nl(cfg, C_GREEN "> '" C_YELLOW "%s" C_GREEN "'\nфайл успешно записан\n",
                        C_GREEN "> '" C_YELLOW "%s" C_GREEN "'\nfile was written successfully\n", path);
    else if (pdf)
      fine_notify_no_nl(cfg, C_RED "> '" C_YELLOW "%s" C_RED "'\nфайл не записан\n", C_RED "> '" C_YELLOW "%s" C_RED "'\nfile was not written\n",
                        path);
  }
  global_buf.clear();
}

int find_lexem_in_dict(std::string_view first_keys, std::string_view second_keys, std::string_view letters,
                       std::string_view text, const alphabet_record* a, int alphabet_number, molk_config* cfg,
                       int slot) {
  int count = 0;
  first_keys = all_keys_if_none(first_keys);
  second_keys = all_keys_if_none(second_keys);
  bool all_keys = first_keys == kAllKeyDigits && second_keys == kAllKeyDigits;
  if (!letters.empty() && letters[0] != '-' && all_keys) {
    size_t from = 0;
    while (true) {
      stop_point();  // nothing of the query is written yet
      size_t hit = text.find(letters, from);
      if (hit == std::string_view::npos) break;
      size_t line_start, line_end;
      line_bounds_at(text, hit, &line_start, &line_end);
      std::string_view line = text.substr(line_start, line_end - line_start);
      size_t open = line.find(kDictRecordOpen);
      size_t word_start = open == std::string_view::npos ? std::string_view::npos : line_start + open + kDictRecordOpen.size();
      size_t word_end = word_start == std::string_view::npos ? std::string_view::npos : text.find('\'', word_start);
      // A hit counts only inside the quoted word of its record line.
      bool inside = word_start != std::string_view::npos && word_end != std::string_view::npos && word_end <= line_end &&
                    hit + 1 >= word_start && hit + letters.size() <= word_end + 1;
      if (!inside) {
        // A hit in the key part must not hide a hit in the word of the same line.
        if (word_start != std::string_view::npos && word_end != std::string_view::npos && hit + 1 < word_start &&
            word_end <= line_end)
          from = word_start - 1;
        else
          from = line_end < text.size() ? line_end + 1 : text.size();
        if (from >= text.size()) break;
        continue;
      }
      size_t close = text.find('\'', hit + (letters.back() == '\'' ? letters.size() - 1 : letters.size()));
      if (letters.back() == '\'') close = hit + letters.size() - 1;
      if (close == std::string_view::npos || close < word_start) break;
      work_and_show(text.substr(word_start, close - word_start), alphabet_number, cfg);
      ++count;
      from = close + 1;
    }
    global_buf.append(molk_strf(pick(cfg, C_CYAN "\n  > по запросу " C_RESET "%s" C_CYAN " (больше) ничего не найдено  %s\n\n" C_RESET,
                                     C_CYAN "\n  > for search_token " C_RESET "%s" C_CYAN " nothing (else) is found  %s\n\n" C_RESET),
                                letters, ""));
  } else {
    for (char c1 : first_keys) {
      if (c1 < '0' || c1 > '9') continue;
      for (char c2 : second_keys) {
        if (c2 < '0' || c2 > '9') continue;
        const std::string prefix = key_record_head(a, c1, c2);
        // One pass per key pair, sixteen places at a time tried by the key's digits.
        for (size_t at = find_key_text(text, prefix); at != std::string_view::npos;
             at = find_key_text(text, prefix, at + prefix.size())) {
          stop_point();  // nothing of the query is written yet
          size_t q1 = at + prefix.size() - 1;  // the word's opening quote
          size_t q2 = text.find('\'', q1 + 1);
          if (q2 == std::string_view::npos) break;
          std::string_view quoted = text.substr(q1, q2 - q1 + 1);
          if (!letters.empty() && letters[0] != '-' && quoted.find(letters) == std::string_view::npos) continue;
          work_and_show(text.substr(q1 + 1, q2 - q1 - 1), alphabet_number, cfg);
          ++count;
        }
      }
    }
  }
  if (cfg->words_counter_flag == 1) {
    global_buf.append(C_CYAN "        :\n");
    global_buf.append(molk_strf(pick(cfg, C_CYAN "        '-> всего найдено слов: { " C_RESET "%d" C_CYAN " } \n\n" C_RESET,
                                     C_CYAN "        '-> words found in total: { " C_RESET "%d" C_CYAN " } \n\n" C_RESET),
                                count));
  }
  formatted header = molk_strf("%s " C_BOLD_MAGENTA "%s" C_BLUE " | " C_BOLD_BLUE "%s" C_BLUE " — '" C_GREEN "%s" C_BLUE "'",
                                 pick(cfg, "по запросу", "for query"), first_keys, second_keys, letters);
  // Two slots may share an alphabet: the slot searched names the dictionary.
  if (slot < 1 || slot > 4) {
    slot = 1;
    for (int n = 1; n <= 4; ++n)
      if (alphabet_by_number(search_slot_alphabet(cfg, n)) == a) slot = n;
  }
  search_in_dict__output_found_words(header, slot, cfg);
  return count;
}

void search_in_dictionaries(query_ask ask, const std::vector<query_entry>& entries, molk_config* cfg) {
  bool loaded_all = true;
  // Each chosen dictionary is read once for the line, into the memory its slot kept
  // from the line before, under the file's lock for the read alone: nothing holds the
  // file while the line prints, and another program may change it at any time.
  std::string_view texts[5];
  for (int n = 1; n <= 4 && loaded_all; ++n) {
    if (!slot_chosen(cfg, n)) continue;
    stop_point();
    std::string path = join_path(cfg->exec_path, cfg->dicts_folder, search_slot_file(cfg, n));
    loaded_dict& dict = dict_slot(n);
    if (upload_a_dictionary(cfg, dict, path, kDictBufSize) != kUploadLoaded) {
      // A dictionary the search cannot use keeps no memory.
      dict.replace(std::string());
      loaded_all = false;
      break;
    }
    texts[n] = dict.text();
    // The slot's alphabet follows its dictionary's stamp: the read-only alphabets are not
    // kept in the configuration files and would otherwise fall back after a restart.
    if (!text_has_stamp_of(texts[n], search_slot_alphabet(cfg, n)))
      if (int stamped = stamp_alphabet_of_text(texts[n])) set_search_slot_alphabet(cfg, n, stamped);
    int an = search_slot_alphabet(cfg, n);
    const alphabet_record* a = alphabet_by_number(an);
    if (!a || !dictionarist__find_one_header_in_dict(texts[n], path, a, an, cfg)) {
      dict.replace(std::string());
      loaded_all = false;
    }
  }
  if (loaded_all) {
    bool any_entry = !entries.empty() && !entries[0].empty();
    if (!any_entry && ask == query_ask::show_dicts) {
      fine_notify_no_nl(cfg, C_MAGENTA "\n\n—————————————————————————————————————————————————" C_GREEN "\n\n", nullptr);
      for (int n = 1; n <= 4; ++n)
        if (slot_chosen(cfg, n)) fine_notify(cfg, "%s", nullptr, outside_lines(texts[n]));
      fine_notify_no_nl(cfg, C_MAGENTA "\n\n—————————————————————————————————————————————————" C_RESET "\n\n", nullptr);
    } else {
      // Room for the found words at once: the text does not grow by copies into
      // fresh memory, and untouched room costs no pages.
      global_buf.reserve(kFoundWordsRoom);
      for (const query_entry& e : entries) {
        if (e.empty()) break;
        for (int n = 1; n <= 4; ++n) {
          if (!slot_chosen(cfg, n)) continue;
          console_write(molk_strf(n <= 2 ? own_text(C_GREEN "\n\n   • " C_YELLOW "%s \n" C_MAGENTA "  .-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.\n")
                                         : own_text(C_MAGENTA "\n\n   • " C_YELLOW "%s \n" C_MAGENTA "  .-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.\n"),
                                  search_slot_file(cfg, n)));
          int an = search_slot_alphabet(cfg, n);
          find_lexem_in_dict(e.first_keys, e.second_keys, e.letters, texts[n], alphabet_by_number(an), an, cfg, n);
        }
      }
    }
  }
  console_write(C_CYAN "\n- ------------------------------------- -\n\n");
}
