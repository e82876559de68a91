// Plane 4: the time-mark krone. Side "tmrk-1" shows the eight parts of the
// time mark, their signs and the krone of those signs with one word per cell;
// side "tmrk-named" draws the krone as a tree of named nodes (kronal_names.h).
// Every piece is composed into a string and reaches the output buffer in one
// bounded append.
#pragma once
#include <string>
#include <string_view>

#include "base/text_args.h"
#include "portraits/side_table.h"

// Side "tmrk-1": heading, krone of signs with words (panel in screen mode 1, page otherwise).
void side__kronal_signs_view_1(const time_portrait& tp, const molk_config& cfg, out_buf& out);
// Side "tmrk-named": the names tree from the kronal names file; when the file does not
// name all 36 nodes, a notice and nothing drawn.
void side__kronal_names_tree(const time_portrait& tp, const molk_config& cfg, out_buf& out);

// The composed side "tmrk-1" of a record (what the side appends) in the language and
// screen mode of cfg.
formatted prtrt_constr___kronal_signs__view_1(const time_portrait& tp, bool zi, const molk_config& cfg);

// Appends the krone heading: unit labels (in the language of cfg) and part texts of the
// record (zi: '0' drawn as the zi sign), or "00" and "0000" placeholders when there is no record.
void prtrt_constr___full_krone__header(formatted& dst, const time_portrait* tp, bool zi, const molk_config& cfg);

// Appends one sign row of krone layer (0..7) of the panel (wide false) or the page.
void prtrt_constr___kronal_signs__do_layer(formatted& dst, int layer, const time_portrait& tp, bool wide);
// Appends one page sign row of a layer with the words of its end cells beside it.
void prtrt_constr___kronal_signs__do_layer_2(formatted& dst, int layer, const time_portrait& tp);
// The pyramid bodies: narrow panel and wide page.
void prtrt_constr___kronal_signs__view_1__panel(formatted& dst, const time_portrait& tp);
void prtrt_constr___kronal_signs__view_1__page(formatted& dst, const time_portrait& tp);

// The word (outside text, shown already by set_word), or the empty-word mark of
// the panel (w_emp) or of the page (w_emp2), as an argument of the formatter.
pr_arg w_emp(const shown& word);
pr_arg w_emp2(const shown& word);

// The universal portrait section header and footer as text (bounded by the section's room).
formatted krone_uni_header(const molk_config& cfg, composed title, int blank_lines);
formatted krone_uni_footer(const molk_config& cfg, int blank_lines);
// The blank run every pad of the krone views is cut from.
inline constexpr std::string_view kKroneBlanks = "                                              ";
// A run of n blanks, n kept within 0..46 (the length of kKroneBlanks).
own_text krone_blanks(int n);
