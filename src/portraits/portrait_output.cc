#include "portraits/portrait_output.h"

#include <algorithm>
#include <cstring>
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
#include "base/shared_files.h"
#include "base/shown_text.h"
#include "base/strnum.h"

namespace {

constexpr int kNameFormLimit = 256;  // bytes the file-name form of a name may take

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

std::string one_portrait_path(const time_portrait& tp, const molk_config& cfg, std::string_view name_form,
                              std::string_view suffix, std::string_view ext) {
  const std::string date = std::string(tp.mark.day_text) + "-" + tp.mark.month_text + "-" + tp.mark.year_text + "-";
  const std::string tail = std::string(suffix) + "." + std::string(ext);
  // A long name gives way to the date and the index, or the file could not be made at all.
  const std::string_view form = cut_at_sign(name_form, kFileNameMax - date.size() - tail.size());
  return join_path(cfg.exec_path, cfg.time_portraits_folder, date + std::string(form) + tail);
}

// The shared file (one_file) takes each portrait at its end; any other file is new
// and appears whole or not at all.
void write_text_file(const molk_config* cfg, const std::string& path, std::string_view console_text, bool one_file) {
  const std::string text = portrait_file_text(console_text);
  file_error err;
  if (one_file)
    platform_append_file(path, text, &err);
  else
    err = platform_write_new_file(path, text);
  if (!file_append_notify(cfg, err, path, "time portrait output")) return;
  fine_notify(cfg, C_GREEN "> '" C_YELLOW "%s" C_GREEN "' файл успешно записан",
              C_GREEN "> '" C_YELLOW "%s" C_GREEN "' file is written successfully", path);
}

void write_pdf_file(const time_portrait& tp, const molk_config* cfg, std::string coloured, side_starts starts,
                    const std::string& path) {
  apply_backspaces(coloured, starts);  // the side starts follow the text they point into
  if (pdf__make_pdf_of_portrait(tp, cfg, coloured, starts, path) == 1)
    fine_notify(cfg, C_GREEN "> '" C_YELLOW "%s" C_GREEN "' файл успешно записан",
                C_GREEN "> '" C_YELLOW "%s" C_GREEN "' file is written successfully", path);
  else
    fine_notify(cfg, C_RED "> '" C_YELLOW "%s" C_RED "' файл не записан",
                C_RED "> '" C_YELLOW "%s" C_RED "' file was not written", path);
}

// An offset into console text waiting on a line: offset k, rel bytes into the bytes it waits in.
struct line_anchor {
  size_t k, rel;
};

// The colour in force after an escape: a colour that starts with a reset replaces
// what was in force, one that does not (bold) adds to it.
void add_escape(std::string& style, std::string_view e) {
  if (e.starts_with(kResetLead)) style.clear();
  style.append(e);
}

// The same for a run of escapes.
void add_escapes(std::string& style, std::string_view run) {
  for (size_t i = 0; i < run.size();) {
    const size_t n = std::max<size_t>(escape_len(run.substr(i)), 1);
    add_escape(style, run.substr(i, n));
    i += n;
  }
}

// One line as a terminal keeps it: a backspace moves the cursor one sign back,
// and a sign written there overwrites the one under it, in its own colour; the
// escapes written before a sign stay in front of it.
class terminal_line {
 public:
  void escape(std::string_view e, const std::vector<size_t>& ks) {
    for (size_t k : ks) pending_anchors_.push_back({k, pending_.size()});
    pending_.append(e);
    add_escape(style_, e);
  }
  void sign(std::string_view s, const std::vector<size_t>& ks) {
    if (cursor_ == cells_.size()) cells_.emplace_back();
    cell& c = cells_[cursor_++];
    std::string bytes = c.bytes.substr(0, c.sign_at) + pending_;
    std::vector<line_anchor> anchors;
    for (const line_anchor& a : c.anchors) anchors.push_back({a.k, std::min(a.rel, c.sign_at)});
    const size_t sign_at = bytes.size();
    for (line_anchor& a : anchors)
      if (a.rel == c.sign_at) a.rel = sign_at;  // the sign it pointed to is now this one
    for (const line_anchor& a : pending_anchors_) anchors.push_back({a.k, c.sign_at + a.rel});
    for (size_t k : ks) anchors.push_back({k, sign_at});
    bytes.append(s);
    c = {std::move(bytes), sign_at, std::move(anchors), style_};
    pending_.clear();
    pending_anchors_.clear();
  }
  void back() {
    if (cursor_ > 0) --cursor_;
  }
  // A line without a backspace is what the screen shows already: it goes out as it is,
  // only the colour it leaves in force is followed.
  void pass(std::string& out, std::string_view line) {
    for (size_t i = line.find(kEsc); i != std::string_view::npos; i = line.find(kEsc, i)) {
      const size_t n = std::max<size_t>(escape_len(line.substr(i)), 1);
      if (n > 1) add_escape(style_, line.substr(i, n));
      i += n;
    }
    shown_ = style_;
    out.append(line);
  }
  // Appends the line as the screen shows it; place(k, at) settles offset k at at.
  // A sign behind an overwritten one gets its own colour back, and the line ends
  // in the colour the console text is in.
  template <typename Place>
  void flush(std::string& out, Place place) {
    for (const cell& c : cells_) {
      const size_t start = out.size();
      out.append(c.bytes, 0, c.sign_at);
      add_escapes(shown_, std::string_view(c.bytes).substr(0, c.sign_at));
      if (shown_ != c.style && !c.style.empty()) {
        out.append(c.style);
        shown_ = c.style;
      }
      const size_t sign = out.size();
      out.append(c.bytes, c.sign_at);
      for (const line_anchor& a : c.anchors) place(a.k, a.rel < c.sign_at ? start + a.rel : sign + a.rel - c.sign_at);
    }
    for (const line_anchor& a : pending_anchors_) place(a.k, out.size() + a.rel);
    out.append(pending_);
    add_escapes(shown_, pending_);
    if (shown_ != style_ && !style_.empty()) out.append(style_);
    shown_ = style_;
    cells_.clear();
    cursor_ = 0;
    pending_.clear();
    pending_anchors_.clear();
  }

