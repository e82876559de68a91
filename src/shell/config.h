// The one configuration and run-state record and its screen profiles.
#pragma once
#include <cstdint>

struct alphabet_record;

// How wide text is and how far each kind of screen is indented in one screen mode.
struct screen_profile {
  char decor_indent[52];
  char menu_indent[50];
  char menu_rows_indent[50];
  char menu_prompt_indent[50];
  char info_prompt_indent[50];
  char options_indent[50];
  char options_prompt_indent[50];
  int32_t main_width;
  char header_indent[50];
  char command_indent[50];
  char notice_indent[50];
  char guide_indent[50];
  char portrait_indent[52];
  int32_t portrait_width;
  char frame_top[256];
  char frame_bottom[256];
  int32_t notify_width;
  char algo_indent[52];
};

// The configuration and run-state record (grows with the configuration issue).
struct molk_config {
  char exec_path[768];
  char exec_name[256];
  screen_profile screen_profiles[5];
  char menu_input[256];
  const alphabet_record* alphabet_table[55];
  int32_t alphabet_for_dict_1;
  int32_t alphabet_for_dict_2;
  int32_t menu_lang_flag;
  int32_t screen_mode;
};

extern molk_config molk_c0;

// Interface language: 0 Russian, 1 English.
int yaz();
// Screen mode: 1 narrow panel, 2 classic page, 3 extended screen.
int scm();
// The profile of the active screen mode.
const screen_profile& active_profile();
// Writes the values of modes 1 to 3 into the profiles.
void init_molk_screen_sizing_to_default(molk_config* cfg);
