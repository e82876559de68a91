/*
 * Builds side "tmrk-1" of a time portrait as one framed section. The section holds a title, a
 * heading with the eight time-mark parts under their unit labels, and then the krone of signs.
 * That krone is a narrow panel in screen mode 1 and a wide page in any other mode. The small
 * helpers here (clamped blank runs, empty-word marks, and the universal header and footer turned
 * into formatted text) are shared with the pyramid drawing. Side entry points compose the whole
 * text first and append it to the output buffer in one call.
 */
#include "portraits/planes/krone.h"

#include <algorithm>
#include <cstring>

#include "base/bilingual.h"
#include "portraits/kronal_names.h"
#include "portraits/planes/express.h"
#include "portraits/portrait_record.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/frames.h"
#include "base/messages.h"
#include "base/output.h"

namespace {

// Room for one universal header or footer: a few hundred bytes and its blank lines.
constexpr size_t kFrameRoom = 4096;

// Labels in the order of the part texts, Russian then English; label i fills the i-th label slot
// of the heading templates, so both must keep the same order.
constexpr bi_text kUnitLabels[kTimeMarkParts] = {
    {"лик", "qrt"},  {"миг", "trt"},  {"сия", "sec"},     {"стреча", "minute"},
    {"час", "hour"}, {"день", "day"}, {"месяц", "month"}, {"год", "year"},
};
constexpr bi_text kLeftWord{"краткие", " short "};
constexpr bi_text kCentreWord{"дейи", "deia"};
constexpr bi_text kRightWord{"длинные", " long "};
constexpr bi_text kSignsTitle{"потворы деям кроны временного имени", "signs for symbols in krone of time name"};

// Wide heading for every screen mode but 1. It takes 19 strings in order: the three arrow words,
// the eight unit labels, then the eight part texts at fixed widths. The year is right-aligned in
// six columns, so "0000" prints as "  0000".
constexpr own_text kHeaderWide =
    "\n" C_YELLOW "         %s" C_GREEN " < < < < < < < < < < < < (" C_RED "%s" C_GREEN
    ") > > > > > > > > > > > > " C_YELLOW "%s\n\n\n" C_BLUE
    "              %s     %s    %s    %s    %s     %s   %s     %s  \n" C_RESET
    "                |       |      |       |       |        |       |       |   \n               " C_YELLOW
    "%2s" C_CYAN "'     " C_YELLOW "%2s" C_CYAN "'   " C_BLUE "[" C_YELLOW "%-2s" C_BLUE "]    " C_BLUE "[" C_YELLOW
    "%2s" C_BLUE "]    " C_BLUE "[" C_YELLOW "%2s" C_BLUE "]       " C_YELLOW "%2s     " C_YELLOW "%2s    " C_YELLOW
    "%6s\n" C_RESET "              ---- -- ---- - ---------------------     ---------------------\n" C_CYAN
    "                |       |       |       |       |       |       |       |   \n" C_MAGENTA
    "                .       .       .       .       .       .       .       .   \n";

// Narrow heading for screen mode 1 with the same 19 arguments in the same order as the wide one;
// only the spacing differs.
constexpr own_text kHeaderNarrow =
    "\n" C_YELLOW " %s" C_GREEN " < < < < < ( " C_RED "%s" C_GREEN " ) > > > > > " C_YELLOW "%s\n\n\n" C_BLUE
    "%s   %s  %s  %s  %s   %s  %s   %s\n" C_RESET "  |     |    |     |     |      |     |     | \n" C_YELLOW
    " %2s" C_CYAN "'   " C_YELLOW "%2s" C_CYAN "'  " C_BLUE "[" C_YELLOW "%-2s" C_BLUE "]  " C_BLUE "[" C_YELLOW
    "%2s" C_BLUE "]  " C_BLUE "[" C_YELLOW "%2s" C_BLUE "]    " C_YELLOW "%2s   " C_YELLOW "%2s  " C_YELLOW
    "%6s\n" C_RESET "---- - ---  -----------------  -----------------\n" C_CYAN
    "  |     |     |     |     |     |     |     |  \n" C_MAGENTA "  .     .     .     .     .     .     .     .  \n";

}  // namespace

own_text krone_blanks(int n) {
  // Clamps before the cast, so a negative count yields no blanks and a larger one is cut to the
  // full length of kKroneBlanks.
  return own_text::blanks(static_cast<size_t>(std::clamp(n, 0, static_cast<int>(kKroneBlanks.size()))));
}

