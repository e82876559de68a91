#include "portraits/portrait_output.h"

#include <utility>
#include <vector>

#include "options/option_names.h"
#include "portraits/linear_views.h"
#include "portraits/portrait_constructor.h"
#include "portraits/portrait_pdf.h"
#include "portraits/portrait_record.h"
#include "base/buffers.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/files.h"
#include "base/molk_time.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/strnum.h"

namespace {

constexpr int kNameFormLimit = 256;  // bytes the file-name form of a name may take
constexpr size_t kFileNameMax = 255;  // bytes of the longest file name the file system takes

// The portrait in the chosen view, bounded like the output buffer; the linear views bind no side.
composed_portrait compose_by_view(const time_portrait& tp, const molk_config& cfg) {
  composed_portrait p{out_buf(global_buf.capacity), {}};
  switch (cfg.view_flag) {
    case 1: decyph_one_date__portrait__linear_quantities(tp, cfg, p.text); break;
    case 2: decyph_one_date__portrait__linear_strokes(tp, cfg, p.text); break;
    case 3: decyph_one_date__portrait__linear_combined(tp, cfg, p.text); break;
    default: p = decyph_one_date__portrait_constructor(tp, cfg, global_buf.capacity); break;
  }
  return p;
}

// Anything already at the path keeps its name: a file, readable or not, or a folder.
bool path_is_taken(const std::string& path) { return platform_is_file(path) || platform_is_folder(path); }

std::string one_portrait_path(const time_portrait& tp, const molk_config& cfg, std::string_view name_form,
                              std::string_view suffix, std::string_view ext) {
  const std::string date = std::string(tp.mark.day_text) + "-" + tp.mark.month_text + "-" + tp.mark.year_text + "-";
  const std::string tail = std::string(suffix) + "." + std::string(ext);
  // A long name gives way to the date and the index, or the file could not be made at all.
  const std::string_view form = cut_at_sign(name_form, kFileNameMax - date.size() - tail.size());
  return join_path(cfg.exec_path, cfg.time_portraits_folder, date + std::string(form) + tail);
}

void write_text_file(const std::string& path, std::string_view console_text) {
  if (!platform_append_file(path, portrait_file_text(console_text))) {
    file_stat_notify(false, path, "time portrait output");
    return;
  }
  fine_notify(C_GREEN "> '" C_YELLOW "%s" C_GREEN "' файл успешно записан",
              C_GREEN "> '" C_YELLOW "%s" C_GREEN "' file is written successfully", path);
}

void write_pdf_file(const time_portrait& tp, const molk_config* cfg, std::string coloured, side_starts starts,
                    const std::string& path) {
  apply_backspaces(coloured, starts);  // the side starts follow the text they point into
  if (pdf__make_pdf_of_portrait(tp, cfg, coloured, starts, path) == 1)
    fine_notify(C_GREEN "> '" C_YELLOW "%s" C_GREEN "' файл успешно записан",
                C_GREEN "> '" C_YELLOW "%s" C_GREEN "' file is written successfully", path);
  else
    fine_notify(C_RED "> '" C_YELLOW "%s" C_RED "' файл не записан", C_RED "> '" C_YELLOW "%s" C_RED "' file was not written",
                path);
}

}  // namespace

std::string_view portrait_shared_file_name(const molk_config& cfg, portrait_command cmd) {
  switch (cmd) {
    case portrait_command::cmd66: return cfg.range_output_name;
    case portrait_command::cmd77: return cfg.list_output_name;
    default: return cfg.filename_decyph_1by1;
  }
}

