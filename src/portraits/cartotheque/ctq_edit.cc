#include "portraits/cartotheque/ctq_edit.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <vector>

#include "base/bilingual.h"
#include "base/byte_buffer.h"
#include "portraits/cartotheque/ctq_command.h"
#include "numerology/calendaric_name.h"
#include "portraits/cartotheque/ctq_displays.h"
#include "portraits/cartotheque/ctq_draw.h"
#include "portraits/cartotheque/ctq_file.h"
#include "portraits/cartotheque/ctq_query.h"
#include "portraits/cartotheque/ctq_screens.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/files.h"
#include "base/keywords.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/shared_files.h"
#include "base/prompts.h"
#include "base/stops.h"
#include "base/strnum.h"

namespace {

constexpr std::string_view kWriteRole = "lists, write buffer to";
constexpr size_t npos = std::string_view::npos;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The refusals of a typed record, wrapped at the text indent and width.
template <class... A>
void record_refusal(const molk_config* cfg, own_text ru, own_text en, const A&... args) {
  const screen_profile& p = active_profile(cfg);
  smooth_print_by_width_2(nullptr, 0, p.command_indent, p.main_width, 0.0f, pick(cfg, ru, en), args...);
}

// ---- the file text of an edit ----

// What a stop gives up of an edit whose lock it waited for no longer: what was to be
// written (a record, a list, a deletion), named as not written.
void given_up_at_stop(const molk_config* cfg, const std::string& path, std::string_view what) {
  fine_notify(cfg, C_RED "> остановка дольше не ждёт: в картотеку '" C_YELLOW "%s" C_RED "' не записано: %s",
              C_RED "> a stop waits no longer: not written to cartotheque '" C_YELLOW "%s" C_RED "': %s", path, what);
}

// Holds the cartotheques folder for one read-change-write turn: another
// instance editing the same file waits (kLockWaitMs at most), so that neither
// writes over a change the other made after it read the file. What the turn
// prints goes out once the folder is let go. A turn not taken is said, and
// nothing is changed: after a stop, with what was to be written (what).
class edit_turn {
 public:
  edit_turn(const molk_config* cfg, std::string_view what)
      : fd_(platform_folder_lock(join_path(cfg->exec_path, cfg->cartotheques_folder), &err_)) {
    if (taken()) return;
    if (stop_noted())
      given_up_at_stop(cfg, cartotheque_path(cfg), what);
    else
      file_refusal_notify(cfg, err_, cartotheque_path(cfg));
  }
  ~edit_turn() {
    platform_folder_unlock(fd_);
    said_.release();
  }
  edit_turn(const edit_turn&) = delete;
  edit_turn& operator=(const edit_turn&) = delete;
  bool taken() const { return err_ != file_fault::busy; }

 private:
  console_holdback said_;
  file_error err_;
  int fd_;
};

// The cartotheque's path when it may be edited; empty, with a notice, for a link or
// anything but a regular file (a missing file is an empty text).
std::string path_for_edit(const molk_config* cfg) {
  std::string path = cartotheque_path(cfg);
  const path_kind kind = platform_path_kind(path);
  if (kind == path_kind::link) {
    // Read through the link it is, but written through it would be whatever it points to.
    fine_servcz(cfg,
                C_RED "> '" C_RESET "%s" C_RED
                      "' .. это ссылка: картотеку по ссылке можно читать, но правки "
                      "через ссылки не записываются; оставлена как есть " C_RESET "\n",
                C_RED "> '" C_RESET "%s" C_RED
                      "' .. is a link: a cartotheque is read through a link, but edits "
                      "are not written through links; left as it is " C_RESET "\n",
                path);
    return {};
  }
  if (kind != path_kind::missing && kind != path_kind::regular) {
    not_usable_file_notice(cfg, path);
    return {};
  }
  return path;
}

// The bytes an edit read, for the reserve copy: the text itself, or, where dropping
// the CRs before LFs changed it, the bytes as read, kept apart first.
class read_bytes {
 public:
  // Keeps the bytes of text apart when dropping its CRs would change them.
  void take(const byte_buffer& text) {
    apart_ = text.view().find("\r\n") != npos;
    if (apart_) with_crs_.assign(text.view());
  }
  std::string_view of(const byte_buffer& text) const { return apart_ ? std::string_view(with_crs_) : text.view(); }

