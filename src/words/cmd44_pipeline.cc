// The stream pipeline of command '44', its output and the command loop.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/bilingual.h"
#include "numerology/alphabet.h"
#include "numerology/word_encyph.h"
#include "options/option_names.h"
#include "words/words_pdf.h"
#include "base/buffers.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/files.h"
#include "base/keywords.h"
#include "base/logs.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/paths.h"
#include "base/shared_files.h"
#include "base/stops.h"
#include "base/prompts.h"
#include "words/cmd44.h"
#include "words/dict_files.h"
#include "words/loaded_dict.h"
#include "words/stream_filters.h"
#include "words/word_recorder.h"
#include "words/word_table.h"
#include "words/words_display.h"

namespace {
// Bytes of a stream worked before the output is sized for the whole of it.
constexpr size_t kSizingSample = 64 * 1024;

// Room in the output buffer for a whole stream, judged from what its first done
// bytes gave: the buffer is then made once instead of growing by copies.
void size_output_for_stream(size_t done, size_t total) {
  const double per_byte = static_cast<double>(global_buf.len()) / static_cast<double>(done);
  global_buf.reserve(static_cast<size_t>(per_byte * static_cast<double>(total) * 1.05) + kSizingSample);
}

void overflow_notice(const molk_config* cfg) {
  fine_notify(cfg, C_RED "> вычислительная память переполнена", C_RED "> processing memory overflowed");
}

// What a word of a stream gave in each dictionary alphabet it fits: its key signs,
// whether its dictionary holds it, and where the shown texts hold what it added to
// the output and, once its dictionary holds it, its notice. A word short enough
// not to be cut gives the same every time.
struct worked_word {
  bool fits[2] = {};
  bool known[2] = {};
  char subj[2] = {}, obj[2] = {};
  uint32_t shown_at[2] = {}, shown_len[2] = {};
  uint32_t notice_at[2] = {}, notice_len[2] = {};  // no notice kept yet while its length is 0
};
// The words worked, and what each added to the output, side by side in one block:
// a word said again is copied from there, not from wherever the output first took
// it, which lies far back in a large output and is long out of the cache.
class worked_words {
 public:
  word_table<worked_word> table;

  // Keeps a text a word added (or its notice); its place in the shown texts.
  uint32_t keep(std::string_view text) {
    if (blocks_.empty() || blocks_.back().rem() < text.size()) {
      blocks_.emplace_back(std::max(kBlock, text.size()));
      blocks_.back().reserve(blocks_.back().capacity);
    }
    const size_t at = (blocks_.size() - 1) * kBlock + blocks_.back().len();
    blocks_.back().append(trusted_composed(text, "what a word's composer added to the output, or its notice"));
    return static_cast<uint32_t>(at);
  }
  // The text kept at that place.
  std::string_view shown(uint32_t at, uint32_t len) const { return blocks_[at / kBlock].view().substr(at % kBlock, len); }

