// Printing an information text: framed on the console, or composed for 88
// columns and written as a PDF book into the texts folder.
#include "base/bilingual.h"
#include "guide/info_print.h"

#include <cstring>
#include <string>

#include "base/colors.h"
#include "base/config.h"
#include "base/frames.h"
#include "base/output.h"
#include "base/platform.h"
#include "guide/info_pdf.h"

namespace {

// Paths of this length or longer are never handed to the PDF maker, so the write is reported as
// not written.
constexpr size_t kPathLimit = 3000;

// Takes the program folder from cfg->exec_path and cuts any trailing slashes, so "/opt/app//"
// becomes "/opt/app" while "/" stays "/". If the stored path is empty, it falls back to
// platform_program_folder().
std::string program_folder(const molk_config* cfg) {
  // strnlen is bounded by the field size, so a path with no terminating zero is not read past its
  // array.
  size_t n = strnlen(cfg->exec_path, sizeof cfg->exec_path);
  std::string folder(cfg->exec_path, n);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder.empty() ? platform_program_folder() : folder;
}

// Prints one notice about path at the active profile's notice indent. The width adds the indent
// length to notify_width, so an indent of 3 with notify_width 85 gives 88.
void notice(const molk_config* cfg, own_text format, const std::string& path) {
  const screen_profile& p = active_profile(cfg);
  smooth_print_by_width_2(nullptr, 0, p.notice_indent, p.notify_width + static_cast<int>(strlen(p.notice_indent)),
                          0.0f, format, path);
}

// The blanks of indent p less j of them.
own_text less(own_text p, int j) {
  // A non-positive j returns p itself. Otherwise the result is p.size() - j blanks, clamped at
  // none, so 3 blanks less 1 gives 2 blanks and 3 blanks less 5 gives none.
  if (j <= 0) return p;
  return own_text::blanks(static_cast<size_t>(j) >= p.size() ? 0 : p.size() - static_cast<size_t>(j));
}

}  // namespace

// The whole page is composed in global_buf before any file work. Only then is the path built from
// the program folder, the texts folder and the language-chosen prefix.
int molk_info__print_molk_text_to_pdf(std::string_view key, std::string_view title, std::string_view dated_line,
                                      composed text_in, const molk_config* cfg) {
  formatted text;  // the caller's text may live in global_buf itself
  text += text_in;
  out_buf* t = &global_buf;
  // The copy above must come before this clear, or a text that lives in global_buf would be wiped.
  t->clear();
  smooth_print_by_width_2(t, 0, "", 88, 0.0f, "\n" C_GREEN "\n");
  smooth_print_by_width_2(t, 0, "", 88, 0.0f,
                          " . -- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- ."
                          "\n_______________________________________________________________________________ . . . _"
                          "\n\n\n\n");
  // Key "54" runs at full width 88 with no indent. Every other key gets 3 blanks at width 85, so
  // both end at column 88.
  if (key == "54")
    smooth_print_by_width_2(t, 0, "", 88, 0.0f, "%s", text);
  else
    smooth_print_by_width_2(t, 0, "   ", 85, 0.0f, "%s", text);
  smooth_print_by_width_2(t, 0, "", 88, 0.0f, "\n" C_GREEN "\n");
  smooth_print_by_width_2(t, 0, "", 88, 0.0f,
                          "------------------------------------------------------------------------------- ` ` ` -"
                          "\n . __ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ `"
                          "\n");

  const std::string folder =
      program_folder(cfg) + "/" + std::string(cfg->texts_folder, strnlen(cfg->texts_folder, sizeof cfg->texts_folder));
  // For example, key "71" in English gives <folder>/molk-text-71.pdf.
  std::string path = folder + "/" + pick(cfg, "торп-сведь-", "molk-text-").c_str() + std::string(key) + ".pdf";

  // Starts as failure, so an overflow, an overlong path, or a folder that neither exists nor can
  // be made all end in the "not written" notice.
  int result = 1;
  // Overflow is checked only after all composing, since any of the appends above may set it. The
  // folder is tested and made only when the path fits under kPathLimit.
  if (t->overflow) {
    console_write(pick(cfg, C_RED "> вычислительная память переполнена\n", C_RED "> processing memory overflowed\n"));
  } else if (path.size() < kPathLimit && (platform_is_folder(folder) || platform_make_folder(folder))) {
    result = pdf__make_pdf_of_text(title, key, dated_line, t->str(), cfg, path);
  }
  if (result == 0)
    notice(cfg,
           pick(cfg, C_GREEN "> '" C_YELLOW "%s" C_GREEN "'\nфайл успешно записан\n",
                C_GREEN "> '" C_YELLOW "%s" C_GREEN "'\nfile was written successfully\n"),
           path);
  else
    notice(cfg,
           pick(cfg, C_RED "> '" C_YELLOW "%s" C_RED "'\nфайл не записан\n",
                C_RED "> '" C_YELLOW "%s" C_RED "'\nfile was not written\n"),
           path);
  // Emptied on every outcome, written or not.
  t->clear();
  return result;
}