 private:
  std::string with_crs_;
  bool apart_ = false;
};

// Takes the file's bytes as an edit reads them (text, over the tables' memory): a CR
// before an LF dropped, mapped into lists and map, their views into text. raw notes
// the bytes as read. False, with a notice, for a text that is never written back:
// larger than what is read whole, or not whole.
bool text_for_edit(const molk_config* cfg, byte_buffer& text, read_bytes& raw, ctq_lists& lists,
                   ctq_position_map& map) {
  raw.take(text);
  text.set_size(platform_drop_cr_before_lf(text.data(), text.size()));
  if (text.size() > kCtqFileMaxBytes) {
    fine_notify(cfg, C_RED "> файл списков больше %d байт; он остаётся как был",
                C_RED "> the lists file is larger than %d bytes; it is left as it was", kCtqFileMaxBytes);
    return false;
  }
  if (!ctq_text_is_whole(text.view())) {
    fine_notify(cfg, C_RED "> файл списков не цел: список не закрыт или запись оборвана; он остаётся как был",
                C_RED "> the lists file is not whole: a list is left open or a record cut; it is left as it was");
    return false;
  }
  load_lists_from_text_quietly(lists, map, text.view());
  return true;
}

void not_read_whole(const molk_config* cfg) {
  fine_notify(cfg, C_RED "> файл списков не прочитан целиком; он остаётся как был",
              C_RED "> the lists file could not be read whole; it is left as it was");
}

// The reserve copy beside the file, of its bytes as read and checked whole (raw; null
// for a missing file, which has none); without it the edit does not go on. A file
// this user may not write gets none: its edit is refused at the write, and a refused
// edit leaves no fresh copy behind.
bool backup_cartotheque(molk_config* cfg, const std::string_view* raw) {
  if (raw && !platform_may_append(cartotheque_path(cfg))) return true;
  if (raw ? bkup_txt_bytes(cfg, cfg->cartotheques_folder, cfg->filename_list, "", *raw)
          : bkup_txt_file(cfg, cfg->cartotheques_folder, cfg->filename_list, ""))
    return true;
  fine_notify(cfg, C_RED "> запасная копия не сделана; картотека остаётся как была",
              C_RED "> no reserve copy could be made; the cartotheque is left as it was");
  return false;
}

// Reads the cartotheque as an edit reads it, once, into the memory of the tables, and
// maps the very text (a hand edit since the last load cannot shift the offsets); then
// makes the reserve copy of the bytes read. False, with a notice, when it may not be
// edited or no copy was made; a read that touched the tables and did not go on
// leaves them loaded from the file again.
bool read_and_back_up(molk_config* cfg, ctq_lists& lists, ctq_position_map& map) {
  const std::string path = path_for_edit(cfg);
  if (path.empty()) return false;
  byte_buffer& text = lists.source;
  const file_error err = platform_read_whole(path, text, kCtqFileReadBytes);
  read_bytes raw;
  bool mapped = false;
  if (err && !err.is(ENOENT)) {
    if (!file_refusal_notify(cfg, err, path)) not_read_whole(cfg);
  } else {
    mapped = text_for_edit(cfg, text, raw, lists, map);
  }
  if (!mapped) {
    load_all_lists_from_file(lists, map, cfg);
    return false;
  }
  const std::string_view bytes = raw.of(text);
  return backup_cartotheque(cfg, !err ? &bytes : nullptr);
}

// One edit of the cartotheque through the whole-file door, read once into the memory
// of the tables (lists and map, which the caller loads again afterwards): change puts
// in pieces the text to write, made of the text read and mapped into lists and map,
// or says why it changes nothing (false). A file changed meanwhile is read again and
// the change made anew. What became of it; a failure of the read or the write is
// said, as is for a new list (new_list) a file that could not be made or opened.
// *raw (when given) notes the bytes read, for the reserve copy. A lock a stop waited for
// no longer names what was to be written (what) as not written.
edit_result edit_cartotheque(molk_config* cfg, ctq_lists& lists, ctq_position_map& map, std::string_view what,
                             const std::function<bool(byte_buffer& text, edit_pieces& pieces)>& change,
                             bool new_list = false, read_bytes* raw = nullptr) {
  const std::string path = path_for_edit(cfg);
  if (path.empty()) return {};
  read_bytes unused;
  const edit_result r = platform_edit_file(
      path, lists.source,
      [&](byte_buffer& text, edit_pieces& pieces) {
        return text_for_edit(cfg, text, raw ? *raw : unused, lists, map) && change(text, pieces);
      },
      kCtqFileReadBytes);
  if (r.err == file_fault::busy && stop_noted()) {
    given_up_at_stop(cfg, path, what);
    return r;
  }
  // A refusal, or a file written whose neighbour's line was lost, is said.
  if (file_refusal_notify(cfg, r.err, path) || r.written || !r.err) return r;
  if (!r.edited)
    not_read_whole(cfg);
  else if (!new_list || file_write_error(r.err))
    file_write_notify(cfg, r.err, path, kWriteRole);
  else
    fine_notify(cfg, C_RED "> ошибка: не могу создать или открыть файл списков",
                C_RED "> error creating or opening the file with lists");
  return r;
}

// A change that would make the file too large to be read whole again is refused.
bool fits_after(const molk_config* cfg, const byte_buffer& text, size_t more) {
  if (text.size() + more <= kCtqFileMaxBytes) return true;
  fine_notify(cfg, C_RED "> файл списков превысил бы %d байт; он остаётся как был",
              C_RED "> the lists file would grow past %d bytes; it is left as it was", kCtqFileMaxBytes);
  return false;
}

// ---- a new list ----

// Appends an empty list, reading the file over the tables (which the caller loads
// again); the number of the new list, or 0 when none was added.
int add_new_list(std::string_view input, ctq_lists& lists, ctq_position_map& map, molk_config* cfg) {
  const size_t colon = input.find(':');
  std::string name(colon == npos ? std::string_view() : input.substr(colon + 1));
  cut_starting_ending_spaces(name);
  if (name.empty()) {
    fine_notify(cfg, C_RED "> список с пустым именем не добавляю", C_RED "> list with empty name won't be added");
    return 0;
  }
  // "]" would end the name early on reading, a longer name would be cut.
  if (name.find(']') != std::string::npos) {
    fine_notify(cfg, C_RED "> в имени списка не может быть знака ']'; список не добавлен",
                C_RED "> a list name may not hold the sign ']'; the list is not added");
    return 0;
  }
  if (name.size() > kCtqListNameSize) {
    fine_notify(cfg, C_RED "> имя списка длиннее %d байт; список не добавлен",
                C_RED "> the list name is longer than %d bytes; the list is not added", kCtqListNameSize);
    return 0;
  }
  const edit_turn turn(cfg, name);
  if (!turn.taken()) return 0;
  int number = 0;
  const edit_result r = edit_cartotheque(
      cfg, lists, map, name,
      [&](byte_buffer& text, edit_pieces& pieces) {
        if (lists.count() >= kCtqMaxLists) {
          fine_notify(cfg, C_RED "> в файле уже %d списков; новый не добавлен",
                      C_RED "> the file already holds %d lists; no new list is added", kCtqMaxLists);
          return false;
        }
        const std::string block = "\n" + std::string(yaz(cfg) == 1 ? kCtqHeaderEn : kCtqHeaderRu) + name + "]:\n" +
                                  std::string(kCtqSeparator) + "\n" + std::string(kCtqBorder) + "\n\n";
        if (!fits_after(cfg, text, block.size())) return false;
        // At the end of the text, in the room the read leaves: nothing is moved.
        static_assert(kCtqListNameSize + 128 < kEditRoom, "a new list's lines fit the room after the text");
        text.append(block);
        // Whatever the text before it holds, the new list must be read back as the last one.
        number = lists.count() + 1;
        load_lists_from_text_quietly(lists, map, text.view());
        if (lists.count() != number || lists.list(number)->name != name) {
          fine_notify(cfg, C_RED "> новый список не нашёлся бы при чтении файла; список не добавлен",
                      C_RED "> the new list would not be found when the file is read; the list is not added");
          return false;
        }
        pieces.push_back(text.view());
        return true;
      },
      true);
  if (!r.written) return 0;
  fine_notify(
      cfg, C_GREEN "> чистый список с именем '" C_MAGENTA "%s" C_GREEN "' добавлен\nв файл '" C_RESET "%s" C_GREEN "'",
      C_GREEN "> new empty list with name '" C_MAGENTA "%s" C_GREEN "' is added\nto file '" C_RESET "%s" C_GREEN "'",
      name, cfg->filename_list);
  return number;
}

// ---- records ----

bool is_separator(char c) { return c == ' ' || c == '.' || c == '/' || c == '-' || c == ':'; }

// A unit of one digit: the first three bytes of the rest shown (whole signs).
void one_digit_refusal(const molk_config* cfg, std::string_view rest) {
  size_t end = std::min<size_t>(3, rest.size());
  while (end < rest.size() && (static_cast<unsigned char>(rest[end]) & 0xC0) == 0x80) ++end;
  const std::string_view first = rest.substr(0, 1), next = rest.substr(1, end - 1);
  if (rest.size() < 2 || std::string_view("-.'/").find(rest[1]) != npos)
    record_refusal(cfg, C_RED "\n   > каша! что ты хотел этим сказать? '" C_BOLD_RED "%s" C_GREEN "%s.." C_RED "' \n\n",
                   C_RED "\n   > dirty input! what did you mean by that? '" C_BOLD_RED "%s" C_GREEN "%s.." C_RED
                         "' \n\n",
                   first, next);
  else
    record_refusal(cfg, C_RED "\n   > грязь, смешались буквы и цифры '" C_BOLD_RED "%s" C_GREEN "%s.." C_RED "' \n\n",
                   C_RED "\n   > dirty input! don't mix letters and digits '" C_BOLD_RED "%s" C_GREEN "%s.." C_RED
                         "' \n\n",
                   first, next);
}

// Adds the record of a typed line at the end of list n.
void insert_record(std::string_view line, int n, ctq_lists& lists, ctq_position_map& map, molk_config* cfg) {
  const std::string record = record_line_from_typed(line, cfg);
  if (record.empty()) return;
  const size_t units = record.find_first_not_of("\n- ");  // the record as a line shows it
  const std::string_view shown = std::string_view(record).substr(units == std::string::npos ? 0 : units);
  const edit_turn turn(cfg, shown);
  if (!turn.taken()) return;
  std::string piece;
  edit_cartotheque(cfg, lists, map, shown, [&](byte_buffer& text, edit_pieces& pieces) {
    const ctq_list* list = lists.list(n);
    if (!list) {
      fine_notify(cfg, C_RED "> нет списка %d в рабочем файле; запись не внесена",
                  C_RED "> no list %d in active file; the record is not added", n);
      return false;
    }
    if (list->records.size() >= static_cast<size_t>(kCtqMaxRecords)) {
      fine_notify(cfg, C_RED "> в списке %d уже %d записей; запись не внесена",
                  C_RED "> list %d already holds %d records; the record is not added", n, kCtqMaxRecords);
      return false;
    }
    // New records go in front of the line break before the end border, after the last record.
    size_t at = map.lists[static_cast<size_t>(n - 1)].insertion;
    piece = record;
    if (text[at] != '\n') {  // a border typed right after a record's text gets a line of its own
      ++at;
      piece.push_back('\n');
    }
    if (!fits_after(cfg, text, piece.size())) return false;
    // The text is written around the record: nothing of it is moved.
    const std::string_view whole = text.view();
    pieces = {whole.substr(0, at), piece, whole.substr(at)};
    return true;
  });
}

// ---- the filling loop ----

// The number formed by the digits of text, at most kListNumberDigits of them.
int number_from_digits(std::string_view text) {
  int n = 0, taken = 0;
  for (char c : text) {
    if (!is_digit(c) || taken == kListNumberDigits) continue;
    n = n * 10 + (c - '0');
    ++taken;
  }
  return n;
}

// The list asked for is not there. At entry the file is the chosen one, later the working one.
void no_such_list(const molk_config* cfg, int n, int count, bool at_entry) {
  fine_notify(cfg,
              at_entry ? own_text(C_RED "> нет списка " C_RESET "%s" C_RED " в выбранном файле!\nпредел количества "
                                        "списков в файле равен 90")
                       : own_text(C_RED "> нет списка " C_RESET "%s" C_RED " в рабочем файле!\nпредел количества "
                                        "списков в файле равен 90"),
              C_RED "> no list " C_RESET "%s" C_RED " in active file!\nmax amount of lists per file is 90",
              std::to_string(n));
  fine_notify(cfg,
              C_RED "> текущее кол-во списков " C_GREEN "%s" C_RED "\n" C_MAGENTA "просьба " C_RED
                    "выбрать число существующего списка",
              C_RED "> in active file lists amount is " C_GREEN "%s" C_RED "\n" C_MAGENTA "please, " C_RED
                    "choose any proper list",
              std::to_string(count));
}

void list_changed(const molk_config* cfg, int n, const ctq_lists& lists) {
  const ctq_list* list = lists.list(n);
  ctq_variable_line(cfg, C_MAGENTA "> %s (%d) - '" C_GREEN "%s" C_MAGENTA "' \n\n",
                    pick(cfg, "выбран список", "list changed to"), n,
                    list ? std::string_view(list->name) : std::string_view());
  ctq_variable_line(cfg, C_BLUE " - - - - - - - - - - - - - - - - - - - - - - - ");
}

}  // namespace

