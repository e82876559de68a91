// Plane 5: the time-name symbolisation, note, names clouds and symbol-name chains.
// Every side composes into a string of its own and appends it to the output
// buffer once: the buffer takes it whole or marks its overflow.
#pragma once

#include <string>
#include <string_view>

#include "portraits/portrait_record.h"
#include "portraits/side_table.h"



// The six sides, as the side table calls them.
void prtrt_constr___vremen__complete_symbolisation(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void prtrt_constr___vremen__note(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void side__vremen_words_blob_name(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void side__vremen_words_blob_krone(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void prtrt_constr___vremen__instantive_symbol_name_chains__horizontal(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void prtrt_constr___vremen__instantive_symbol_name_chains__vertical(const time_portrait& tp, const molk_config& cfg, out_buf& out);

// Limits of the plane.
inline constexpr int kTnmCapBlankRun = 46;      // longest blank run of the cap and the figure's pyramids
inline constexpr int kTnmWordsBlankRun = 77;    // longest blank run of the figure's words
inline constexpr int kTnmPartRuleRun = 18;      // longest underline of one time-mark part
inline constexpr int kTnmNameRuleRun = 50;      // longest underline of the time-name
inline constexpr int kTnmChainBlankRun = 23;    // longest pad after a word of the vertical chains
inline constexpr size_t kTnmCloudWords = 300;   // words a names cloud shows at most

// How a plane-5 side is laid out: narrow (screen mode 1) or wide, its language and the zi sign.
struct tnm_layout {
  bool narrow = true;
  int lang = 0;      // 0 Russian, 1 English
  bool zi = false;   // digit 0 drawn as the zi sign
  int notify_width = 51;
};
tnm_layout tnm_layout_of(const molk_config& cfg);

// n blanks (or hyphens) out of a run of run_len: a negative n gives the whole run,
// as a "%.*s" with a negative precision does; never more than the run.
own_text tnm_blanks(int n, int run_len);
own_text tnm_hyphens(int n, int run_len);

// The plane-5 header, the same as the inns' high border: the title centred
// over an em-dash rule, a framed top rule, then breaks newlines.
void constr___vremen__header(formatted& dst, composed title, int breaks, const tnm_layout& l);
// The plane-5 footer, the same as the inns' low border: the framed bottom rule,
// then breaks newlines.
void constr___vremen__footer(formatted& dst, int breaks, const tnm_layout& l);

// Parts of the symbolisation view.
void print_constr___vremen__risunok(formatted& dst, const tnm_layout& l);
void prtrt_constr___vremen__shapka(formatted& dst, const time_portrait& tp, const tnm_layout& l);
void prtrt_constr___vremen__telo(formatted& dst, const time_portrait& tp, const tnm_layout& l);
// The tritrix figure: the krone sum's pyramid beside the pyramid of the row-sign
// chain, then the two krone words. Nothing for a time-name without row signs.
void prtrt_constr___vremen__vremia_panel(formatted& dst, const time_portrait& tp, const tnm_layout& l);
void prtrt_constr___vremen__vremia_page(formatted& dst, const time_portrait& tp, const tnm_layout& l);

// A names cloud: kind 0 the time-name's words, kind 1 the krone's.
void prtrt_constr___vremen__words_blob(formatted& dst, int kind, const word_list& list, const tnm_layout& l);

// The reading note of the plane in language lang, with its colours.
formatted vremen_note_text(int lang);

// The head of both symbol-name chains: the title and the chain of row signs.
void prtrt_constr___vremen__names_of_instantive_symbol_chains__head(formatted& dst, const time_portrait& tp,
                                                                     composed title, const tnm_layout& l);
