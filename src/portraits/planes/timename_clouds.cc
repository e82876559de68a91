// The names clouds of the time-name and of its krone, and the reading note of
// the plane.
#include <algorithm>
#include <deque>
#include <string>
#include <string_view>

#include "base/bilingual.h"
#include "portraits/planes/timename.h"
#include "portraits/portrait_record.h"
#include "base/buffers.h"
#include "base/colors.h"
#include "base/embedded.h"
#include "base/output.h"

namespace {

constexpr own_text kCloudIndent = "          ";  // wide clouds: before every line of words


// Words of a list up to its first empty slot, never more than the cloud shows.
size_t cloud_word_count(const word_list& list) {
  size_t n = 0;
  while (n < list.size() && n < kTnmCloudWords && !list.at(n).empty()) ++n;
  return n;
}

// The note markup: "== title" starts a section (green title over a magenta rule
// of em dashes, blue text after it); "{g}" and "{b}" switch to green and back to
// blue inside the text; lines starting with '#' before the text are comments.
formatted render_note(std::string_view text) {
  formatted out;
  bool head = true;
  while (!text.empty()) {
    const size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (head && !line.empty() && line[0] == '#') continue;
    head = false;
    if (line.substr(0, 3) == "== ") {
      const std::string_view title = line.substr(3);
      out += C_GREEN;
      out += shown(title);
      out += "\n" C_MAGENTA;
      for (int i = signs_in_multibyte_s(title); i > 0; --i) out += "—";
      out += "\n" C_BLUE;
      continue;
    }
    for (size_t p = 0; p < line.size();) {
      if (line.substr(p, 3) == "{g}") {
        out += C_GREEN;
        p += 3;
      } else if (line.substr(p, 3) == "{b}") {
        out += C_BLUE;
        p += 3;
      } else {
        // The text up to the next mark, as a text from data shows.
        const size_t mark = std::min(line.find("{g}", p), line.find("{b}", p));
        const std::string_view run = line.substr(p, mark - p);
        out += shown(run);
        p += run.size();
      }
    }
    out += "\n";
  }
  return out;
}

void words_blob_side(int kind, const word_list& list, const molk_config& cfg, out_buf& out) {
  formatted s;
  prtrt_constr___vremen__words_blob(s, kind, list, tnm_layout_of(cfg));
  out.append(s);
}

}  // namespace

void prtrt_constr___vremen__words_blob(formatted& dst, int kind, const word_list& list, const tnm_layout& l) {
  dst += "\n\n";
  const own_text title =
      kind == 0 ? pick(l.lang, C_YELLOW "  облако имён времени  ", C_YELLOW "  cloud of names for time-name  ")
                : pick(l.lang, C_RESET "  облако имён кроны  ", C_RESET "  cloud of names for krone  ");
  constr___vremen__header(dst, title, 0, l);
  dst += C_BLUE "         ";
  dst += pick(l.lang, "имена облеченья осты извне явственно-вещественных противоположений",
              "personal time-portrait names beyond instantial-stantial deplacement");
  dst += ": \n";
  dst += l.narrow ? own_text(C_RED "  ' - - - - - - - - - - - - - - - - - - - - '\n\n")
                  : own_text(C_RED "       ' - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - '\n\n");
  const size_t n = cloud_word_count(list);
  if (!l.narrow) dst += kCloudIndent;
  const int limit = l.notify_width - (l.narrow ? 2 : 20) - 4;
  const auto signs_of = [&](size_t i) { return i < n ? static_cast<int>(signs_in_multibyte_s(list.at(i))) : 0; };
  int w = signs_of(0);
  for (size_t i = 0; i < n; ++i) {
    dst += C_GREEN "  ";
    dst += list.at(i);
    dst += "  ";
    w += signs_of(i + 1) + 4;
    if (w >= limit) {
      dst += "\n\n";
      if (!l.narrow) dst += kCloudIndent;
      w = signs_of(i + 1);
    }
  }
  dst += "\n\n";
  dst += l.narrow ? own_text(C_RED "  . - - - - - - - - - - - - - - - - - - - - .\n\n")
                  : own_text(C_RED "       . - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - .\n");
  constr___vremen__footer(dst, 1, l);
}

void side__vremen_words_blob_name(const time_portrait& tp, const molk_config& cfg, out_buf& out) {
  words_blob_side(0, tp.vremen.potvor_vremeni__w_c, cfg, out);
}

void side__vremen_words_blob_krone(const time_portrait& tp, const molk_config& cfg, out_buf& out) {
  words_blob_side(1, tp.vremen.potvor_kroni_vremeni__w_c, cfg, out);
}

formatted vremen_note_text(int lang) {
  return render_note(embedded_file(lang == 1 ? "vremen_note_en" : "vremen_note_ru"));
}

namespace {
// The note wrapped to a width: the same for every portrait, so it is wrapped once
// per language and width.
const formatted& wrapped_note(int lang, int width) {
  struct wrapped {
    int lang;
    int width;
    formatted text;
  };
  static std::deque<wrapped> made;
  for (const wrapped& w : made)
    if (w.lang == lang && w.width == width) return w.text;
  // The layout printer wraps the note into a buffer of its own; it is never larger than the output buffer.
  out_buf body(kGlobalBufSize);
  smooth_print_by_width_2(&body, 0, "    ", width, 0.0f, "%s", vremen_note_text(lang));
  made.push_back({lang, width, formatted()});
  made.back().text += body;
  return made.back().text;
}
}  // namespace

void prtrt_constr___vremen__note(const time_portrait&, const molk_config& cfg, out_buf& out) {
  const tnm_layout l = tnm_layout_of(cfg);
  formatted s;
  s += "\n\n";
  constr___vremen__header(s, pick(l.lang, C_BOLD_GREEN " примечание ", C_BOLD_GREEN " explanation "), 1, l);
  s += wrapped_note(l.lang, l.notify_width - (l.narrow ? 5 : 1));
  constr___vremen__footer(s, 1, l);
  out.append(s);
}
