// Console output primitives: counting displayed signs in coloured UTF-8 text,
// cutting and filtering it, and the word-wrapping printers that every screen
// and composer uses, to the console or appended to a bounded buffer.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "base/buffers.h"
#include "base/text_args.h"

// Start column meaning "no indent before the first sign".
inline constexpr uint32_t kNoFirstIndent = 0xFFFFFFFFu;

// Byte length of the escape at text[0] (4 for the reset, 7 for another escape opener,
// 1 for a lone ESC); 0 when text does not start with ESC.
size_t escape_len(std::string_view text);
// Position of the first byte at or after p that begins no escape: what a screen
// shows next, the same in both builds.
size_t past_escapes(std::string_view text, size_t p);
// True when the space at p stands between two shown signs, escapes looked past:
// a place where a line may break, the same in both builds.
bool space_between_shown_signs(std::string_view text, size_t p);
// Byte length of the UTF-8 sign led by byte b (1 for a byte that begins no sign).
size_t sign_len(unsigned char b);
// True for a byte that opens a displayed sign (ASCII or a UTF-8 lead byte).
bool opens_sign(unsigned char b);
// The printers' steps through a text: the sign at t[p] (never past the end), the
// escape there, and whether the text ends at p (its end or a zero byte).
inline size_t sign_at(std::string_view t, size_t p) {
  const size_t n = sign_len(static_cast<unsigned char>(t[p]));
  return p + n > t.size() ? t.size() - p : n;
}
inline size_t escape_at(std::string_view t, size_t p) { return escape_len(t.substr(p)); }
inline bool at_end(std::string_view t, size_t p) { return p >= t.size() || t[p] == '\0'; }
// The first bytes of text, at most n, cut before a sign rather than inside it.
std::string_view cut_at_sign(std::string_view text, size_t n);

// Number of displayed signs (escapes count nothing, a newline counts one).
uint16_t signs_in_multibyte_s(std::string_view text);
// Bytes of the first n signs with the escapes among and after them (a cut there
// splits no sign nor escape).
size_t signs_prefix_len(std::string_view text, uint16_t n);
// Copies those bytes to dest; returns how many.
size_t print_x_signs_from_mbyte_s(std::string& dest, uint16_t n, std::string_view text);
// Deletes every escape from the first length bytes and cuts the text after them.
void filter_colors_out(std::string& text, size_t length = std::string::npos);

// Word-wrapping printer: prints (dest null) or appends to dest; returns the bytes appended.
size_t smooth_print_by_width_2_v(out_buf* dest, uint32_t start_column, composed indent, int width,
                                 float delay, own_text format, std::span<const pr_arg> args);
template <class... A>
size_t smooth_print_by_width_2(out_buf* dest, uint32_t start_column, composed indent, int width,
                               float delay, own_text format, const A&... args) {
  const pr_arg packed[sizeof...(A) + 1] = {pr_arg(args)..., pr_arg()};
  return smooth_print_by_width_2_v(dest, start_column, indent, width, delay, format,
                                   std::span<const pr_arg>(packed, sizeof...(A)));
}

// A long text printed to the console as smooth_print_by_width_2 prints it from column
// 0 at no delay, as a listing: in blocks of whole lines, with a stop point between
// them (base/stops.h). Only for a text whose printing is a step of its own: a file
// it is written to, and the notice of that, come after.
void smooth_print_listing(composed indent, int width, composed text);
// Plain wrapping printer to the console: no directives.
void smooth_print_by_width(int no_first_indent, composed indent, int width, composed text,
                           float delay);
// Prints byte by byte with a delay of molk_sleep(7000 x delay) per byte.
void smooth_print(composed text, float delay);
// n newlines / n spaces / the text n times.
void prl(int n);
void prs(int n);
void pr_seq(composed text, int n);
// One horizontal frame line: kind "top", "middle" or "bottom".
void print_border(std::string_view kind, own_text colour, int indent, int width);
// Letter-spaced copy of source: each of its first bytes followed by `spaces` blanks.
std::string add_space_kerning(std::string_view source, uint16_t spaces, uint16_t declared_len);
// Sleeps n / 10,000 milliseconds.
void molk_sleep(int32_t n);

// Console output at zero pause goes out in blocks of about this size.
inline constexpr size_t kConsoleBlock = 1 << 16;

// Writes text to standard output as one block; molk-plain shows an escape byte
// that came with the text as '?'. Only a text printed as it is: the program's
// own, what the formatter made, or composed(text) said on purpose.
void console_write(composed text);
// While one lives, what goes to the console is held, and written when it is released
// or ends: a file lock is let go before anything printed under it goes out, so a
// terminal that is not read holds up no other instance. Pauses between signs are
// not made while output is held. One inside another holds nothing of its own.
class console_holdback {
 public:
  console_holdback();
  ~console_holdback() { release(); }
  console_holdback(const console_holdback&) = delete;
  console_holdback& operator=(const console_holdback&) = delete;
  // Writes what was held and holds no more.
  void release();

 private:
  bool holding_;
};
// Writes what any holdback holds, and nothing is held from then on: the process ends.
void console_end_holding();
// True while a holdback holds what goes to the console.
bool console_held();
// printf-style formatting into a string of any length: the directives of printf
// ("%-16.1f", "%.*s", "%02d" ...), each taking the next argument; a text argument
// is shown as shown_arg gives it.
formatted molk_strf_v(own_text format, std::span<const pr_arg> args);
template <class... A>
formatted molk_strf(own_text format, const A&... args) {
  const pr_arg packed[sizeof...(A) + 1] = {pr_arg(args)..., pr_arg()};
  return molk_strf_v(format, std::span<const pr_arg>(packed, sizeof...(A)));
}
// n copies of a text printed as it is (none when n <= 0): rules, runs of blanks and signs.
formatted repeated(composed piece, int n);
// The same formatting added to a store as out_buf::append adds a text: all of it,
// or nothing and the overflow marked. No text of its own is made first.
bool append_strf_v(out_buf& dest, own_text format, std::span<const pr_arg> args);
template <class... A>
bool append_strf(out_buf& dest, own_text format, const A&... args) {
  const pr_arg packed[sizeof...(A) + 1] = {pr_arg(args)..., pr_arg()};
  return append_strf_v(dest, format, std::span<const pr_arg>(packed, sizeof...(A)));
}
