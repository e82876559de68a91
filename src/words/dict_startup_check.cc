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
  // Slot 0 holds a text only while its stamp is looked for.
  loaded_dict& slot = dict_slot(0);
  auto named_found = [cfg, &slot] {
    slot.replace(std::string());
    fine_servcz(cfg, C_BLUE "> искомая печать найдена\n", C_BLUE "> named stamp is found\n");
    fine_servcz(cfg, "\n", nullptr);
    return 0;
  };
  // The stamp stands at the head: most dictionaries are settled without reading on.
  std::string head;
  platform_file_identity file;
  const bool head_read = read_shared_text(cfg, path, head, kStampHeadBytes, &file);
  const bool too_large = head_read && file.size >= static_cast<long long>(kDictBufSize);
  // A dictionary over the size limit is refused by its size, with the notice of the
  // start-up load, and read no further than its head: its stamp is looked for there,
  // so that a stamped one keeps the dictionarist on.
  if (too_large) {
    std::string none;
    load_file_to_buf(cfg, path, none, static_cast<long long>(kDictBufSize));
  }
  // A head that starts with a zero byte is an empty dictionary to the loader.
  const bool head_counts = head_read && !head.empty() && head[0] != '\0' &&
                           (too_large || file.size > static_cast<long long>(kStampHeadBytes));
  if (*alphabet_no != 0 && a && head_counts && text_has_stamp_of(head, *alphabet_no)) return named_found();
  // Any other is read whole (a file the loader cuts, with its notice) and checked as before.
  if (!too_large) upload_a_dictionary(cfg, slot, path, kDictBufSize);
  const std::string_view text = too_large ? std::string_view(head) : slot.text();
  if (*alphabet_no != 0 && a && dictionarist__find_one_header_in_dict(text, path, a, *alphabet_no, cfg))
    return named_found();
  const int n = dictionarist__find_any_header_in_dict(text, path, cfg);
  slot.replace(std::string());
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