// Any non-null target takes the PDF branch, and the target itself is not written to. A null target
// prints to the console through smooth_print_by_width_2 with a null buffer, which the test
// captures from stdout.
void molk_info__fine_print_molk_text_to(out_buf* target, std::string_view code, composed title,
                                        std::string_view word, std::string_view day, std::string_view month,
                                        std::string_view year, composed text, const molk_config* cfg) {
  formatted date_line;
  molk_info__constr_text_date(date_line, word, day, month, year);
  if (target) {
    // The PDF branch empties the output buffer itself.
    molk_info__print_molk_text_to_pdf(code, title.view(), date_line, text, cfg);
    // Cleared again after the PDF branch, so both branches leave global_buf empty.
    global_buf.clear();
    return;
  }
  const screen_profile& prof = active_profile(cfg);
  const own_text p = prof.guide_indent;
  const int plen = static_cast<int>(p.size());
  const int w = prof.notify_width;
  // k moves the frame lines (less k), the title line (less 1) and the date line (less k - 1) left
  // of the guide indent. With a 3-blank indent and k = 3, the frame starts at column 0, the title
  // at 2 and the date at 1.
  const int k = scm(cfg) == 1 ? 1 : 3;
  formatted t, u;
  molk_info__constr_text_name(t, w, title);
  molk_info__constr_header_underscore(u, "'", w, title);
  smooth_print_by_width_2(nullptr, 0, p, w + plen - 3, 0.002f, C_GREEN "\n\n");
  smooth_print_by_width_2(nullptr, 0, less(p, k), plen + 90, 0.02f, "%s", prof.frame_top);
  smooth_print_by_width_2(nullptr, 0, less(p, 1), w + plen - k, 0.02f, "\n" C_YELLOW "%s" C_MAGENTA "\n%s\n", t, u);
  smooth_print_by_width_2(nullptr, 0, less(p, k - 1), w + plen - k, 0.02f, "\n%s\n\n", date_line);
  // As in the PDF, key "54" drops 3 indent blanks and gains 3 columns, keeping the same right
  // edge.
  if (code == "54")
    smooth_print_by_width_2(nullptr, 0, less(p, 3), w + plen, 0.002f, "%s", text);
  else
    smooth_print_by_width_2(nullptr, 0, p, w + plen - 3, 0.002f, "%s", text);
  smooth_print_by_width_2(nullptr, 0, p, w + plen - 3, 0.002f, C_GREEN "\n\n");
  smooth_print_by_width_2(nullptr, 0, less(p, k), plen + 90, 0.02f, "%s", prof.frame_bottom);
  // C_RESET closes the colours opened above before control returns.
  smooth_print_by_width_2(nullptr, 0, p, w + plen - 3, 0.002f, C_RESET "\n");
  global_buf.clear();
}