// Panel mark: an empty word becomes two tildes, magenta then green; any other word passes through
// unchanged.
pr_arg w_emp(const word_slot& word) { return word.empty() ? pr_arg(own_text(C_MAGENTA "~" C_GREEN "~")) : pr_arg(word); }
// Page mark: a single blue tilde, which the page then wraps in quotes like any word.
pr_arg w_emp2(const word_slot& word) { return word.empty() ? pr_arg(own_text(C_BLUE "~")) : pr_arg(word); }

formatted krone_uni_header(const molk_config& cfg, composed title, int blank_lines) {
  // Fixed room plus one byte per blank line; a negative count adds nothing, so the cast to size_t
  // cannot wrap.
  out_buf b(kFrameRoom + static_cast<size_t>(std::max(blank_lines, 0)));
  prtrt_constr___uni_header(&cfg, b, title, blank_lines);
  formatted text;
  return text += b;
}

formatted krone_uni_footer(const molk_config& cfg, int blank_lines) {
  out_buf b(kFrameRoom + static_cast<size_t>(std::max(blank_lines, 0)));
  prtrt_constr___uni_footer(&cfg, b, blank_lines);
  formatted text;
  return text += b;
}

void prtrt_constr___full_krone__header(formatted& dst, const time_portrait* tp, bool zi, const molk_config& cfg) {
  formatted part[kTimeMarkParts];
  for (int i = 0; i < kTimeMarkParts; ++i) {
    if (!tp) {
      // Without a record, each part shows zeros: four for the last part (the year) and two for the
      // others.
      part[i] += i == kTimeMarkParts - 1 ? own_text("0000") : own_text("00");
      continue;
    }
    // strnlen bounds the length by the array size, so a part text that fills its array without a
    // NUL is still read only within it.
    const std::string_view text(tp->vrem.part_texts[i], strnlen(tp->vrem.part_texts[i], sizeof tp->vrem.part_texts[i]));
    // With zi, each '0' of the part text is drawn as the zi sign; otherwise '0' stands for itself.
    create_zistr_from_zerostr(part[i], text, zi ? kZiSign : own_text("0"));
  }
  own_text l[kTimeMarkParts];
  for (int i = 0; i < kTimeMarkParts; ++i) l[i] = pick(&cfg, kUnitLabels[i]);
  // Only mode 1 picks the narrow template, so mode 3 falls back to the wide one.
  dst += molk_strf(scm(&cfg) == 1 ? kHeaderNarrow : kHeaderWide, pick(&cfg, kLeftWord), pick(&cfg, kCentreWord),
                   pick(&cfg, kRightWord), l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], part[0], part[1], part[2],
                   part[3], part[4], part[5], part[6], part[7]);
}

formatted prtrt_constr___kronal_signs__view_1(const time_portrait& tp, bool zi, const molk_config& cfg) {
  formatted s;
  s += "\n";
  s += krone_uni_header(cfg, pick(&cfg, kSignsTitle), 1);
  prtrt_constr___full_krone__header(s, &tp, zi, cfg);
  // Uses the same screen-mode test as the heading, so the heading and the pyramid body always
  // share one width.
  if (scm(&cfg) == 1)
    prtrt_constr___kronal_signs__view_1__panel(s, tp);
  else
    prtrt_constr___kronal_signs__view_1__page(s, tp);
  s += krone_uni_footer(cfg, 3);
  return s;
}

void side__kronal_signs_view_1(const time_portrait& tp, const molk_config& cfg, out_buf& out) {
  // Only a zi_flag of exactly 1 turns the zi sign on; 0, 2 or -1 draw plain zeros. Because the
  // side is appended in one call, a buffer too small for it keeps nothing and is marked
  // overflowed.
  out.append(prtrt_constr___kronal_signs__view_1(tp, cfg.zi_flag == 1, cfg));
}

void side__kronal_names_tree(const time_portrait& tp, const molk_config& cfg, out_buf& out) {
  kronal_names names;
  // A result of 1 means the names were parsed; the tree is then drawn, and the notice below is
  // skipped.
  if (parse_kronal_names("from-file", names, cfg) == 1) {
    do_map(out, names, &tp, cfg.zi_flag == 1, cfg);
    return;
  }
  fine_notify(&cfg, C_RED "> отрисовка черт подраздела с именами кроны пропущена",
              C_RED "> portrait subtraits drawing of kronal names skipped");
}