std::string decyph_one_date__portrait__prep_path(const time_portrait& tp, molk_config* cfg, portrait_command cmd) {
  if (!cfg->write_to_file_flag) return {};
  std::string_view ext = "txt";
  if (std::string_view(cfg->write_fmt) == "pdf") {
    ext = "pdf";
    if (cfg->writing_style == 1) {
      cfg->writing_style = 3;  // a PDF holds one portrait
      opt__translate_opt_names_to_locale(cfg);
    }
  }
  if (cfg->writing_style == 1) return join_path(cfg->exec_path, cfg->time_portraits_folder, portrait_shared_file_name(*cfg, cmd));
  std::string name_form;
  format_namestring_to_suit_path(tp.portrait_initials.name, name_form, kNameFormLimit);
  std::string path = one_portrait_path(tp, *cfg, name_form, "", ext);
  for (int n = 1; path_is_taken(path) && n > 0; ++n) {
    fine_notify(C_RED "> '" C_RESET "%s" C_RED "' файл уже существует\n" C_GREEN "имя нового файла будет означено числом",
                C_RED "> '" C_RESET "%s" C_RED "' file already exists\n" C_GREEN "new file name will be indexed", path);
    path = one_portrait_path(tp, *cfg, name_form, "-(" + std::to_string(n) + ")", ext);
  }
  return path;
}

portrait_result decyph_one_date__output_portrait(const time_portrait& tp, molk_config* cfg, portrait_command cmd) {
  composed_portrait portrait = compose_by_view(tp, *cfg);
  if (portrait.text.overflow || portrait.text.len() >= portrait.text.capacity) {
    fine_notify(C_RED "> вычислительная память переполнена", C_RED "> processing memory had overflown");
    return portrait_result::dropped;
  }
  const screen_profile& p = active_profile(cfg);
  // The text is an argument, never a format: a '%' in a name prints as it is.
  smooth_print_by_width_2(nullptr, 0, p.portrait_indent, p.portrait_width, 0.0f, "%s", portrait.text.text);
  const std::string path = decyph_one_date__portrait__prep_path(tp, cfg, cmd);
  if (cfg->write_to_file_flag) {
    if (std::string_view(cfg->write_fmt) == "pdf")
      write_pdf_file(tp, cfg, std::move(portrait.text.text), std::move(portrait.starts), path);
    else
      write_text_file(path, portrait.text.text);
  }
  return portrait_result::output;
}

void apply_backspaces(std::string& text) { apply_backspaces(text, {}); }

void apply_backspaces(std::string& text, std::span<size_t> offsets) {
  if (text.find('\b') == std::string::npos) return;
  struct sign_at {
    size_t pos, len;
  };
  std::string out;
  out.reserve(text.size());
  std::vector<sign_at> line;  // visible signs of the current line in out
  std::vector<bool> moved(offsets.size(), false);
  auto move_offsets_reached = [&](size_t i) {
    for (size_t k = 0; k < offsets.size(); ++k)
      if (!moved[k] && offsets[k] <= i) {
        offsets[k] = out.size();
        moved[k] = true;
      }
  };
  const std::string_view t = text;
  for (size_t i = 0; i < t.size();) {
    move_offsets_reached(i);
    const unsigned char c = static_cast<unsigned char>(t[i]);
    if (c == '\b') {
      if (!line.empty()) {
        const sign_at gone = line.back();
        out.erase(gone.pos, gone.len);
        line.pop_back();
        for (size_t k = 0; k < offsets.size(); ++k)
          if (moved[k] && offsets[k] > gone.pos) offsets[k] -= gone.len;
      }
      ++i;
      continue;
    }
    if (c == '\n') {
      line.clear();
      out.push_back('\n');
      ++i;
      continue;
    }
    size_t n = escape_len(t.substr(i));
    if (n == 0) {
      n = sign_len(c);
      if (n > t.size() - i) n = t.size() - i;
      line.push_back({out.size(), n});
    }
    out.append(t.substr(i, n));
    i += n;
  }
  move_offsets_reached(t.size());
  text.swap(out);
}

std::string portrait_file_text(std::string_view console_text) {
  std::string s(console_text);
  filter_colors_out(s);
  apply_backspaces(s);
  return s;
}

std::string one_file_name_of_now(std::string_view label) {
  const std::tm now = molk_local_now();
  return molk_strf("%.*s__%02d-%02d-%d--%02d-%02d-%02d", static_cast<int>(label.size()), label.data(), now.tm_mday,
                   now.tm_mon + 1, now.tm_year + 1900, now.tm_hour, now.tm_min, now.tm_sec);
}