std::string record_line_from_typed(std::string_view line, molk_config* cfg) {
  std::string typed(line);
  cut_starting_ending_spaces(typed);
  std::string_view rest = typed;
  std::vector<std::string_view> units;
  while (!rest.empty() && is_digit(rest[0])) {
    if (rest == "0") {  // a lone zero after the units stands for no name
      rest = {};
      break;
    }
    if (rest.size() < 2 || !is_digit(rest[1])) {
      one_digit_refusal(cfg, rest);
      return {};
    }
    if (units.size() == static_cast<size_t>(kRecordMaxUnits)) {
      record_refusal(cfg, C_RED "\n   > слишком много ремов в метке; не более " C_BOLD_RED "%d" C_RED ".\n\n",
                     C_RED "\n   > too much units in timelet; no more than " C_BOLD_RED "%d" C_RED ".\n\n",
                     kRecordMaxUnits);
      return {};
    }
    size_t run = 0;
    while (run < rest.size() && is_digit(rest[run])) ++run;
    if (run > kRecordMaxUnitDigits) {
      record_refusal(cfg, C_RED "\n   > слишком длинное значение поля.\n\n", C_RED "\n   > too long field value.\n\n");
      return {};
    }
    units.push_back(rest.substr(0, run));
    rest.remove_prefix(run);
    // Units are told apart, and from the name, by blanks or the signs the rules screen names.
    while (!rest.empty() && is_separator(rest[0])) rest.remove_prefix(1);
  }
  if (units.empty()) {
    fine_notify(cfg, C_RED "> эта запись испортит список, отмена",
                C_RED "> no, that's too easy way to trash up the list");
    return {};
  }
  if (rest.size() > kRecordMaxName) {
    fine_notify(cfg, C_RED "> это имя слишком длинное", C_RED "> this name is too long");
    return {};
  }
  std::string name(rest);
  cut_starting_ending_spaces(name);
  if (name.empty()) name = pick(cfg, "(без-имени)", "(non-named)");
  std::string out = "\n- ";
  for (size_t i = 0; i < units.size(); ++i) {
    if (i) out += '.';
    out += units[i];
  }
  out += " : " + name + " ";
  // The text a load takes for the record: everything after its hyphen.
  chronomark mark{};
  if (!parse_one_date_from_list(std::string_view(out).substr(2), &mark, cfg)) {
    fine_notify(cfg, C_RED "> такая времка не облекается; запись не внесена",
                C_RED "> such a time-mark cannot be portrayed; the record is not added");
    return {};
  }
  return out;
}