 private:
  // The texts go to blocks of this size, none across two of them: the store grows
  // without copying what it holds, and a block is large enough to be made of huge
  // pages (a fresh small page costs more here than the copy of a word).
  static constexpr size_t kBlock = size_t{4} << 20;
  std::vector<out_buf> blocks_;
};

// Works the word in each alphabet it fits and adds it to the output; the recorder
// gets the word as it is worked (cut when it is long). What the word gave is kept
// in `kept` when one is given. With twins (both dictionaries one file, their keys
// alike), a second working that makes the first one's record is that record again:
// the word goes to the file once and is shown once.
void work_word(molk_config* cfg, const std::string& word, const alphabet_record* const (&as)[2], bool twins,
               word_recorder* recorder, word_encyph& w, worked_words* kept) {
  worked_word out;
  for (int i = 0; i < 2; ++i) {
    out.fits[i] = word_fits_azb(word, as[i]) == 1;
    if (!out.fits[i]) continue;
    w = word_encyph{};
    set_field(w.word, word);
    w.alphabet_number = static_cast<uint16_t>(i == 0 ? cfg->alphabet_for_dict_1 : cfg->alphabet_for_dict_2);
    fill_one_word_encyph(cfg, &w);
    if (i == 1 && twins && out.fits[0] && w.subj_sign == out.subj[0] && w.obj_sign == out.obj[0]) {
      out.fits[1] = false;
      continue;
    }
    out.subj[i] = w.subj_sign;
    out.obj[i] = w.obj_sign;
    if (recorder) out.known[i] = recorder->record(static_cast<size_t>(i), w);
    const size_t before = global_buf.len();
    decyph_words__word_encyphrage_constructor(cfg, &w);
    if (!kept) continue;
    const size_t from = std::min(before, global_buf.len());
    out.shown_len[i] = static_cast<uint32_t>(global_buf.len() - from);
    out.shown_at[i] = kept->keep(global_buf.view().substr(from));
  }
  if (kept) kept->table.add(word, out);
}

// The same for a word worked before: its key signs to the recorder, its text to the output.
void repeat_word(worked_word& ww, std::string_view word, worked_words& worked, word_recorder* recorder) {
  for (int i = 0; i < 2; ++i) {
    if (!ww.fits[i]) continue;
    if (recorder) {
      const size_t n = static_cast<size_t>(i);
      if (ww.known[i]) {
        if (ww.notice_len[i] == 0) {
          const std::string notice = recorder->known_notice(n, ww.subj[i], ww.obj[i], word);
          ww.notice_len[i] = static_cast<uint32_t>(notice.size());
          ww.notice_at[i] = worked.keep(notice);
        }
        recorder->record_known(worked.shown(ww.notice_at[i], ww.notice_len[i]));
      } else {
        ww.known[i] = recorder->record(n, ww.subj[i], ww.obj[i], word);
      }
    }
    global_buf.append(trusted_composed(worked.shown(ww.shown_at[i], ww.shown_len[i]),
                                       "what the word's composer added to the output before"));
  }
}

void rule_pair(const molk_config* cfg, own_text first, own_text second) {
  if (scm(cfg) == 1) return;
  const own_text ind = active_profile(cfg).command_indent;
  console_write(molk_strf(first, ind));
  console_write(molk_strf(second, ind));
}
}  // namespace

std::string fill_file_index(std::string& index, std::string_view base, std::string_view extension, int mode) {
  // A long name gives way to its index and extension, or the file could not be made.
  std::string path = path_with_tail(base, index + std::string(extension));
  for (int n = 1; file_name_taken(path); ++n) {
    index = molk_strf(mode == 2 ? own_text("-(%d)") : own_text("-%d"), n);
    path = path_with_tail(base, index + std::string(extension));
  }
  return path;
}

void decyph_words__output_words_stream(molk_config* cfg) {
  if (global_buf.overflow || global_buf.len() >= kGlobalBufSize) {
    overflow_notice(cfg);
    global_buf.clear();
    return;
  }
  const screen_profile& p = active_profile(cfg);
  smooth_print_listing(p.command_indent, p.portrait_width,
                       trusted_composed(global_buf.str(), "the words their composers put in the output buffer"));
  if (cfg->write_to_file_flag) {
    if (!is_dir_exist_in_path(cfg->name_streams_folder, cfg)) {
      console_write("\n");
      make_dir_in_exec_folder(cfg->name_streams_folder, cfg);
    }
    bool pdf = std::string_view(cfg->write_fmt) == "pdf";
    std::string index = "-1";
    std::string path = fill_file_index(index, join_path(cfg->exec_path, cfg->name_streams_folder, cfg->filename_words_stream),
                                       pdf ? ".pdf" : ".txt", 1);
    if (!pdf) {
      std::string text = global_buf.str();
      filter_colors_out(text);
      if (file_error err = platform_write_new_file(path, text)) {
        file_append_notify(cfg, err, path, "words output stream");
      } else {
        fine_notify_no_nl(cfg, C_GREEN " > файл '" C_YELLOW "%s" C_GREEN "' успешно записан \n",
                          C_GREEN " > file '" C_YELLOW "%s" C_GREEN "' is written successfully \n", path);
      }
    } else if (pdf__make_pdf_of_words_stream(0, global_buf.str(), cfg, path) == 1) {
      fine_notify_no_nl(cfg, C_GREEN "> '" C_YELLOW "%s" C_GREEN "'\nфайл успешно записан\n",
                        C_GREEN "> '" C_YELLOW "%s" C_GREEN "'\nfile was written successfully\n", path);
    } else {
      fine_notify_no_nl(cfg, C_RED "> '" C_YELLOW "%s" C_RED "'\nфайл не записан\n", C_RED "> '" C_YELLOW "%s" C_RED "'\nfile was not written\n",
                        path);
    }
  }
  global_buf.clear();
}

