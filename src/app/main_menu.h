// The main menu screen: the tables of its rows and the screen itself.
#pragma once
#include <array>
#include <cstdint>

#include "base/config.h"

// One row of the main menu.
struct menu_entry {
  char latin[8];
  char cyrillic[8];
  char digit[8];
  int16_t file_flag;  // 1 when the command can write its result to a file
  char title_ru[100];
  char title_en[200];
};

inline constexpr int kMenuRows = 8;
extern const std::array<menu_entry, kMenuRows> molk_menu;
// The rows of '45', '66' and '77', shown beside the rows of their kin.
inline constexpr int kMenuMoreRows = 3;
extern const std::array<menu_entry, kMenuMoreRows> molk_menu_more;

// Prints the main menu screen in the interface language and screen mode.
void display_menu(molk_config* cfg);
