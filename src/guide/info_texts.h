// The documents of the information section, Russian and English, composed for
// the console with colour escapes.
#pragma once

#include "base/text_args.h"

// "71": first steps with the program.
extern const char text___pervye_shagi___RUS[];
extern const char text___pervye_shagi___ENG[];
// "72": questions and answers about the program.
extern const char text___voprosy_i_otvety___RUS[];
extern const char text___voprosy_i_otvety___ENG[];
// "73": the history of the versions.
extern const char text___istorija_versiy___RUS[];
extern const char text___istorija_versiy___ENG[];
// "74": the words the program uses and what they mean.
extern const char text___slovar_ponjatiy___RUS[];
extern const char text___slovar_ponjatiy___ENG[];

// The same texts as pairs, as the section table points at them.
extern const own_text info_text__pervye_shagi[2];
extern const own_text info_text__voprosy_i_otvety[2];
extern const own_text info_text__istorija_versiy[2];
extern const own_text info_text__slovar_ponjatiy[2];