void add_new_list_to_file_subcmd(std::string_view input, ctq_lists& lists, ctq_position_map& map, molk_config* cfg) {
  add_new_list(input, lists, map, cfg);
}

filling_end add_date_to_list_subcmd(std::string_view input, ctq_lists& lists, ctq_position_map& map, molk_config* cfg) {
  // The reserve copy holds the file as the loop found it, read and checked whole.
  if (!read_and_back_up(cfg, lists, map)) return filling_end::to_prompt;
  int count = lists.count();
  int current = number_from_digits(input);
  if (current == 0) current = 1;
  if (current > count) {
    no_such_list(cfg, current, count, true);
    return filling_end::to_prompt;
  }
  std::string line;
  while (true) {
    show_lists_subcmd(std::to_string(current), lists, cfg);
    show_lists_filler_command_line(cfg, current, count);
    const typed_line got = read_whole_typed_line(line, kCtqInputSize);
    if (got == typed_line::at_end) {
      // The end of input leaves the command; the main menu then ends the program.
      console_write(C_RESET "\n");
      return filling_end::leave_command;
    }
    console_write(C_RESET);
    if (got == typed_line::too_long) {
      long_line_notice(cfg, kCtqInputSize);
      continue;
    }
    cut_starting_ending_spaces(line);
    if (go_back(line)) return filling_end::to_prompt;
    if (in_x_match(4, line, "bb", "ии", "BB", "ИИ")) return filling_end::leave_command;
    if (in_x_match(4, line, "h", "р", "п", "g")) {
      show_lists_filler_help_msg(cfg);
    } else if (in_x_match(4, line, "alc", "фдс", "свс", "cdc") || in_x_match_len2(4, line, "lc", "дс", "сс", "cc")) {
      show_lists_subcmd(line, lists, cfg);
    } else if (in_x_match(4, line, "lh", "др", "зс", "pc")) {
      sh_list_headers_subcmd(lists, cfg);
    } else if (in_x_match_len2(4, line, "tl", "ед", "вс", "dc")) {
      const int n = number_from_digits(line);
      if (n >= 1 && n <= count) {
        current = n;
        list_changed(cfg, current, lists);
      } else {
        no_such_list(cfg, n, count, false);
      }
    } else if (in_x_match_len2(4, line, "nl:", "тд:", "нс:", "yc:")) {
      const int added = add_new_list(line, lists, map, cfg);
      load_all_lists_from_file(lists, map, cfg);
      count = lists.count();
      if (added) {
        current = added;
        list_changed(cfg, current, lists);
      }
      continue;  // the tables are loaded already
    } else {
      insert_record(line, current, lists, map, cfg);
    }
    load_all_lists_from_file(lists, map, cfg);
    count = lists.count();
  }
}