 private:
  struct cell {
    std::string bytes;   // the escapes before the sign, then the sign
    size_t sign_at = 0;  // where the sign starts in bytes
    std::vector<line_anchor> anchors;
    std::string style;  // the colour the sign was written in
  };
  std::vector<cell> cells_;
  size_t cursor_ = 0;
  std::string pending_;  // escapes written since the last sign
  std::vector<line_anchor> pending_anchors_;
  std::string style_;  // the colour in force in the console text
  std::string shown_;  // the colour in force in what was appended
};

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
  // Control bytes count as blanks in the file name, the same in both executables.
  const std::string_view typed(tp.mark.name, strnlen(tp.mark.name, sizeof tp.mark.name));
  format_namestring_to_suit_path(file_name_filter(typed, " "), name_form, kNameFormLimit);
  std::string path = one_portrait_path(tp, *cfg, name_form, "", ext);
  for (int n = 1; file_name_taken(path) && n > 0; ++n) {
    fine_notify(
        cfg, C_RED "> '" C_RESET "%s" C_RED "' файл уже существует\n" C_GREEN "имя нового файла будет означено числом",
        C_RED "> '" C_RESET "%s" C_RED "' file already exists\n" C_GREEN "new file name will be indexed", path);
    path = one_portrait_path(tp, *cfg, name_form, "-(" + std::to_string(n) + ")", ext);
  }
  return path;
}

portrait_result decyph_one_date__output_portrait(const time_portrait& tp, molk_config* cfg, portrait_command cmd) {
  composed_portrait portrait = compose_by_view(tp, *cfg);
  if (portrait.text.overflow || portrait.text.len() >= portrait.text.capacity) {
    fine_notify(cfg, C_RED "> вычислительная память переполнена", C_RED "> processing memory had overflown");
    return portrait_result::dropped;
  }
  const screen_profile& p = active_profile(cfg);
  // The text is an argument, never a format: a '%' in a name prints as it is. The
  // one place the portrait is printed as it is: its buffer took only own, formatted
  // and shown texts from the composers.
  smooth_print_by_width_2(nullptr, 0, p.portrait_indent, p.portrait_width, 0.0f, "%s",
                          trusted_composed(portrait.text.str(), "the portrait's buffer takes only composed and shown texts"));
  const std::string path = decyph_one_date__portrait__prep_path(tp, cfg, cmd);
  if (cfg->write_to_file_flag) {
    if (std::string_view(cfg->write_fmt) == "pdf")
      write_pdf_file(tp, cfg, portrait.text.release(), std::move(portrait.starts), path);
    else
      write_text_file(cfg, path, portrait.text.str(), cfg->writing_style == 1);
  }
  return portrait_result::output;
}

void apply_backspaces(std::string& text) { apply_backspaces(text, {}); }

void apply_backspaces(std::string& text, std::span<size_t> offsets) {
  if (text.find('\b') == std::string::npos) return;
  std::string out;
  out.reserve(text.size());
  terminal_line line;
  // The offsets in the order of the text, so that each byte looks only at the next one.
  std::vector<size_t> order(offsets.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return offsets[a] < offsets[b]; });
  size_t next = 0;
  std::vector<size_t> carried;  // offsets whose byte left nothing on the screen
  auto reached = [&](size_t i) {
    std::vector<size_t> ks;
    ks.swap(carried);
    for (; next < order.size() && offsets[order[next]] <= i; ++next) ks.push_back(order[next]);
    return ks;
  };
  auto place = [&](size_t k, size_t at) { offsets[k] = at; };
  const std::string_view t = text;
  for (size_t i = 0; i < t.size();) {
    if (i == 0 || t[i - 1] == '\n') {
      const size_t end = std::min(t.find('\n', i), t.size() - 1);
      const std::string_view whole = t.substr(i, end + 1 - i);
      if (whole.find('\b') == std::string_view::npos) {
        for (; next < order.size() && offsets[order[next]] <= end; ++next)
          offsets[order[next]] = out.size() + (std::max(offsets[order[next]], i) - i);
        line.pass(out, whole);
        i = end + 1;
        continue;
      }
    }
    std::vector<size_t> ks = reached(i);
    const unsigned char c = static_cast<unsigned char>(t[i]);
    if (c == '\b') {
      line.back();
      carried = std::move(ks);
      ++i;
      continue;
    }
    if (c == '\n') {
      line.flush(out, place);
      for (size_t k : ks) offsets[k] = out.size();
      out.push_back('\n');
      ++i;
      continue;
    }
    size_t n = escape_len(t.substr(i));
    if (n > 0) {
      line.escape(t.substr(i, n), ks);
    } else {
      n = std::min(sign_len(c), t.size() - i);
      line.sign(t.substr(i, n), ks);
    }
    i += n;
  }
  line.flush(out, place);
  for (size_t k : reached(t.size())) offsets[k] = out.size();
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
  return molk_strf("%.*s__%02d-%02d-%d--%02d-%02d-%02d", static_cast<int>(label.size()), label, now.tm_mday,
                   now.tm_mon + 1, now.tm_year + 1900, now.tm_hour, now.tm_min, now.tm_sec);
}
