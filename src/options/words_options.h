// Options of words deciphering (command '44'): the words view, the words
// source, capital letters, and the screens of its three on/off switches.
#pragma once
#include <cstddef>

struct molk_config;

// Bytes read of each setter's answer; the rest of the line is dropped.
inline constexpr size_t kWordsViewAnswerWidth = 30;
inline constexpr size_t kWordsSourceAnswerWidth = 1024;  // a choice or a file name
inline constexpr size_t kCapitalsAnswerWidth = 8;

void opt__words_decyphering_view(molk_config* cfg);
void opt__words_decyphering_source(molk_config* cfg);
void opt__words_capital_letters_managing(molk_config* cfg);

void display_opt__words_output_view_name(molk_config* cfg);
void display_opt__words_input_source(molk_config* cfg);
void display_opt__words_capital_letters_managing(molk_config* cfg);
void display_opt__switch_dictionarist(molk_config* cfg);
void display_opt__switch_w_filter__no_1_ltrs(molk_config* cfg);
void display_opt__switch_w_filter__no_2_ltrs(molk_config* cfg);
