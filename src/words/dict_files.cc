#include "words/dict_files.h"

#include <cerrno>
#include <cstring>

#include "base/bilingual.h"
#include "base/byte_buffer.h"
#include "numerology/word_encyph.h"
#include "options/option_names.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/files.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/shared_files.h"
#include "words/word_recorder.h"

namespace {
// The line ends in text.
size_t line_ends_in(std::string_view text) {
  size_t n = 0;
  for (const char *p = text.data(), *end = p + text.size(); p < end; ++n) {
    const void* nl = std::memchr(p, '\n', static_cast<size_t>(end - p));
    if (!nl) break;
    p = static_cast<const char*>(nl) + 1;
  }
  return n;
}

// Prints the end of a cut dictionary: its last four lines and the number of the last.
void show_fragment_end(const molk_config* cfg, std::string_view text, std::string_view path) {
  fine_notify(cfg, C_RED "\n  > внимание: " C_RESET "словарь слишком большой и прочитан не полностью. \n\n    '" C_GREEN
                    "%s" C_BOLD_RED "'\n\n" C_MAGENTA "    взяты слова только по конец этого фрагмента: \n",
              C_RED "\n  > attention: " C_RESET "the dictionary is too large and was not fully loaded. \n\n    '" C_GREEN
                    "%s" C_BOLD_RED "'\n\n" C_MAGENTA "    loadance stopped at the end of this fragment: \n",
              path);
  console_write(C_RED "   '''''''''''''''''''''''''''''''''''''''''''''\n" C_YELLOW "   ..." C_GREEN);
  // The text ends with the line end it was cut at: the line ends before that one,
  // and one more, number its last line.
  const std::string_view before = text.substr(0, text.empty() ? 0 : text.size() - 1);
  const size_t line = line_ends_in(before) + 1;
  // Shown from the fourth line end before the cut on, that line end first.
  size_t start = 0;
  int seen = 0;
  for (size_t at = before.size(); at > 0;) {
    at = before.rfind('\n', at - 1);
    if (at == std::string_view::npos) break;
    if (++seen == 4) {
      start = at;
      break;
    }
  }
  std::string tail;
  for (size_t i = start; i < text.size(); ++i) {
    tail.push_back(text[i]);
    if (text[i] == '\n') tail += "   ";
  }
  console_write(molk_strf("%s", outside_lines(tail)));
  std::string n = std::to_string(line);
  fine_notify_no_nl(cfg, C_MAGENTA "     <-- (строка %s) \n" C_YELLOW "   ...", C_MAGENTA "     <-- (line %s) \n" C_YELLOW "   ...", n);
  console_write(C_RED "\n   ,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,\n");
  smooth_print(C_RESET "                                                \n", 6.0f);
}
}  // namespace

