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

namespace {

constexpr size_t npos = std::string_view::npos;

size_t find_header(std::string_view text, size_t from) {
  return std::min(text.find(kCtqHeaderRu, from), text.find(kCtqHeaderEn, from));
}

// Which limit notices a walk prints: the loader's, the mapper's or none.
enum class walk_kind { loading, mapping, quiet };

void records_limit_notice(walk_kind kind, int list, const molk_config* cfg) {
  if (kind == walk_kind::quiet) return;
  if (kind == walk_kind::loading) {
    fine_notify(C_RED "> в списке '%d' достигнут лимит записей (300)\nзагрузка прервана на этой записи",
                C_RED "> in list '%d', dates limit (300) is reached\ndates loading stopped on that entry", list);
    return;
  }
  const screen_profile& p = active_profile(cfg);
  smooth_print_by_width_2(nullptr, 0, p.command_indent, p.main_width, 0.0f,
                          pick(cfg, C_RED "> в списке '%d' достигнут лимит записей (%d)\n  > разметка прервана на "
                                          "этой записи\n\n",
                               C_RED "> in list '%d' dates limit (%d) is reached\n  > dates mapping stopped on "
                                     "that entry\n\n"),
                          list, kCtqMaxRecords);
}

void lists_limit_notice(walk_kind kind, const molk_config* cfg) {
  if (kind == walk_kind::quiet) return;
  if (kind == walk_kind::loading) {
    fine_notify(C_RED "> в файле достигнут лимит на (90) списков\nзагрузка списков не завершена",
                C_RED "> lists limit (90) is reached in active file\nlists loading not finished");
    return;
  }
  const screen_profile& p = active_profile(cfg);
  smooth_print_by_width_2(nullptr, 0, p.command_indent, p.main_width, 0.0f,
                          pick(cfg, C_RED "> в файле достигнут лимит на (%d) списков\n  > разметка списков не "
                                          "завершена\n\n",
                               C_RED "> lists limit (%d) is reached in active file\n  > lists mapping not "
                                     "finished\n\n"),
                          kCtqMaxLists);
}

// The one walk over the file text that both tables are filled by. A list is a
// header, its name in brackets, its header line's break, the separator line and
// the record region up to the first end border after the header. A header with
// no border after it, or whose region would start past its border, is no list;
// nothing past a border belongs to its list. The notices speak the language of cfg.
void walk_lists(std::string_view text, ctq_lists* lists, ctq_position_map* map, walk_kind kind,
                const molk_config* cfg) {
  size_t cursor = 0;
  int found = 0;
  while (true) {
    const size_t header = find_header(text, cursor);
    if (header == npos) return;
    const size_t border = text.find(kCtqBorder, header);
    if (border == npos) return;  // no later header can have a border either
    cursor = border;
    const size_t open = text.find('[', header);
    const size_t close = text.find(']', header);
    if (open == npos || close == npos || close < open || close > border) continue;
    const size_t line_break = text.find('\n', close);
    if (line_break == npos || line_break + kCtqRegionSkip > border) continue;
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
      marks->border_end = static_cast<uint32_t>(border + kCtqBorder.find('\n'));
      marks->after_header = static_cast<uint32_t>(line_break + 1);
      marks->insertion = static_cast<uint32_t>(border - 1);
      marks->name_first = static_cast<uint32_t>(open + 1);
      marks->name_last = static_cast<uint32_t>(close - 1);
    }

    int records = 0;
    size_t from = line_break + kCtqRegionSkip;
    while (true) {
      const size_t hyphen = text.find('-', from);
      if (hyphen == npos || hyphen >= border) break;
      size_t line_end = text.find('\n', hyphen);
      if (line_end == npos || line_end > border) line_end = border;
      if (records == kCtqMaxRecords) {
        records_limit_notice(kind, found, cfg);
        return;
      }
      ++records;
      if (list) {
        std::string record(cut_at_sign(text.substr(hyphen + 1, line_end - hyphen - 1), kCtqRecordSize - 1));
        if (record.empty() || record.back() != ' ') record.push_back(' ');
        list->records.push_back(std::move(record));
      }
      if (marks) marks->records.push_back({static_cast<uint32_t>(hyphen), static_cast<uint32_t>(line_end)});
      from = line_end;
    }
  }
}

}  // namespace

const ctq_list* ctq_lists::list(int n) const {
  if (n < 1 || n > count()) return nullptr;
  return &lists[static_cast<size_t>(n - 1)];
}

const std::string* ctq_lists::record(int n, int r) const {
  const ctq_list* l = list(n);
  if (!l || r < 1 || r > static_cast<int>(l->records.size())) return nullptr;
  return &l->records[static_cast<size_t>(r - 1)];
}

std::string cartotheque_path(const molk_config* cfg) {
  return join_path(cfg->exec_path, cfg->cartotheques_folder, cfg->filename_list);
}

bool upload_raw_file(std::string& text, const std::string& path) {
  text.clear();
  if (platform_path_kind(path) == path_kind::missing) {
    fine_notify(C_RED "> выбранный файл списков не читается\n\n" C_YELLOW "пробую создать новый по адресу '" C_RESET
                      "%s" C_YELLOW "' . . . ",
                C_RED "> can't read the chosen lists file\n\n" C_YELLOW "trying create new one by path '" C_RESET
                      "%s" C_YELLOW "' . . . ",
                path);
    platform_append_handle h;
    if (platform_append_open(path, true, h) != 0) {
      fine_notify("> невозможно создать новый файл списков по адресу '" C_RESET "%s" C_GREEN
                  "'\nскорее всего нет прав писать в ветку",
                  "> can't create new list file by path '" C_RESET "%s" C_GREEN
                  "'\ncheck your access-rights to the folder",
                  path);
      return false;
    }
    platform_append_close(h);
    fine_notify(C_GREEN "> создан новый файл списков\n'" C_RESET "%s" C_GREEN "'",
                C_GREEN "> new lists-file created\n'" C_RESET "%s" C_GREEN "'", path);
    return true;
  }
  // Something is there but cannot be read: it is left as it is, never replaced.
  if (!platform_read_text_file(path, text, kCtqFileReadBytes)) {
    text.clear();
    fine_notify(C_RED "> выбранный файл списков не читается", C_RED "> can't read the chosen lists file");
    not_usable_file_notice(path);
    return false;
  }
  if (text.size() > kCtqFileMaxBytes) {
    fine_notify(C_BOLD_RED "\n ошибка: буфер переполнен. файл слишком большой.",
                C_BOLD_RED "\n error: the file buffer is full. file is too large.");
    text.resize(kCtqFileMaxBytes);
  }
  return true;
}

void upload_all_lists(ctq_lists& lists, std::string_view text, molk_config* cfg) {
  lists.lists.clear();
  walk_lists(text, &lists, nullptr, walk_kind::loading, cfg);
}

void upload_all_lists_markers(ctq_position_map& map, std::string_view text, molk_config* cfg) {
  map.lists.clear();
  walk_lists(text, nullptr, &map, walk_kind::mapping, cfg);
}

void load_lists_from_text_quietly(ctq_lists& lists, ctq_position_map& map, std::string_view text) {
  lists.lists.clear();
  map.lists.clear();
  walk_lists(text, &lists, &map, walk_kind::quiet, nullptr);
}

void load_all_lists_from_file(ctq_lists& lists, ctq_position_map& map, molk_config* cfg) {
  lists.lists.clear();
  map.lists.clear();
  std::string text;
  upload_raw_file(text, cartotheque_path(cfg));
  upload_all_lists(lists, text, cfg);
  upload_all_lists_markers(map, text, cfg);
}
