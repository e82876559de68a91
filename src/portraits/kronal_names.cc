#include "portraits/kronal_names.h"

#include <cstdio>

#include "base/colors.h"
#include "base/config.h"
#include "base/embedded.h"
#include "base/files.h"
#include "base/messages.h"
#include "base/paths.h"

namespace {

constexpr size_t kMarkerBytes = 8;  // "[NN]---'"

bool continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The name cut to its slot without splitting a sign.
std::string_view fit_name(std::string_view name) {
  if (name.size() <= kKronalNameBytes) return name;
  size_t cut = kKronalNameBytes;
  while (cut > 0 && continuation_byte(name[cut])) --cut;
  return name.substr(0, cut);
}

// The loader's notice for a file that cannot be opened or read.
void no_file_notice(const molk_config* cfg, std::string_view path) {
  fine_notify(
      cfg, C_RED "> сбой подгрузки словаря: нет файла или нет прав на чтение.\nимя словаря '" C_YELLOW "%s" C_RED "'",
      C_RED "> dict upload error: no file or no rights to read it.\ndictionary name '" C_YELLOW "%s" C_RED "'", path);
}

}  // namespace

bool load_kronal_names_file(const molk_config* cfg, const std::string& path, std::string& text) {
  text.clear();
  std::string raw;
  // Only as far as the limit is read, and one byte more to tell a larger file: a huge
  // file costs no more.
  if (!read_shared_text(cfg, path, raw, kKronalNamesFileLimit + 1)) {
    no_file_notice(cfg, path);
    return false;
  }
  // The text ends at its first NUL, as a text buffer read it.
  if (size_t nul = raw.find('\0'); nul != std::string::npos) raw.resize(nul);
  if (raw.empty()) {
    fine_notify(cfg, C_BOLD_MAGENTA ">" C_MAGENTA " словарь пуст.",
                C_BOLD_MAGENTA ">" C_MAGENTA " the dictionary is empty.", "");
    return false;
  }
  if (raw.size() > kKronalNamesFileLimit) {
    raw.resize(kKronalNamesFileLimit);
    const size_t last_line_end = raw.rfind('\n');
    raw.resize(last_line_end == std::string::npos ? 0 : last_line_end + 1);
    fine_notify(cfg,
                C_RED "> внимание: " C_RESET
                      "файл с именами кроны слишком большой и прочитан не полностью, "
                      "только по конец строки в первых %d байтах. \n'" C_YELLOW "%s" C_RED "'",
                C_RED "> attention: " C_RESET
                      "the file with kronal names is too large and was not fully loaded, "
                      "only up to a line end within its first %d bytes. \n'" C_YELLOW "%s" C_RED "'",
                static_cast<int>(kKronalNamesFileLimit), path);
  }
  text.swap(raw);
  return true;
}

int parse_kronal_names_text(std::string_view text, kronal_names& names) {
  size_t from = 0;
  for (int n = 1; n <= kKronalNodes; ++n) {
    char marker[kMarkerBytes + 1];
    std::snprintf(marker, sizeof marker, "[%d%d]---'", n / 10, n % 10);
    const size_t at = text.find(std::string_view(marker, kMarkerBytes), from);
    if (at == std::string_view::npos) return 0;
    const size_t start = at + kMarkerBytes;
    // A name that never closes counts as a missing marker: nothing past it is read.
    const size_t end = text.find('\'', start);
    if (end == std::string_view::npos) return 0;
    names.slot[n] = fit_name(text.substr(start, end - start));
    from = end;
  }
  return 1;
}

int parse_kronal_names(std::string_view mode, kronal_names& names, const molk_config& cfg) {
  names = kronal_names{};
  std::string text;
  if (mode == "from-file") {
    const std::string_view file(cfg.filename_kronal_names);
    // A hand-edited name that leads out of the setups folder is no file to read.
    if (is_plain_file_name(file))
      load_kronal_names_file(&cfg, join_path(cfg.exec_path, cfg.setups_folder, file), text);
    else
      no_file_notice(&cfg, file);
  } else if (mode == "from-constant") {
    text = embedded_file("molk_kronal_names_sample");
  }
  if (parse_kronal_names_text(text, names) == 1) return 1;
  fine_notify(&cfg, C_RED "> в файле с именами кроны не найдено ни одной управляющей цепи знаков",
              C_RED "> file with kronal names does not contain control chains");
  return 0;
}

int kronal_node_number(int layer, int position) {
  int before = 0;
  for (int l = 0; l < layer; ++l) before += 8 - l;
  return 1 + position + before;
}
