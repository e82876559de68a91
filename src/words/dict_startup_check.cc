// The stamp check of the writable dictionaries at start-up.
#include "base/bilingual.h"
#include "numerology/alphabet.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/files.h"
#include "base/messages.h"
#include "base/paths.h"
#include "base/platform.h"
#include "words/dict_files.h"
#include "words/loaded_dict.h"

namespace {
std::string_view name_of(const molk_config* cfg, int n) {
  const alphabet_record* a = alphabet_by_number(n);
  return a ? pick_view(cfg, a->name_ru, a->name_en) : std::string_view();
}

// True when the head of a dictionary file larger than the head and within the size
// limit shows the stamp of alphabet n: the whole file loaded would show it too, with
// no notice of the loader, so the rest need not be read.
bool head_shows_stamp(const molk_config* cfg, const std::string& path, int n) {
  std::string head;
  platform_file_identity file;
  if (!read_shared_text(cfg, path, head, kStampHeadBytes, &file)) return false;
  // A file within the head, or one the loader would cut, is checked whole as before.
  if (file.size <= static_cast<long long>(kStampHeadBytes) || file.size >= static_cast<long long>(kDictBufSize - 2))
    return false;
  // A head starting with a zero byte is an empty dictionary to the loader.
  if (head.empty() || head[0] == '\0') return false;
  return text_has_stamp_of(head, n);
}
}  // namespace

int init_check_one_dict(const char* file_name, int32_t* alphabet_no, molk_config* cfg) {
  std::string path = join_path(cfg->exec_path, cfg->dicts_folder, file_name);
  fine_servcz(cfg, C_BLUE "> проверка печати словаря:\n'" C_BOLD_MAGENTA "%s" C_BLUE "'\n",
              C_BLUE "> stamp check of dict:\n'" C_BOLD_MAGENTA "%s" C_BLUE "'\n", path);
  fine_servcz(cfg, C_BLUE "> печать для сверки: '" C_YELLOW "%s" C_BLUE "'\n", C_BLUE "> a stamp to check: '" C_YELLOW "%s" C_BLUE "'\n",
              name_of(cfg, *alphabet_no));
  if (!file_exist(path)) {
    // A dictionary that cannot be read is not missing: no initial words over it.
    if (platform_path_kind(path) != path_kind::missing) {
      not_usable_file_notice(cfg, path);
      fine_servcz(cfg, "\n", nullptr);
      return 0;
    }
    fine_servcz(cfg, C_BLUE "> печати нет, файл не найден\n\n", C_BLUE "> no stamp, file not found\n\n");
    return 1;
  }
  if (file_empty(path)) {
    fine_servcz(cfg, C_BLUE "> печати нет, файл пуст\n\n", C_BLUE "> no stamp, file is empty\n\n");
    return 1;
  }
  const alphabet_record* a = alphabet_by_number(*alphabet_no);
  auto named_found = [cfg] {
    fine_servcz(cfg, C_BLUE "> искомая печать найдена\n", C_BLUE "> named stamp is found\n");
    fine_servcz(cfg, "\n", nullptr);
    return 0;
  };
  // The stamp stands at the head: most dictionaries are settled without reading on.
  if (*alphabet_no != 0 && a && head_shows_stamp(cfg, path, *alphabet_no)) return named_found();
  // A dictionary over the size limit is read up to its last whole line (with the
  // loader's notice), so its stamp is still found and the dictionarist stays on.
  loaded_dict& slot = dict_slot(0);
  upload_a_dictionary(cfg, slot, path, kDictBufSize);
  if (*alphabet_no != 0 && a && dictionarist__find_one_header_in_dict(slot.text(), path, a, *alphabet_no, cfg))
    return named_found();
  int n = dictionarist__find_any_header_in_dict(slot.text(), path, cfg);
  if (n) {
    fine_servcz(cfg, C_RED "> искомая печать не найдена\n", C_RED "> named stamp is not found\n");
    fine_servcz(cfg, C_YELLOW "> найдена другая печать: " C_BLUE "'" C_GREEN "%s" C_BLUE "'\nалфавит установлен в соответствие\n",
                C_YELLOW "> another stamp is found: " C_BLUE "'" C_GREEN "%s" C_BLUE "'\nalphabet is set accordingly\n", name_of(cfg, n));
    *alphabet_no = n;
  } else {
    fine_servcz(cfg, C_RED "> файл: '" C_RESET "%s" C_RED "'\nне имеет верной печати словаря\n",
                C_RED "> file: '" C_RESET "%s" C_RED "'\ndoes not have proper dict stamp\n", path);
    cfg->dict_flag = 0;
  }
  fine_servcz(cfg, "\n", nullptr);
  return 0;
}
