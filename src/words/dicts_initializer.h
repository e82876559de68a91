// The initial dictionaries writer: its working state, the key commands that
// change it, taking records out of a set text and making chosen sets active.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_args.h"
#include "options/option_keys.h"
#include "words/word_sets.h"

struct molk_config;

inline constexpr int kDdiChosenMax = 24;
inline constexpr size_t kDdiSlotSize = 512;      // one record line, with its end
inline constexpr size_t kDdiTargetSize = 256;    // one target file name, with its end
inline constexpr size_t kDdiLineWidth = 254;     // bytes of one typed line; a longer line is dropped whole

// The tool's working record, one per run.
struct dicts_initializer_state {
  uint32_t amount = kDdsetGroupMax;
  uint16_t chosen[kDdiChosenMax] = {};  // set numbers in the order typed, ended by 0
  formatted choice_text;  // the sets chosen, as the tool shows them
  // Per language id and set index: the file the set is written to.
  std::vector<std::string> targets;
  int16_t show_new_words = 1;
  const def_dict_lang_record* table = molk_def_dict_by_lang;
  molk_config* cfg = nullptr;  // the configuration the tool speaks, lays out and switches
};

// Outcome of a key that changes the state.
enum ddi_result {
  kDdiDone = 0,
  kDdiRepetition,  // "repetitions not allowed"
  kDdiNoSuchSet,   // "no a set by number %s" with the digits in bad_number
  kDdiNoFit,       // "does not fit"
};

// Where set number n (1..7) lives: its language id and index; false when none.
bool ddset_place(const def_dict_lang_record* table, int n, int* lang, int* index);
// Number of sets of the languages that have them.
int ddset_count(const def_dict_lang_record* table);
// The set's default file name in the interface language.
const char* ddset_default_name(const ddset_record* set, int lang_ui);

// Fresh state: nothing chosen, every target the set's default file name.
void dicts_initializer_state_init(dicts_initializer_state* st, int lang_ui);
std::string& ddi_target(dicts_initializer_state* st, int lang, int index);
// Number of chosen sets.
int ddi_chosen_count(const dicts_initializer_state* st);

// "tk": chooses sets by the numbers in the text after the key.
ddi_result ddi_choose_sets(dicts_initializer_state* st, std::string_view rest, std::string* bad_number);
// "qtt": the digits of the input make the amount, at most 195.
void ddi_set_amount(dicts_initializer_state* st, std::string_view input);
// "nm": the text after the key holds a set number and a name; an empty name restores the default.
// A name that is not one plain file name by the rule the settings are read back with
// (kept_file_name_fits), or is too long, is refused (kDdiNoFit), the name going to
// *refused (when given).
ddi_result ddi_rename_target(dicts_initializer_state* st, std::string_view rest, int lang_ui,
                             std::string* refused = nullptr);
// "cmn": every set of a language goes to its alphabet's default dictionary.
void ddi_targets_shared(dicts_initializer_state* st, const molk_config* cfg, int lang_ui);
// "nch": every set goes to its own default file.
void ddi_targets_separate(dicts_initializer_state* st, int lang_ui);

// Makes the given sets (set numbers with the file names they were written to, in order)
// the active dictionaries: the first four become the writable, read-only and portrait ones.
int switch_all_active_dicts_to_chosen(molk_config* cfg, const dicts_initializer_state* st,
                                      const std::vector<std::pair<int, std::string>>& written);

// Copies into out up to max record lines of key pair d1.d2 found in text, in text order;
// "full-entry" takes whole lines, "only-word" the word between the quotes. The key
// letters are those of the alphabet's record under cfg. Returns the count.
int w_extractor__from_dictbuf_x_w_by_keys(const molk_config* cfg, uint32_t max, std::string_view text,
                                          int alphabet_number, char d1, char d2, std::vector<std::string>& out,
                                          std::string_view mode);
// Called each time written sets have become the active dictionaries.
using dicts_connected_hook = void (*)(molk_config* cfg);
// The tool: its screen and prompt loop on cfg, until the user goes back; a language
// changed at its prompt is followed by follow, and connected (when given) is called
// once written sets are the active dictionaries, so that start-up keeps them at once.
void molktool__dicts_initializer(molk_config* cfg, language_follower follow, dicts_connected_hook connected = nullptr);
// Draws the tool's screen.
void molktool__dicts_initializer__display_menu(const def_dict_lang_record* table, const dicts_initializer_state* st);
// Writes one set to the file at path: clean 1 a new stamped file, 0 merged into its words.
// Returns 1 when the set was written.
int dictionarist__write_dd(const std::string& path, const ddset_record* set, int lang, dicts_initializer_state* st,
                           int clean);
// A new stamped file holding the whole set text; returns 1 when written.
int dictionarist__def_dict__full_write(const std::string& path, std::string_view set_text, int lang,
                                       const molk_config* cfg);

// Shuffles n strings in place; returns n.
int w_extractor__mixate_words(std::vector<std::string>& words, int n);
