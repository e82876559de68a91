// Options of words deciphering (command '44'): the words view, the words
// source, capital letters, and the screens of its three on/off switches.
#pragma once

struct molk_config;

void opt__words_decyphering_view(molk_config* cfg);
void opt__words_decyphering_source(molk_config* cfg);
void opt__words_capital_letters_managing(molk_config* cfg);

void display_opt__words_output_view_name(molk_config* cfg);
void display_opt__words_input_source(molk_config* cfg);
void display_opt__words_capital_letters_managing(molk_config* cfg);
void display_opt__switch_dictionarist(molk_config* cfg);
void display_opt__switch_w_filter__no_1_ltrs(molk_config* cfg);
void display_opt__switch_w_filter__no_2_ltrs(molk_config* cfg);
