// The speech fill: dictionary words for the signs of a time portrait that the
// cipher fill has filled. It runs as the last step of fill_time_portrait.
#pragma once

struct molk_config;
struct time_portrait;

// Writes the words of the portrait from the loaded portrait dictionaries; 1.
// Fields it writes (all of them word slots or word lists of the record):
//   inns[d].candidate_words and chosen_words (inn 0: the "(---/---)" marks);
//   root_words, first_words, second_words of every inn twine, and of the 45
//     twines when the planes hold '2';
//   vrem.part_names and vrem.krona_words when the planes hold '4';
//   vremen.row_words (already sized, one per row sign), subjective_krone_word,
//     objective_krone_word, random_name_word, random_krone_word and the two
//     shuffled lists potvor_vremeni__w_c / potvor_kroni_vremeni__w_c when the
//     planes hold '5' or '6';
//   trines[t].word_lists and trines[t].chosen[k].words when the planes hold '3'.
// Keys come from the signs the cipher fill left; a sign of kNoSign is no key.
int fill_speech_portrait(time_portrait* tp, molk_config* cfg);