int decyphrate_one_words_stream(molk_config* cfg, std::string& words) {
  const alphabet_record* a1 = alphabet_by_number(cfg->alphabet_for_dict_1);
  const alphabet_record* a2 = alphabet_by_number(cfg->alphabet_for_dict_2);
  if (!a1 || !a2) return 0;
  loaded_dict& d1 = dict_slot(1);
  loaded_dict& d2 = dict_slot(2);
  std::string path1, path2;
  int fragments = 0;
  // Two slots that name one file (one name twice, or two names of it) are one
  // dictionary: both look words up in one text, which takes in what either adds.
  bool one_file = false;
  if (cfg->dict_flag == 1) {
    dictionarist__preload_dict(cfg, cfg->filename_dict_1, d1, path1, fragments);
    dictionarist__preload_dict(cfg, cfg->filename_dict_2, d2, path2, fragments);
    if (!dictionarist__find_one_header_in_dict(d1.text(), path1, a1, cfg->alphabet_for_dict_1, cfg) ||
        !dictionarist__find_one_header_in_dict(d2.text(), path2, a2, cfg->alphabet_for_dict_2, cfg))
      return 0;
    rule_pair(cfg, C_CYAN "\n%s  . . . . . . . . . . . . . . . . . . . . . .", C_RED "\n%s  . . . . . . . . . . . . . . . . . . . . . .\n");
    one_file = dict_files_are_one(path1, path2);
  }
  const bool twins =
      one_file && std::string_view(a1->subj_key) == a2->subj_key && std::string_view(a1->obj_key) == a2->obj_key;
  clean_words_stream(cfg, words, a1, a2);
  decyph_words__word_encyph_starter(cfg);
  // The words go to their dictionaries a block at a time; their notices are
  // gathered and printed before anything else is.
  std::optional<word_recorder> recorder;
  if (cfg->dict_flag == 1)
    recorder.emplace(cfg, std::vector<word_recorder::target>{{&d1, path1, a1, fragments == 1 || fragments == 3},
                                                        {one_file ? &d1 : &d2, path2, a2, fragments == 2 || fragments == 3}});
  auto settle = [&] {
    if (recorder) recorder->flush();
  };
  word_encyph w;
  worked_words worked;
  const alphabet_record* const as[2] = {a1, a2};
  word_recorder* const rec = recorder ? &*recorder : nullptr;
  size_t p = 0;
  const size_t end = words.size();
  bool output_sized = false;
  while (p < end && words[p] != '\0') {
    // Between words: what waits of a block is neither written nor shown at a stop.
    stop_point();
    while (p < end && words[p] == ' ') ++p;
    if (p >= end || words[p] == '\0') break;
    size_t q = words.find(' ', p);
    if (q == std::string::npos) q = end;
    std::string_view token(words.data() + p, q - p);
    if (token.size() <= static_cast<size_t>(kMaxWordSigns)) {
      token = token.substr(0, token.find('\0'));  // the word is worked as a text: up to a zero byte
      if (worked_word* known = worked.table.find(token))
        repeat_word(*known, token, worked, rec);
      else
        work_word(cfg, std::string(token), as, twins, rec, w, &worked);
    } else {
      std::string word(token);
      if (word.size() >= 511) {
        settle();
        fine_notify(cfg, C_RED "> слишком длинная последовательность, усечена до 512 байт",
                    C_RED "> too lengthy sequence, was trimmed to fit 512 bytes");
        word.resize(511);
      }
      // A word long enough to be cut prints a notice of its own while it is worked.
      settle();
      work_word(cfg, word, as, twins, rec, w, nullptr);
    }
    p = q + 1;
    if (!output_sized && p >= kSizingSample) {
      size_output_for_stream(p, end);
      output_sized = true;
    }
    if (global_buf.overflow || global_buf.len() >= kOverflowMark) {
      settle();
      overflow_notice(cfg);
      global_buf.clear();
      return 0;
    }
  }
  settle();
  if (cfg->dict_flag == 1)
    rule_pair(cfg, C_RED "\n%s  ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' '", C_CYAN "\n%s  ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' '\n");
  decyph_words__word_encyph_finaler(cfg);
  decyph_words__output_words_stream(cfg);
  return 1;
}

