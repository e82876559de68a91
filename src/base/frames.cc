/*
 * Lays out text blocks whose lines end in newlines and are measured in displayed signs: it pads
 * lines to a width, sets two blocks side by side, and builds centred titles, dated lines and the
 * framed portrait headers and footers. Each rebuilt block passes through laid_out before it is
 * stored back into a formatted or an out_buf. merge_frames first pads a shorter left block with
 * blank lines. merge_into then sizes the merged text and appends it, or returns false so that
 * size_notice prints a warning. Out_buf appends report failure instead of growing, and the callers
 * pass that result on.
 */
#include "base/frames.h"

#include <cstring>
#include <vector>

#include "base/colors.h"
#include "base/config.h"
#include "base/messages.h"
#include "base/output.h"

namespace {
// The lines of a block without their newlines; text after the last newline counts as a line.
std::vector<std::string_view> lines_of(std::string_view block) {
  // A trailing newline adds no empty line, and an empty block gives no lines.
  std::vector<std::string_view> out;
  size_t p = 0;
  while (p < block.size()) {
    size_t nl = block.find('\n', p);
    if (nl == std::string_view::npos) {
      out.push_back(block.substr(p));
      break;
    }
    out.push_back(block.substr(p, nl - p));
    p = nl + 1;
  }
  return out;
}

// Each line, including text after the last newline, gets blanks up to width signs, and longer
// lines stay as they are. A final newline starts no further line, so "ab\n" at width 4 gives "ab
// \n".
std::string padded(std::string_view block, int width) {
  std::string out;
  out.reserve(block.size());
  size_t p = 0;
  while (p < block.size()) {
    size_t nl = block.find('\n', p);
    size_t end = nl == std::string_view::npos ? block.size() : nl;
    std::string_view line = block.substr(p, end - p);
    out.append(line);
    int signs = signs_in_multibyte_s(line);
    if (signs < width) out.append(static_cast<size_t>(width - signs), ' ');
    if (nl == std::string_view::npos) break;
    out.push_back('\n');
    p = nl + 1;
  }
  return out;
}

// The left block with blank lines of its width added up to the right block's line count.
std::string left_filled(std::string_view left, std::string_view right) {
  std::string out(left);
  // Lines are counted by newlines, so left "ab\ncd\n" beside right "1\n2\n3\n4\n" is 2 lines short
  // and gets two lines of two blanks.
  int missing = count_chars(right, '\n') - count_chars(left, '\n');
  if (missing > 0) {
    // The blank lines are as wide as the widest left line, which keeps the right column aligned.
    std::string blank(count_frame_real_w(left), ' ');
    blank.push_back('\n');
    for (int i = 0; i < missing; ++i) out.append(blank);
  }
  return out;
}

// Blocks laid out: only the bytes of the composed blocks given, blanks and line
// ends, so the result prints as the blocks do.
composed laid_out(const std::string& text) {
  return trusted_composed(text, "lines of composed blocks, padded and set side by side with blanks");
}

void size_notice(const molk_config* cfg) {
  fine_notify_no_nl(cfg, C_RED "\n размер объединяемых кадров превышает выделенную память \n\n\n\n",
                    C_RED "\n total size of joint frames exceeds frame memory limit \n\n\n\n");
}

// The merged lines, or false when they would not fit beside what dest holds.
bool merge_into(out_buf& dest, std::string_view left, std::string_view right, int gap) {
  std::vector<std::string_view> l = lines_of(left), r = lines_of(right);
  // On lines one block lacks, that block adds nothing but the gap is still written, so right lines
  // keep their column.
  size_t count = l.size() > r.size() ? l.size() : r.size();
  size_t g = gap > 0 ? static_cast<size_t>(gap) : 0;
  size_t need = 0;
  for (size_t i = 0; i < count; ++i)
    need += (i < l.size() ? l[i].size() : 0) + g + (i < r.size() ? r[i].size() : 0) + 1;
  // need counts the merged bytes, not the inputs. Ten lines of "aaaa" beside "b" with gap 4 need
  // 10 × 10 = 100 bytes, and a dest of capacity 100 refuses them because len + need must stay
  // below capacity.
  if (dest.len() + need >= dest.capacity) return false;
  std::string out;
  out.reserve(need);
  for (size_t i = 0; i < count; ++i) {
    if (i < l.size()) out.append(l[i]);
    out.append(g, ' ');
    if (i < r.size()) out.append(r[i]);
    out.push_back('\n');
  }
  return dest.append(laid_out(out));
}

own_text centre_blanks(int width, std::string_view title) {
  // A five-sign title gets (51 - 5) / 2 - 1 = 22 blanks at width 51 and 41 at width 89. A title
  // wider than width gives a negative count, which becomes 0.
  int l = (width - static_cast<int>(signs_in_multibyte_s(title))) / 2 - 1;
  return own_text::blanks(l > 0 ? static_cast<size_t>(l) : 0);
}
}  // namespace

