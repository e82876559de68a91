#include "portraits/cartotheque/ctq_file.h"

#include <algorithm>

#include "base/bilingual.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/files.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/shared_files.h"

namespace {

constexpr size_t npos = std::string_view::npos;

// The first header of either language from from on; each byte is looked at
// once, so that a file of one language costs no scan to its end per list.
size_t find_header(std::string_view text, size_t from) {
  for (size_t at = text.find('*', from); at != npos; at = text.find('*', at + 1)) {
    const std::string_view rest = text.substr(at);
    if (rest.starts_with(kCtqHeaderRu) || rest.starts_with(kCtqHeaderEn)) return at;
  }
  return npos;
}

// Which limit notices a walk prints: the loader's, the mapper's, both (the
// loader's first) or none.
enum class walk_kind { loading, mapping, loading_and_mapping, quiet };

bool loader_speaks(walk_kind kind) { return kind == walk_kind::loading || kind == walk_kind::loading_and_mapping; }
bool mapper_speaks(walk_kind kind) { return kind == walk_kind::mapping || kind == walk_kind::loading_and_mapping; }

void records_limit_notice(walk_kind kind, int list, const molk_config* cfg) {
  if (loader_speaks(kind))
    fine_notify(cfg, C_RED "> в списке '%d' достигнут лимит записей (300)\nзагрузка прервана на этой записи",
                C_RED "> in list '%d', dates limit (300) is reached\ndates loading stopped on that entry", list);
  if (!mapper_speaks(kind)) return;
  const screen_profile& p = active_profile(cfg);
  smooth_print_by_width_2(nullptr, 0, p.command_indent, p.main_width, 0.0f,
                          pick(cfg, C_RED "> в списке '%d' достигнут лимит записей (%d)\n  > разметка прервана на "
                                          "этой записи\n\n",
                               C_RED "> in list '%d' dates limit (%d) is reached\n  > dates mapping stopped on "
                                     "that entry\n\n"),
                          list, kCtqMaxRecords);
}

void lists_limit_notice(walk_kind kind, const molk_config* cfg) {
  if (loader_speaks(kind))
    fine_notify(cfg, C_RED "> в файле достигнут лимит на (90) списков\nзагрузка списков не завершена",
                C_RED "> lists limit (90) is reached in active file\nlists loading not finished");
  if (!mapper_speaks(kind)) return;
  const screen_profile& p = active_profile(cfg);
  smooth_print_by_width_2(nullptr, 0, p.command_indent, p.main_width, 0.0f,
                          pick(cfg, C_RED "> в файле достигнут лимит на (%d) списков\n  > разметка списков не "
                                          "завершена\n\n",
                               C_RED "> lists limit (%d) is reached in active file\n  > lists mapping not "
                                     "finished\n\n"),
                          kCtqMaxLists);
}

// The line at from, without its line break, not past end.
std::string_view line_at(std::string_view text, size_t from, size_t end) {
  const size_t line_end = std::min(text.find('\n', from), end);
  return text.substr(from, line_end - from);
}

// A record line: its first byte a hyphen that does not begin a border.
bool is_record_line(std::string_view line) { return !line.empty() && line[0] == '-' && !line.starts_with("--"); }

// True when the line at from, up to its line break or the end of text, is the
// first line of an end border however its blanks were edited: hyphens and
// blanks only, at least four hyphens. A record line is told by its first signs.
bool border_line_at(std::string_view text, size_t from) {
  size_t hyphens = 0;
  for (size_t p = from; p < text.size() && text[p] != '\n'; ++p) {
    if (text[p] == '-')
      ++hyphens;
    else if (text[p] != ' ' && text[p] != '\t')
      return false;
  }
  return hyphens >= 4;
}

// The first end border after from and before reach: the exact border
// anywhere, or a border line at a line start; npos when there is none.
size_t first_border(std::string_view text, size_t from, size_t reach) {
  const std::string_view within = text.substr(0, reach);
  const size_t exact = within.find(kCtqBorder, from);
  const size_t until = exact == npos ? reach : exact;
  for (size_t line = within.find('\n', from); line != npos && line + 1 < until; line = within.find('\n', line + 1))
    if (border_line_at(within, line + 1)) return line + 1;
  return exact;
}

// The one walk over the file text that both tables are filled by. A list is a
// header, its name in brackets, its header line's break, the separator line
// (skipped by its line end, whatever blanks an editor left on it; a record
// line in its place is kept) and the record region up to its end border. A
// list ends at the next header whatever its border looks like, also when its
// border is missing; a last header with neither border nor header after it is
// no list. A header whose name is not closed before its end, or whose region
// would start past it, is no list. The notices speak the language of cfg. The
// records of lists are views of text, which is lists->source.
void walk_lists(std::string_view text, ctq_lists* lists, ctq_position_map* map, walk_kind kind,
                const molk_config* cfg) {
  size_t cursor = 0;
  int found = 0;
  while (true) {
    const size_t header = find_header(text, cursor);
    if (header == npos) return;
    const size_t next = find_header(text, header + 1);
    // Every search of one list stops at the next header: the walk stays linear.
    const size_t reach = next == npos ? text.size() : next;
    const size_t border = first_border(text, header, reach);
    if (border == npos && next == npos) return;
    const size_t end = border == npos ? reach : border;  // the list ends at its border or at the next header
    cursor = end;
    const std::string_view head = text.substr(0, end);
    const size_t open = head.find('[', header);
    const size_t close = head.find(']', header);
    if (open == npos || close == npos || close < open) continue;
    const size_t line_break = head.find('\n', close);
    if (line_break == npos) continue;
    size_t region = line_break + 1;
    if (!is_record_line(line_at(text, region, text.size()))) {
      const size_t separator_end = text.find('\n', region);
      if (separator_end == npos) continue;
      region = separator_end + 1;
    }
    if (region > end) continue;
    const bool bordered = border != npos;
    if (found == kCtqMaxLists) {
      lists_limit_notice(kind, cfg);
      return;
    }
    ++found;

    ctq_list* list = nullptr;
    if (lists) {
      list = &lists->lists.emplace_back();
      list->name = std::string(cut_at_sign(text.substr(open + 1, close - open - 1), kCtqListNameSize));
    }
    ctq_list_marks* marks = nullptr;
    if (map) {
      marks = &map->lists.emplace_back();
      marks->header = static_cast<uint32_t>(header);
      marks->after_header = static_cast<uint32_t>(line_break + 1);
      marks->name_first = static_cast<uint32_t>(open + 1);
      marks->name_last = static_cast<uint32_t>(close - 1);
      if (bordered) {
        marks->border_end = static_cast<uint32_t>(std::min(text.find('\n', end), text.size()));
        marks->insertion = static_cast<uint32_t>(end - 1);
      } else {
        // No border: new records follow the last record, or the separator line.
        marks->border_end = static_cast<uint32_t>(end - 1);
        marks->insertion = static_cast<uint32_t>(region - 1);
      }
    }

    int records = 0;
    size_t from = region;
    const std::string_view records_text = text.substr(0, end);
    // A record line holds at least a hyphen and a line break: room for all at once.
    const size_t room = std::min<size_t>((end - region) / 2 + 1, kCtqMaxRecords);
    if (list) list->records.reserve(room);
    if (marks) marks->records.reserve(room);
    while (true) {
      const size_t hyphen = records_text.find('-', from);
      if (hyphen == npos) break;
      size_t line_end = records_text.find('\n', hyphen);
      if (line_end == npos) line_end = end;
      if (records == kCtqMaxRecords) {
        records_limit_notice(kind, found, cfg);
        return;
      }
      ++records;
      if (list) {
        std::string_view record = cut_at_sign(text.substr(hyphen + 1, line_end - hyphen - 1), kCtqRecordSize - 1);
        if (record.empty() || record.back() != ' ') {
          std::string& closed = lists->added.emplace_back(record);
          closed.push_back(' ');
          record = closed;
        }
        list->records.push_back(record);
      }
      if (marks) {
        marks->records.push_back({static_cast<uint32_t>(hyphen), static_cast<uint32_t>(line_end)});
        if (!bordered) marks->insertion = static_cast<uint32_t>(line_end < end ? line_end : end - 1);
      }
      from = line_end;
    }
  }
}

}  // namespace