void delete_from_list_subcmd(std::string_view input, ctq_lists& lists, ctq_position_map& map, molk_config* cfg) {
  const size_t blank = input.find(' ');
  const std::string_view query = blank == npos ? std::string_view() : input.substr(blank + 1);
  const edit_turn turn(cfg, input);
  if (!turn.taken()) return;
  ctq_query_table table;
  // Every number refers to the list as it is now; a record named twice goes once.
  struct doomed {
    size_t entry;
    uint32_t list, record;
  };
  std::vector<doomed> order;
  read_bytes raw;
  bool backed_up = false;
  const edit_result r = edit_cartotheque(
      cfg, lists, map, input,
      [&](byte_buffer& text, edit_pieces& pieces) {
        table.clear();
        order.clear();
        parse_all_lexems(query, table, lists, cfg);
        bool missing = false;
        for (size_t e = 0; e < table.size(); ++e) {
          const uint32_t n = table[e].list;
          if (!lists.list(static_cast<int>(n))) {
            fine_notify(cfg, C_RED "> нет списка %d в рабочем файле", C_RED "> no list %d in active file", n);
            missing = true;
            continue;
          }
          for (uint32_t rec : table[e].records) {
            if (!lists.record(static_cast<int>(n), static_cast<int>(rec))) {
              fine_notify(cfg, C_RED "> в списке %d нет записи %d", C_RED "> list %d holds no record %d", n, rec);
              missing = true;
              continue;
            }
            const bool seen = std::any_of(order.begin(), order.end(),
                                          [&](const doomed& d) { return d.list == n && d.record == rec; });
            if (!seen) order.push_back({e, n, rec});
          }
        }
        if (missing) {
          fine_notify(cfg, C_RED "> ничего не удалено", C_RED "> nothing was deleted");
          return false;
        }
        if (order.empty()) {
          fine_notify(cfg, C_CYAN "> нечего удалять", C_CYAN "> nothing to delete");
          return false;
        }
        // Once: a text read again is one another program changed after the copy.
        const std::string_view bytes = raw.of(text);
        if (!backed_up && !backup_cartotheque(cfg, &bytes)) return false;
        backed_up = true;
        // A record goes with its whole line and the line break in front of it; the
        // text is written around the lines cut, nothing of it moved.
        const std::string_view whole = text.view();
        std::vector<std::pair<size_t, size_t>> cuts;
        for (const doomed& d : order) {
          const ctq_record_marks& m = map.lists[d.list - 1].records[d.record - 1];
          const size_t line_start = whole.rfind('\n', m.hyphen);
          cuts.push_back({whole[m.line_end] == '\n' ? line_start : line_start + 1, m.line_end});
        }
        std::sort(cuts.begin(), cuts.end());
        size_t kept = 0;
        for (const auto& [from, to] : cuts) {
          pieces.push_back(whole.substr(kept, from - kept));
          kept = to;
        }
        pieces.push_back(whole.substr(kept));
        return true;
      },
      false, &raw);
  if (!r.written) return;

  const screen_profile& p = active_profile(cfg);
  for (size_t e = 0; e < table.size(); ++e) {
    console_write("\n");
    for (const doomed& d : order) {
      if (d.entry != e) continue;
      smooth_print_by_width_2(
          nullptr, 0, p.command_indent, p.main_width, 0.0f,
          "\n" C_CYAN "> %s " C_BOLD_CYAN "%d " C_CYAN "%s" C_BOLD_YELLOW "%d " C_MAGENTA "«" C_RESET "%s" C_MAGENTA
          "»\n\n" C_BOLD_BLUE "  |" C_RED "%s" C_BOLD_BLUE "| " C_GREEN "--- %s\n\n",
          pick(cfg, "запись", "entry"), d.record, pick(cfg, "из списка н.", "from list No."), d.list,
          lists.list(static_cast<int>(d.list))->name,
          *lists.record(static_cast<int>(d.list), static_cast<int>(d.record)), pick(cfg, "удалена", "was deleted"));
    }
    console_write("\n\n");
  }
}