namespace {
// Reads a dictionary file as the loader takes it: at most limit - 2 bytes of text,
// its end tidied to exactly one line end, and a text of that size or more cut back
// to its last whole line and its end shown. The file is read as text, its CRs before
// line ends dropped as they come; or, given seen, as its bytes, a piece at a time,
// seen after each piece, the CRs dropped after, and marks.as_read_to says how much of
// the text is the bytes as read. *result: the loader's result.
long long read_dictionary_text(const molk_config* cfg, const std::string& path, size_t limit, byte_buffer& raw,
                               platform_file_identity& file, dict_text_marks& marks, const dict_piece_seen& seen,
                               int* result) {
  // A text of room bytes or more is too large: no more than room bytes of it are read.
  const size_t room = limit >= 2 ? limit - 2 : 0;
  *result = kUploadLoaded;
  marks.as_read_to = 0;
  long long file_length = 0;
  size_t as_read = 0;
  bool as_text = !seen;
  if (seen) {
    if (!read_shared_bytes(cfg, path, raw, room, &file, seen)) {
      *result = kUploadNoFile;
      return -1;
    }
    file_length = static_cast<long long>(raw.size());
    const void* cr = std::memchr(raw.data(), '\r', raw.size());
    as_read = cr ? static_cast<size_t>(static_cast<const char*>(cr) - raw.data()) : raw.size();
    // Cut at the limit, a text with its CRs dropped may hold more of the file: it is
    // read as text.
    if (cr && raw.size() >= room)
      as_text = true;
    else if (cr)
      raw.set_size(as_read + platform_drop_cr_before_lf(raw.data() + as_read, raw.size() - as_read));
  }
  if (as_text) {
    as_read = 0;
    if (!read_shared_text(cfg, path, raw, room, &file, &file_length)) {
      *result = kUploadNoFile;
      return -1;
    }
  }
  // A last record without its line end is whole: the text ends with one line end below.
  if (raw.empty() || raw[0] == '\0') {
    raw.clear();
    *result = kUploadEmpty;
    return file_length;
  }
  if (raw.size() >= room) {
    size_t last_nl = raw.view().rfind('\n');
    raw.set_size(last_nl == std::string::npos ? 0 : last_nl + 1);
    show_fragment_end(cfg, raw.view(), path);
    *result = kUploadTooLarge;
  }
  // The loaded text ends with exactly one line end.
  size_t end = raw.size();
  while (end > 0 && (raw[end - 1] == '\0' || raw[end - 1] == '\n' || static_cast<unsigned char>(raw[end - 1]) == 0xFF))
    --end;
  raw.set_size(end);
  raw.push_back('\n');
  marks.as_read_to = std::min(as_read, end);
  return file_length;
}

// The loader's notices of its result (the end of a text too large is shown as it is read).
void upload_notify(const molk_config* cfg, int result, const std::string& path) {
  if (result == kUploadNoFile)
    fine_notify(cfg, C_RED "> сбой подгрузки словаря: нет файла или нет прав на чтение.\nимя словаря '" C_YELLOW "%s" C_RED "'",
                C_RED "> dict upload error: no file or no rights to read it.\ndictionary name '" C_YELLOW "%s" C_RED "'",
                path);
  else if (result == kUploadEmpty)
    fine_notify(cfg, C_BOLD_MAGENTA ">" C_MAGENTA " словарь пуст.", C_BOLD_MAGENTA ">" C_MAGENTA " the dictionary is empty.",
                "");
}
}  // namespace

int upload_a_dictionary(const molk_config* cfg, loaded_dict& dest, const std::string& path, size_t limit) {
  int result = kUploadLoaded;
  // The text is read into the memory the old one held, the old one gone first.
  dest.load(dict_reading::tidied,
            [&](byte_buffer& raw, platform_file_identity& file, dict_text_marks& marks, const dict_piece_seen& seen) {
              return read_dictionary_text(cfg, path, limit, raw, file, marks, seen, &result);
            });
  upload_notify(cfg, result, path);
  return result;
}

int reload_a_dictionary(const molk_config* cfg, loaded_dict& dest, const std::string& path, size_t limit,
                        dict_reload* reloaded) {
  int result = kUploadLoaded;
  const dict_reload how = dest.reload(
      dict_reading::tidied, [&] { return platform_file_identity_of(path); },
      [&](byte_buffer& raw, platform_file_identity& file, dict_text_marks& marks, const dict_piece_seen& seen) {
        return read_dictionary_text(cfg, path, limit, raw, file, marks, seen, &result);
      });
  if (reloaded) *reloaded = how;
  upload_notify(cfg, result, path);
  return result;
}

bool dict_has_words(std::string_view text) { return text.find(kDictRecordOpen) != std::string_view::npos; }

bool dict_files_are_one(const std::string& path1, const std::string& path2) {
  if (path1 == path2) return true;
  const platform_file_identity one = platform_file_identity_of(path1), two = platform_file_identity_of(path2);
  return one.size >= 0 && two.size >= 0 && one.device == two.device && one.inode == two.inode;
}

