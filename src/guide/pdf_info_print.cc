// The information-text printer's PDF branch: the framed text composed for
// 88 columns and written into the texts folder.
#include <cstring>
#include <string>

#include "pdf/pdf.h"
#include "base/colors.h"
#include "base/output.h"
#include "base/platform.h"

namespace {

// Paths of this many bytes or more are not written; the result then stays at failure.
constexpr size_t kPathLimit = 3000;

// Folder of the running program: the stored exec path up to its first zero byte, with trailing
// slashes trimmed but a lone "/" kept; when that is empty the platform's own answer is used.
std::string program_folder() {
  size_t n = strnlen(molk_c0.exec_path, sizeof molk_c0.exec_path);
  std::string folder(molk_c0.exec_path, n);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder.empty() ? platform_program_folder() : folder;
}

// Prints to the console rather than to a buffer, indented by the active profile, with notify_width
// plus the indent's length as the width passed.
void notice(std::string_view format, const std::string& path) {
  const screen_profile& p = active_profile();
  smooth_print_by_width_2(nullptr, 0, p.notice_indent, p.notify_width + static_cast<int>(strlen(p.notice_indent)),
                          0.0f, format, path);
}

}  // namespace

int molk_info__print_molk_text_to_pdf(std::string_view key, std::string_view title, std::string_view dated_line,
                                      std::string_view text_in) {
  const std::string text(text_in);  // the caller's text may live in global_buf itself
  out_buf* t = &global_buf;
  t->clear();
  smooth_print_by_width_2(t, 0, "", 88, 0.0f, "\n" C_GREEN "\n");
  smooth_print_by_width_2(t, 0, "", 88, 0.0f,
                          " . -- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- ."
                          "\n_______________________________________________________________________________ . . . _"
                          "\n\n\n\n");
  // Key "54" is laid out at the full 88 columns; every other text gets a three-space indent and 85
  // columns, 88 in all.
  if (key == "54")
    smooth_print_by_width_2(t, 0, "", 88, 0.0f, "%s", text);
  else
    smooth_print_by_width_2(t, 0, "   ", 85, 0.0f, "%s", text);
  smooth_print_by_width_2(t, 0, "", 88, 0.0f, "\n" C_GREEN "\n");
  smooth_print_by_width_2(t, 0, "", 88, 0.0f,
                          "------------------------------------------------------------------------------- ` ` ` -"
                          "\n . __ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ___ `"
                          "\n");

  // Any flag value other than 1 picks Russian.
  const int lang = molk_c0.menu_lang_flag == 1 ? 1 : 0;
  const std::string folder =
      program_folder() + "/" + std::string(molk_c0.texts_folder, strnlen(molk_c0.texts_folder, sizeof molk_c0.texts_folder));
  // For example, key "71" in English gives <folder>/molk-text-71.pdf.
  std::string path = folder + "/" + (lang == 1 ? "molk-text-" : "торп-сведь-") + std::string(key) + ".pdf";

  // 1 means not written; only the PDF call can set 0, so an overflowed buffer, a path of
  // kPathLimit bytes or more, or a folder that neither exists nor can be made all keep 1.
  int result = 1;
  if (t->overflow) {
    const char* msg = lang == 1 ? C_RED "> processing memory overflowed\n" : C_RED "> вычислительная память переполнена\n";
    console_write(msg);
  } else if (path.size() < kPathLimit && (platform_is_folder(folder) || platform_make_folder(folder))) {
    result = pdf__make_pdf_of_text(title, key, dated_line, t->text, &molk_c0, path);
  }
  if (result == 0)
    notice(lang == 1 ? C_GREEN "> '" C_YELLOW "%s" C_GREEN "'\nfile was written successfully\n"
                     : C_GREEN "> '" C_YELLOW "%s" C_GREEN "'\nфайл успешно записан\n",
           path);
  else
    notice(lang == 1 ? C_RED "> '" C_YELLOW "%s" C_RED "'\nfile was not written\n"
                     : C_RED "> '" C_YELLOW "%s" C_RED "'\nфайл не записан\n",
           path);
  // Emptied again so the shared buffer holds nothing of this text for its next user.
  t->clear();
  return result;
}
