/*
 * Runs the menu of information section 7, held in mk_nf[6]. Each pass draws the menu, prompts,
 * reads one line, and then goes back, prints the chosen entry through
 * molk_info__fine_print_molk_text_to, or reports wrong input. A '+' cuts the line at that point
 * and makes global_buf the print target; without it the target is null. The loop ends when the
 * line is "0", which a back request sets, or when input runs out.
 */
#include "guide/info_menu.h"

#include <string>
#include <string_view>

#include "base/bilingual.h"
#include "guide/info_sections.h"
#include "base/buffers.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/frames.h"
#include "guide/info_print.h"
#include "base/keywords.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/prompts.h"

namespace {

constexpr int kMenuSection = 7;
constexpr float kMenuDelay = 0.02f;

const screen_profile& profile_of(const molk_config* cfg) {
  // Modes outside 1 to 3 fall back to profile 1, so screen_profiles is read only at index 1, 2 or
  // 3.
  int m = cfg->screen_mode >= 1 && cfg->screen_mode <= 3 ? cfg->screen_mode : 1;
  return cfg->screen_profiles[m];
}

// The menu screen exists in one form for both languages; only the titles change.
void print_info_7_menu(molk_config* cfg) {
  const screen_profile& p = profile_of(cfg);
  const own_text indent = p.info_prompt_indent;
  const int width = p.main_width;
  const info_section& sec = mk_nf[kMenuSection - 1];
  const int lang = yaz(cfg);
  smooth_print_by_width_2(nullptr, 0, indent, width, kMenuDelay,
                          C_BLUE "\n . — — — — — — — — — — — — — — — — — — — — .\n\n");
  // At most the first four entries are listed, numbered from 1.
  for (int n = 1; n <= 4 && n <= sec.count; ++n) {
    smooth_print_by_width_2(nullptr, 0, indent, width, kMenuDelay,
                            C_GREEN "                       %d" C_YELLOW "- " C_BLUE "%s\n\n", n,
                            sec.entries[n - 1].title[lang]);
  }
  // 'back ' has a trailing space so it takes as many signs as 'назад' and the box closes in the
  // same column.
  smooth_print_by_width_2(nullptr, 0, indent, width, kMenuDelay,
                          C_BLUE "                      .- - - - - - - .\n"
                                 "                      :  '" C_YELLOW "%s" C_BLUE "' %s   :\n"
                                 " ' — — — — — — — — — —'- - - - - - - '\n\n" C_RESET,
                          pick(lang, "и", "b"), pick(lang, "назад", "back "));
}

}  // namespace

void display_info_7_submenu(molk_config* cfg) {
  const info_section& sec = mk_nf[kMenuSection - 1];
  std::string input;
  do {
    print_info_7_menu(cfg);
    molk_prompt_typed(cfg, "molk-info");
    input.clear();
    if (!simple_input_handler(kInfoMenuInputMax, input, cfg)) {
      // End of input leaves the section as a back request does.
      console_write("\n\n" C_RESET);
      return;
    }
    out_buf* text_print_target = nullptr;
    if (size_t plus = input.find('+'); plus != std::string::npos) {
      input.resize(plus);
      text_print_target = &global_buf;
    }
    if (go_back(input)) {
      // continue in a do-while jumps to the condition, so setting the line to "0" ends the loop
      // after the back message and the pause.
      input.assign(1, '0');
      console_write("\n\n" C_RESET);
      molk_sleep(50000);
      continue;
    }
    const int lang = yaz(cfg);
    const info_entry* found = nullptr;
    for (int n = 1; n <= sec.count && n <= kInfoEntriesMax; ++n) {
      const info_entry& e = sec.entries[n - 1];
      // The key's first sign is skipped: key "72" is chosen by typing "2", while typing "72"
      // matches nothing; entries with an empty key are never chosen.
      if (e.key[0] != '\0' && std::string_view(e.key + 1) == input) {
        found = &e;
        break;
      }
    }
    if (found) {
      // A null text table prints as an empty text; date_note index 3 serves English and index 2
      // every other language.
      const own_text text = found->text ? found->text[lang] : own_text();
      molk_info__fine_print_molk_text_to(text_print_target, found->key, found->title[lang],
                                         date_note[lang == 1 ? 3 : 2], found->dates[lang][0], found->dates[lang][1],
                                         found->dates[lang][2], text, cfg);
    } else {
      // A typed "0" that is no entry's key gets this message and then still ends the loop.
      console_write("\n\n");
      fine_wrong_input_msg(cfg);
    }
  } while (input != "0");
}