words_run_end decyph_words_command(molk_config* cfg, language_follower follow) {
  std::string words;
  words.reserve(4096);
  while (true) {
    words.clear();
    const words_cycle cycle = decyph_words_command_input(words, cfg, follow);
    const bool options_file = cycle == words_cycle::options_file;
    // A stream that is a back keyword alone (a file holding just "b") leaves as typing it does.
    if (cycle == words_cycle::back || go_back(words))
      return options_file ? words_run_end::options_file_taken : words_run_end::left;
    if (words.empty()) {
      // The words file of the options gave nothing: the command has no stream to work.
      if (options_file) return words_run_end::options_file_refused;
      if (input_at_end()) return words_run_end::left;
      continue;
    }
    write_log_cmd_44(cfg, words);
    int done = decyphrate_one_words_stream(cfg, words);
    const own_text all_read_ru = C_BOLD_GREEN "\n> > > " C_BLUE " все слова из файла '" C_MAGENTA "%s" C_BLUE "' прочитаны по алфавитам \n\n";
    const own_text all_read_en = C_BOLD_GREEN "\n> > > " C_BLUE " all words from file '" C_MAGENTA "%s" C_BLUE "' were read by alphabets \n\n";
    if (options_file) {
      console_write(molk_strf(pick(cfg, all_read_ru, all_read_en), cfg->filename_words_to_read));
      return words_run_end::options_file_taken;
    }
    if (cfg->dump_recycling_flag == 1) {
      console_write(C_BOLD_GREEN "\n                   /\\ \n                   || ");
      console_write(pick(cfg, C_BOLD_RED "> > > ПЕРЕРАБОТКА СВАЛКИ ВЫПОЛНЕНА.  < < < \n",
                         C_BOLD_RED "> > > BACK_DUMP RECYCLING DONE.  < < < \n"));
      cfg->dump_recycling_flag = 0;
    }
    console_write("\n\n");
    if (cfg->words_input_source_flag == 2) {
      if (done)
        console_write(molk_strf(pick(cfg, all_read_ru, all_read_en), cfg->filename_words_to_read));
      else
        console_write(molk_strf(pick(cfg, C_BOLD_GREEN "\n> > > " C_BLUE " работа с файлом '" C_MAGENTA "%s" C_BLUE "' была прервана \n\n",
                                     C_BOLD_GREEN "\n> > > " C_BLUE " работа с файлом '" C_MAGENTA "%s" C_BLUE "' was stopped \n\n"),
                                cfg->filename_words_to_read));
      if (cfg->dump_read_flag == 1) {
        cfg->words_input_source_flag = 1;
        opt__translate_opt_names_to_locale(cfg);
      } else {
        return words_run_end::left;
      }
    }
    if (input_at_end()) return words_run_end::left;
  }
}