bool ctq_text_is_whole(std::string_view text) {
  const size_t last_break = text.rfind('\n');
  const std::string_view tail = text.substr(last_break == npos ? 0 : last_break + 1);
  if (!tail.empty() && (kCtqHeaderRu.starts_with(tail) || kCtqHeaderEn.starts_with(tail))) return false;
  size_t last = npos;
  for (size_t at = find_header(text, 0); at != npos; at = find_header(text, at + 1)) last = at;
  if (last == npos) return true;
  const size_t border = first_border(text, last, text.size());
  const size_t first_end = border == npos ? npos : text.find('\n', border);
  if (first_end == npos) return false;
  // The second line is whole when a line break ends it, or when it is the border's own at the very end.
  const std::string_view second = kCtqBorder.substr(kCtqBorder.find('\n') + 1);
  return text.find('\n', first_end + 1) != npos || text.substr(first_end + 1) == second;
}

namespace {
// The memory of the last cartotheque text, kept from one table to the next: a text
// read again over it is neither filled first nor given fresh pages the kernel zeroes.
byte_buffer& kept_text_room() {
  static byte_buffer room;
  return room;
}
}  // namespace

ctq_lists::~ctq_lists() {
  source.clear();  // the memory is kept, not the text
  if (source.capacity() > kept_text_room().capacity()) kept_text_room().swap(source);
}