void dictionarist__preload_dict(molk_config* cfg, const char* dict_name, loaded_dict& dict, std::string& path,
                                int& fragment_status) {
  path = join_path(cfg->exec_path, cfg->dicts_folder, dict_name);
  bool ok = platform_is_file(path);
  const bool link = ok && platform_path_kind(path) == path_kind::link;
  if (link) {
    // Read through the link it is, but written through it would be whatever it points
    // to: its words are looked up, and a new one is refused when it would be written.
    fine_notify(cfg,
                C_RED "> '" C_YELLOW "%s" C_RED "' .. это ссылка: словарь по ссылке читается, но слова через ссылки "
                      "не записываются",
                C_RED "> '" C_YELLOW "%s" C_RED "' .. is a link: a dictionary is read through a link, but words are not "
                      "written through links",
                path);
  } else if (!ok) {
    fine_notify(cfg, C_RED "> словарь '" C_YELLOW "%s" C_RED "' не открывается.\nон не существует, или к нему нет прав доступа.",
                C_RED "> dictionary '" C_YELLOW "%s" C_RED "' can't be opened.\nit does not exist, or no user-access-rights to it.",
                path);
  } else if (!platform_may_append(path)) {
    ok = false;
    fine_notify(cfg, C_RED "> нет прав доступа на создание и запись словаря по адресу '" C_YELLOW "%s" C_RED "'.",
                C_RED "> no user-access-rights for creation and writing dictionary by address '" C_YELLOW "%s" C_RED "'.",
                path);
  }
  if (!ok) {
    cfg->dump_recycling_flag = 0;
    cfg->words_from_file_flag = 0;
    cfg->words_input_source_flag = 1;
    opt__translate_opt_names_to_locale(cfg);
    return;
  }
  // Read again for every stream; a file unchanged since it was read keeps its
  // indexes, and one only added to is indexed for what was added.
  int r = reload_a_dictionary(cfg, dict, path, kDictBufSize);
  if (r == kUploadTooLarge) {
    fine_notify(cfg, C_RED "> проверка наличествования слов будет сделана, но только по конец фрагмента; \nвсе введённые слова не "
                      "будут записаны в словарь; \nдля сверки и добавления слов словарь должен быть меньше. \n",
                C_RED "> words existence can be checked only in part, till the fragment end, \nso, yet, all typed words won't "
                      "be added to dict; \nthe dict must be smaller for proper existence check. \n",
                "");
    fragment_status = 3;
  }
}

void dict_clean_file_notify(const molk_config* cfg, file_error err, const std::string& path) {
  if (file_refusal_notify(cfg, err, path)) return;
  if (file_write_error(err)) {
    file_write_notify(cfg, err, path, "dictionary");
    return;
  }
  fine_notify(cfg, C_RED "> '" C_RESET "%s" C_RED "'\nчистый файл не разрешено создать",
              C_RED "> '" C_RESET "%s" C_RED "'\nclean file creation is not allowed", path);
}

int dictionarist__write_empty_stamped_dict(const molk_config* cfg, const std::string& path, int alphabet_number,
                                           int rewrite) {
  bool exists = platform_is_file(path);
  if (exists)
    fine_notify(cfg, C_BLUE "> '" C_RESET "%s" C_BLUE "'\nфайл есть", C_BLUE "> '" C_RESET "%s" C_BLUE "'\nfile exists", path);
  else
    fine_notify(cfg, C_BLUE "> '" C_RESET "%s" C_BLUE "'\nфайл не найден", C_BLUE "> '" C_RESET "%s" C_BLUE "'\nfile not found",
                path);
  if (exists && !rewrite) {
    fine_notify(cfg, C_BLUE "> '" C_RESET "%s" C_BLUE "'\nперезапись файла не была выбрана",
                C_BLUE "> '" C_RESET "%s" C_BLUE "'\nrewriting of file was not chosen", path);
    return 0;
  }
  const alphabet_record* a = alphabet_by_number(alphabet_number);
  std::string stamp = a ? dictionarist__dict_header(yaz(cfg), a, alphabet_number) : std::string();
  file_error err = file_error::from_system(EINVAL);
  const bool written = a && replace_whole_dictionary(path, stamp, &err) == 0;
  if (err) dict_clean_file_notify(cfg, err, path);  // a refusal, or a line lost with the old file
  if (!written) return 0;
  fine_notify(cfg, C_GREEN "> '" C_RESET "%s" C_GREEN "'\nсоздан чистый файл", C_GREEN "> '" C_RESET "%s" C_GREEN "'\nclean file is created",
              path);
  fine_notify(cfg, C_BLUE "> добавлена печать '" C_GREEN "%s" C_BLUE "'", C_BLUE "> dict stamp added '" C_GREEN "%s" C_BLUE "'",
              pick_view(cfg, a->name_ru, a->name_en));
  return 1;
}

