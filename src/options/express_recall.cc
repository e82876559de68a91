#include "options/express_recall.h"

#include <string>
#include <vector>

#include "base/bilingual.h"
#include "base/buffers.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/files.h"
#include "base/keywords.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/paths.h"
#include "base/prompts.h"
#include "base/strnum.h"

namespace {
// The buffer a recall reads a dump into; a dictionary is read into one of kDictBufSize.
constexpr long long kRecallBufSize = 8'000'000;
// The time-marks dump is read whole below this size; a larger one is refused.
constexpr long long kDumpLimit = kRecallBufSize - 1;

// Loads a recall source; false (with the notices) when it gives nothing.
bool load_source(const molk_config* cfg, const std::string& path, std::string& text, long long limit) {
  long long r = load_file_to_buf(cfg, path, text, limit);
  if (r == 0) {
    fine_notify(cfg, C_RED "> отмена\n", C_RED "> canceled\n");
    return false;
  }
  if (r < 0) {
    fine_notify(cfg, C_RED "> файл '%s' не читается, отмена\n", C_RED "> file '%s' can't be read, canceled\n",
                path);
    return false;
  }
  return true;
}

// A dump line "- time-mark : name\n" as "time mark name" for the date parser.
// The mark holds no blank, so the first " : " is the separator; a colon in the
// name is no separator and becomes a blank as a hyphen does.
std::string clean_dump_line(std::string line) {
  const size_t separator = line.find(" : ");
  if (separator != std::string::npos) line.erase(separator, 2);
  for (char& c : line)
    if (c == '-' || c == ':' || c == '\n') c = ' ';
  if (!line.empty()) line.pop_back();
  size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : line.substr(first);
}
}  // namespace

int opt__express_check_dates_dump_tail(molk_config* cfg) {
  std::string path = join_path(cfg->exec_path, cfg->logs_folder, cfg->timelets_dump_name);
  std::string text;
  if (!load_source(cfg, path, text, kDumpLimit)) return 0;
  std::vector<std::string> entries;
  const long long len = static_cast<long long>(text.size());
  long long end = len;
  long long pos = len - 2;
  while (static_cast<int>(entries.size()) < kRecallEntries) {
    while (pos > 0 && text[static_cast<size_t>(pos)] != '\n') --pos;
    if (pos < 0) pos = 0;
    long long last = end < len ? end : len - 1;
    std::string line = last >= pos ? text.substr(static_cast<size_t>(pos), static_cast<size_t>(last - pos + 1)) : "";
    std::string entry = clean_dump_line(line);
    bool seen = false;
    for (const std::string& e : entries) seen = seen || e == entry;
    if (!seen && !entry.empty()) entries.push_back(entry.substr(0, 1023));
    if (pos == 0) break;
    end = pos;
    --pos;
  }
  if (entries.empty()) {
    fine_notify(cfg, C_RED "> отмена\n", C_RED "> canceled\n");
    return 0;
  }
  const own_text ind = active_profile(cfg).options_indent;
  formatted list = molk_strf(C_GREEN "%s-- - - - - - - - - - - - - - - - - --------- -\n", ind);
  for (size_t i = 0; i < entries.size(); ++i)
    list += molk_strf(i % 2 == 0 ? own_text(C_BOLD_GREEN "%s %2d. " C_GREEN "-" C_GREEN " %s\n" C_RESET)
                                 : own_text(C_BOLD_BLUE "%s %2d. " C_BLUE "-" C_BLUE " %s\n" C_RESET),
                      ind, static_cast<int>(i + 1), entries[i]);
  list += molk_strf(C_CYAN "%s-- - - - - - - - - - - - - - - - - --------- -\n", ind);
  list += molk_strf(C_GREEN "%s  %s : " C_YELLOW, ind, pick(cfg, "..мм?", "..mm?"));
  console_write(list);
  std::string answer;
  if (!read_option_answer(cfg, kRecallAnswerWidth, answer)) return 0;
  // A number past the entries, however long, is no entry: it never wraps into one.
  int64_t n = capped_digits_value(answer, INT32_MAX);
  if (n < 1 || n > kRecallEntries) {
    console_write(molk_strf(C_RED "%s                  (O_o.. \n\n" C_YELLOW, ind));
    return 0;
  }
  if (n > static_cast<int64_t>(entries.size())) n = static_cast<int64_t>(entries.size());
  set_field(cfg->express_date_input, entries[static_cast<size_t>(n - 1)]);
  return 1;
}

int opt__express_check_words_FILE_tail(std::string_view folder, std::string_view file, molk_config* cfg) {
  bool dictionary = folder == cfg->dicts_folder;
  // A words tail is read as the dictionary loader reads: at most 2 bytes less than its buffer.
  const long long limit = (dictionary ? static_cast<long long>(kDictBufSize) : kRecallBufSize) - 2;
  std::string path = join_path(cfg->exec_path, folder, file);
  std::string text;
  if (!load_source(cfg, path, text, limit)) return 0;
  // A last record without its line end is whole: it is read as if it had one.
  if (dictionary && text.back() != '\n') text.push_back('\n');
  long long pos = static_cast<long long>(text.size()) - 2;
  int counter = 0;
  while (counter < kRecallWords && pos > 0) {
    --pos;
    char c = text[static_cast<size_t>(pos)];
    if (dictionary) {
      size_t next = static_cast<size_t>(pos) + 1;
      if (c == '\'' && (next >= text.size() || text[next] == '\n')) ++counter;
    } else if (c == ' ' || c == '\n') {
      ++counter;
    }
  }
  if (pos < 0) pos = 0;
  while (static_cast<size_t>(pos) < text.size() && (text[static_cast<size_t>(pos)] == '\n' || text[static_cast<size_t>(pos)] == ' '))
    ++pos;
  std::string tail = text.substr(static_cast<size_t>(pos));
  // The tail field holds 2,047 bytes: cut a longer tail at a word boundary.
  constexpr size_t kRoom = sizeof(cfg->express_words_input) - 1;
  if (tail.size() > kRoom) {
    size_t cut = tail.size() - kRoom;
    size_t blank = tail.find_first_of(" \n", cut);
    tail = blank == std::string::npos ? std::string() : tail.substr(blank + 1);
  }
  set_field(cfg->express_words_input, tail);
  return 1;
}
