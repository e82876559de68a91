// Word workings display: the stream header and foot and the four words views,
// appended to the output buffer.
#pragma once

struct molk_config;
struct word_encyph;

// Appends the stream header (the alphabets banner only for a stream written to a file).
void decyph_words__word_encyph_starter(molk_config* cfg);
// Appends one worked word in the view of words_output_view_flag (1 to 4).
void decyph_words__word_encyphrage_constructor(molk_config* cfg, const word_encyph* w);
// Appends the stream foot.
void decyph_words__word_encyph_finaler(const molk_config* cfg);