const ctq_list* ctq_lists::list(int n) const {
  if (n < 1 || n > count()) return nullptr;
  return &lists[static_cast<size_t>(n - 1)];
}

const std::string_view* ctq_lists::record(int n, int r) const {
  const ctq_list* l = list(n);
  if (!l || r < 1 || r > static_cast<int>(l->records.size())) return nullptr;
  return &l->records[static_cast<size_t>(r - 1)];
}

std::string cartotheque_path(const molk_config* cfg) {
  return join_path(cfg->exec_path, cfg->cartotheques_folder, cfg->filename_list);
}

bool upload_raw_file(const molk_config* cfg, byte_buffer& text, const std::string& path) {
  text.clear();
  if (platform_path_kind(path) == path_kind::missing) {
    fine_notify(cfg,
                C_RED "> выбранный файл списков не читается\n\n" C_YELLOW "пробую создать новый по адресу '" C_RESET
                      "%s" C_YELLOW "' . . . ",
                C_RED "> can't read the chosen lists file\n\n" C_YELLOW "trying create new one by path '" C_RESET
                      "%s" C_YELLOW "' . . . ",
                path);
    platform_append_handle h;
    if (platform_append_open(path, true, h)) {
      fine_notify(cfg,
                  "> невозможно создать новый файл списков по адресу '" C_RESET "%s" C_GREEN
                  "'\nскорее всего нет прав писать в ветку",
                  "> can't create new list file by path '" C_RESET "%s" C_GREEN
                  "'\ncheck your access-rights to the folder",
                  path);
      return false;
    }
    platform_append_close(h);
    fine_notify(cfg, C_GREEN "> создан новый файл списков\n'" C_RESET "%s" C_GREEN "'",
                C_GREEN "> new lists-file created\n'" C_RESET "%s" C_GREEN "'", path);
    return true;
  }
  // Something is there but cannot be read: it is left as it is, never replaced.
  if (!read_shared_text(cfg, path, text, kCtqFileMaxBytes + 1)) {
    text.clear();
    fine_notify(cfg, C_RED "> выбранный файл списков не читается", C_RED "> can't read the chosen lists file");
    not_usable_file_notice(cfg, path);
    return false;
  }
  if (text.size() > kCtqFileMaxBytes) {
    fine_notify(cfg, C_BOLD_RED "\n ошибка: буфер переполнен. файл слишком большой.",
                C_BOLD_RED "\n error: the file buffer is full. file is too large.");
    text.set_size(kCtqFileMaxBytes);
  }
  return true;
}

namespace {
// Empties the table and gives it text as its source (unless it is that already).
void start_lists(ctq_lists& lists, std::string_view text) {
  lists.lists.clear();
  lists.added.clear();
  if (text.data() == lists.source.data() && text.size() == lists.source.size()) return;
  // Made apart first: text may lie inside the old source.
  byte_buffer copy(text);
  lists.source.swap(copy);
}
}  // namespace

void upload_all_lists(ctq_lists& lists, std::string_view text, molk_config* cfg) {
  start_lists(lists, text);
  walk_lists(lists.source.view(), &lists, nullptr, walk_kind::loading, cfg);
}

void upload_all_lists_markers(ctq_position_map& map, std::string_view text, molk_config* cfg) {
  map.lists.clear();
  walk_lists(text, nullptr, &map, walk_kind::mapping, cfg);
}

void load_lists_from_text_quietly(ctq_lists& lists, ctq_position_map& map, std::string_view text) {
  start_lists(lists, text);
  map.lists.clear();
  walk_lists(lists.source.view(), &lists, &map, walk_kind::quiet, nullptr);
}

void load_all_lists_from_file(ctq_lists& lists, ctq_position_map& map, molk_config* cfg) {
  lists.lists.clear();
  lists.added.clear();
  map.lists.clear();
  // The file is read straight into the table's source, over the memory a load before
  // it read into.
  if (lists.source.capacity() < kept_text_room().capacity()) lists.source.swap(kept_text_room());
  upload_raw_file(cfg, lists.source, cartotheque_path(cfg));
  walk_lists(lists.source.view(), &lists, &map, walk_kind::loading_and_mapping, cfg);
}