int replace_whole_dictionary(const std::string& path, std::string_view text, file_error* why) {
  // Nothing of the old text is kept: the edit reads none of it, and writes only while
  // the file at the path is the one it found there.
  byte_buffer none;
  const edit_result r = platform_edit_file(
      path, none,
      [&](byte_buffer&, edit_pieces& pieces) {
        pieces.push_back(text);
        return true;
      },
      0);
  if (why) *why = r.err;
  return r.written ? 0 : 1;
}

file_error dict_append_line(const std::string& path, std::string_view lines) {
  platform_append_handle h;
  file_error err = platform_append_open(path, false, h);
  if (err) return err;
  // Whatever the text said, the file itself never grows past what is loaded whole
  // (a last record without its line end gets one first).
  std::string last;
  const bool open_line = h.size > 0 && platform_append_read_from(h, h.size - 1, last) && last != "\n";
  if (!dict_room_for(static_cast<size_t>(h.size), lines.size() + (open_line ? 1 : 0)))
    err = file_error::from_system(EFBIG);
  if (!err) err = platform_append_write(h, lines, append_unit::lines);
  const file_error closed = platform_append_close(h);
  return err ? err : closed;
}

own_text record_message_indent(const molk_config* cfg) {
  const own_text ind = active_profile(cfg).command_indent;
  return scm(cfg) != 1 && ind.size() >= 6 ? ind.past(6) : ind;
}

int dictionarist__write_dd__new_w_entry(const molk_config* cfg, std::string* out, std::string* shown, loaded_dict& dict,
                                        std::string_view record, int verbose) {
  if (!dict_room_for(dict.len(), record.size() + 1)) return -1;
  bool present = dict.contains_record(record);
  size_t q = record.find('\'');
  std::string key(record.substr(0, q == std::string_view::npos ? record.size() : q));
  std::string word;
  if (q != std::string_view::npos) {
    size_t q2 = record.find('\'', q + 1);
    word = std::string(record.substr(q + 1, q2 == std::string_view::npos ? std::string_view::npos : q2 - q - 1));
  }
  const own_text ind = record_message_indent(cfg);
  if (present) {
    if (verbose)
      *shown += molk_strf(pick(cfg, C_BLUE "\n%s>" C_MAGENTA " %s'%s' есть \n", C_BLUE "\n%s>" C_MAGENTA " %s'%s' is \n"),
                          ind, key, word);
    return 0;
  }
  std::string line = key + "'" + word + "'\n";
  if (out) *out += line;
  if (verbose)
    *shown += molk_strf(pick(cfg, C_MAGENTA "\n%s> " C_BLUE "%s'" C_GREEN "%s" C_BLUE "' добавлено  ••• " C_BOLD_GREEN "∆\n",
                             C_MAGENTA "\n%s> " C_BLUE "%s'" C_GREEN "%s" C_BLUE "' is added   ••• " C_BOLD_GREEN "∆\n"),
                        ind, key, word);
  dict.append(line);
  return 1;
}

void dict_entry_too_large_notify(const molk_config* cfg, std::string_view record) {
  fine_notify(cfg, C_RED "> запись «" C_RESET "%s" C_RED "» нельзя добавить\nпревышен размер словаря",
              C_RED "> entry «" C_RESET "%s" C_RED "» can't be added\ndict size is exceeded", record);
}

std::string key_record_head(const alphabet_record* a, char subj, char obj) {
  std::string r = "(";
  r += a->subj_key;
  r += '.';
  r += subj;
  r += '|';
  r += a->obj_key;
  r += '.';
  r += obj;
  r += kDictRecordOpen;
  return r;
}

std::string key_record_of(const alphabet_record* a, char subj, char obj, std::string_view word) {
  std::string r = key_record_head(a, subj, obj);
  r += word;
  r += '\'';
  return r;
}

int dictionarist__add_one_word_to_dict(molk_config* cfg, const word_encyph* w, const alphabet_record* a, loaded_dict& dict,
                                       const std::string& path, int fragment_flag) {
  word_recorder one(cfg, {{&dict, path, a, fragment_flag != 0}});
  one.record(0, *w);
  one.flush();
  return 1;
}

void line_bounds_at(std::string_view text, size_t pos, size_t* begin, size_t* end) {
  size_t b = text.rfind('\n', pos);
  *begin = b == std::string_view::npos ? 0 : b + 1;
  size_t e = text.find('\n', pos);
  *end = e == std::string_view::npos ? text.size() : e;
}