uint16_t count_frame_real_w(std::string_view block) {
  uint16_t widest = 0;
  for (std::string_view line : lines_of(block)) {
    uint16_t w = signs_in_multibyte_s(line);
    if (w > widest) widest = w;
  }
  return widest;
}

formatted& align_frame_border(formatted& block, int width) {
  const std::string p = padded(block, width);
  block.clear();
  block += laid_out(p);
  return block;
}

out_buf& align_frame_border(out_buf& block, int width) {
  const std::string p = padded(block.view(), width);
  block.assign(laid_out(p));
  return block;
}

// Counting stops at the first zero byte, so bytes after it are ignored.
int count_chars(std::string_view text, char byte) {
  int n = 0;
  for (char c : text) {
    if (c == '\0') break;
    if (c == byte) ++n;
  }
  return n;
}

out_buf& merge_frames(const molk_config* cfg, out_buf& dest, formatted& left, composed right, int gap) {
  const std::string filled = left_filled(left, right.view());
  // left is replaced in place by its padded form, so the caller sees the added blank lines.
  left.clear();
  left += laid_out(filled);
  // dest is not cleared here, so the merged lines follow whatever it already holds.
  if (!merge_into(dest, left, right.view(), gap)) size_notice(cfg);
  return dest;
}

out_buf& merge_frames(const molk_config* cfg, out_buf& dest, out_buf& left, composed right, int gap) {
  // When left cannot hold its padded form, the notice is printed and nothing is merged.
  if (!left.assign(laid_out(left_filled(left.view(), right.view())))) {
    size_notice(cfg);
    return dest;
  }
  if (!merge_into(dest, left.view(), right.view(), gap)) size_notice(cfg);
  return dest;
}

char* clear_str(char* buffer, size_t n) {
  // A null buffer is returned with nothing written.
  if (buffer) std::memset(buffer, 0, n);
  return buffer;
}

void clear_prec_frame() { prec_frame.clear(); }

void molk_info__constr_text_name(formatted& dst, int width, composed title) {
  dst = formatted();
  dst += centre_blanks(width, title.view());
  dst += title;
}

void molk_info__constr_header_underscore(formatted& dst, own_text mark, int width, composed title) {
  dst = formatted();
  dst += centre_blanks(width, title.view());
  // One mark per displayed sign, so the underline starts in the title's column and is exactly as
  // wide as the title appears.
  dst += repeated(mark, signs_in_multibyte_s(title.view()));
}

void molk_info__constr_text_date(formatted& dst, std::string_view word, std::string_view day,
                                 std::string_view month, std::string_view year) {
  dst += molk_strf(C_MAGENTA " || " C_RED "%s%s" C_GREEN "%s" C_RED "." C_GREEN "%s" C_RED "." C_GREEN "%s" C_MAGENTA
                             " || ",
                   word, word.empty() ? own_text("") : own_text(" "), day, month, year);
}

size_t prtrt_constr___uni_header(const molk_config* cfg, out_buf& buf, composed title, int blank_lines) {
  const bool narrow = scm(cfg) == 1;
  // The same width centres both the title and its underline.
  const int width = narrow ? 51 : 89;
  formatted t, u;
  molk_info__constr_text_name(t, width, title);
  molk_info__constr_header_underscore(u, "—", width, title);
  formatted out;
  out +=
      narrow ? own_text(C_MAGENTA "      –  –  –  –  –  –  –  –  –  –  –  – \n" C_GREEN
                         ". - - ''''''''''''''''''''''''''''''''''' - - .\n" C_GREEN)
             : own_text(C_MAGENTA "         –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  – \n" C_GREEN
                         " .- - - '''''''''''''''''''''''''''''''''''''''''''''''''''''''''''''''''''''''' - - -.\n" C_GREEN);
  out += t + "\n" C_BLUE + u + "\n";
  out += repeated("\n", blank_lines);
  // The header is built whole and appended in one call, so a buffer without room takes none of it
  // and 0 is returned.
  return buf.append(out) ? out.size() : 0;
}

size_t prtrt_constr___uni_footer(const molk_config* cfg, out_buf& buf, int blank_lines) {
  formatted out;
  out +=
      scm(cfg) == 1
          ? own_text(C_GREEN "' - - ................................... - - '\n" C_MAGENTA
                    "      –  –  –  –  –  –  –  –  –  –  –  – \n")
          : own_text(C_GREEN " '- - - ........................................................................ - - -'\n" C_MAGENTA
                    "         –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  – \n");
  out += repeated("\n", blank_lines);
  // As with the header, 0 means that nothing was appended.
  return buf.append(out) ? out.size() : 0;
}
