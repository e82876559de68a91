/*
 * Joins paths and texts under a byte limit, for a std::string or for a fixed char buffer, and
 * stops the program with a message when a piece would not fit. It also splits an executable's
 * path, checks and filters file names for control signs and dots, and shortens a file name so that
 * a tail fits. join_into drives create_path_l and compile_ss_l. Their char* forms build a
 * std::string first and then copy it out with store. Every limit counts a terminating zero, so the
 * content stays at most limit-1 bytes.
 */
#include "base/paths.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/colors.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/shown_text.h"

namespace {
// Shows only the first 64 bytes of the destination and ends the program through molk_fatal with
// code 1.
[[noreturn]] void overflow_stop(std::string_view piece, std::string_view dest) {
  molk_fatal(molk_strf(C_RED "\n > can't strcat(): piece overflows target buffer\n\n" C_RESET C_RED "\n   piece '%s'\n\n" C_RESET
                                 C_RED "\n   dest '%s...'\n\n" C_RESET,
                       piece, dest.substr(0, 64)),
             1);
}

// Copies a composed text into a fixed buffer of limit bytes (it already fits).
char* store(char* dest, size_t limit, const std::string& s) {
  // With limit 0 nothing is written, not even the zero. Otherwise at most limit-1 bytes are
  // copied, then the terminating zero.
  if (limit == 0) return dest;
  size_t n = s.size() < limit ? s.size() : limit - 1;
  std::memcpy(dest, s.data(), n);
  dest[n] = '\0';
  return dest;
}

void join_into(std::string& dest, size_t limit, std::initializer_list<std::string_view> pieces, bool slashes) {
  dest.clear();
  bool first = true;
  for (std::string_view p : pieces) {
    // An empty piece after the first ends the join, and later pieces are dropped: {"a", "", "b"}
    // gives "a".
    if (!first && p.empty()) break;
    // A slash is added only between pieces, and only when dest already ends in something other
    // than '/': {"dir", "f"} and {"dir/", "f"} both give "dir/f", and an empty first piece with
    // "f" gives "f".
    if (!first && slashes && !dest.empty() && dest.back() != '/') strcat_l(dest, "/", limit);
    strcat_l(dest, p, limit);
    first = false;
  }
}
}  // namespace

void strcat_l(std::string& dest, std::string_view piece, size_t limit) {
  // The +1 keeps room for a terminating zero, as in the char form. With limit 8, "abcd" plus "efg"
  // fits (7+1 = 8), but "abcd" plus "efgh" stops the program.
  if (dest.size() + piece.size() + 1 > limit) overflow_stop(piece, dest);
  dest.append(piece);
}

char* strcat_l(char* dest, std::string_view piece, size_t limit) {
  // strnlen caps the scan at limit. An unterminated buffer counts as full, so any non-empty piece
  // stops.
  size_t used = strnlen(dest, limit);
  if (used + piece.size() + 1 > limit) overflow_stop(piece, std::string_view(dest, used));
  std::memcpy(dest + used, piece.data(), piece.size());
  dest[used + piece.size()] = '\0';
  return dest;
}

std::string& create_path_l(std::string& dest, size_t limit, std::initializer_list<std::string_view> pieces) {
  join_into(dest, limit, pieces, true);
  return dest;
}

char* create_path_l(char* dest, size_t limit, std::initializer_list<std::string_view> pieces) {
  std::string s;
  join_into(s, limit, pieces, true);
  return store(dest, limit, s);
}

std::string& compile_ss_l(std::string& dest, size_t limit, std::initializer_list<std::string_view> texts) {
  join_into(dest, limit, texts, false);
  return dest;
}

char* compile_ss_l(char* dest, size_t limit, std::initializer_list<std::string_view> texts) {
  std::string s;
  join_into(s, limit, texts, false);
  return store(dest, limit, s);
}

// Takes only the first n texts, with no slashes and no stop at empty texts; n of 0 or less gives
// an empty text. The result is built aside and then assigned to dest.
std::string& compile_x_ss_l(int n, std::string& dest, size_t limit, std::initializer_list<std::string_view> texts) {
  std::string s;
  int i = 0;
  for (std::string_view t : texts) {
    if (i++ >= n) break;
    strcat_l(s, t, limit);
  }
  dest = s;
  return dest;
}

char* compile_x_ss_l(int n, char* dest, size_t limit, std::initializer_list<std::string_view> texts) {
  std::string s;
  compile_x_ss_l(n, s, limit, texts);
  return store(dest, limit, s);
}

// Instead of stopping, it reports the limit through fine_initlz, clears dest and returns 0. It
// returns 1 when the first n texts fit, counting room for a terminating zero.
int make_path_X_len_by_N_strs_l(const molk_config* cfg, std::string& dest, size_t limit, int n,
                                std::initializer_list<std::string_view> texts) {
  std::string s;
  int i = 0;
  for (std::string_view t : texts) {
    if (i++ >= n) break;
    if (s.size() + t.size() + 1 > limit) {
      std::string lim = std::to_string(limit);
      fine_initlz(cfg, "\n\n слишком много аргументов для пути размером '%s'\n\n",
                  "\n\n too much arguments for path with length '%s'\n\n", lim);
      dest.clear();
      return 0;
    }
    s.append(t);
  }
  dest = s;
  return 1;
}

// Gives a zeroed array of kLongPathSize bytes. dealloc_path clears that many bytes before
// delete[], so it takes only arrays from here; null is ignored.
char* alloc_path() { return new char[kLongPathSize]{}; }

void dealloc_path(char* path) {
  if (!path) return;
  std::memset(path, 0, kLongPathSize);
  delete[] path;
}

// Keeps everything through the last slash: "/usr/bin/x" becomes "/usr/bin/". A path with no slash
// becomes empty.
void clear_out_exec_path(std::string& path) {
  size_t cut = path.rfind('/');
  path.resize(cut == std::string::npos ? 0 : cut + 1);
}

// Keeps what follows the last slash: "/usr/bin/x" becomes "x". With no slash the result is empty,
// not the path itself.
void clear_out_exec_name(std::string& path) {
  size_t cut = path.rfind('/');
  path = cut == std::string::npos ? std::string() : path.substr(cut + 1);
}

bool is_plain_file_name(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The loop moves on by the length control_sign writes to len, one sign at a time.
  for (size_t p = 0, len = 0; p < name.size(); p += len)
    if (name[p] == '/' || control_sign(name.substr(p), &len)) return false;
  return true;
}

std::string file_name_filter(std::string_view text, std::string_view mark) {
  std::string out;
  out.reserve(text.size());
  for (size_t p = 0, len = 0; p < text.size(); p += len) {
    // A control sign is replaced whole, all its bytes, by one mark; every other sign is copied as
    // is.
    if (control_sign(text.substr(p), &len))
      out += mark;
    else
      out += text.substr(p, len);
  }
  return out;
}

// Each slash-separated part must be a plain name. So a leading or trailing slash, or "//", gives
// an empty part and false, and so does any "." or "..": "a/b" passes, "a/../b" and "/a" do not.
bool is_inside_path(std::string_view path) {
  if (path.empty()) return false;
  size_t at = 0;
  while (true) {
    size_t cut = path.find('/', at);
    if (!is_plain_file_name(path.substr(at, cut == std::string_view::npos ? std::string_view::npos : cut - at)))
      return false;
    if (cut == std::string_view::npos) return true;
    at = cut + 1;
  }
}

// Checks run in this order: empty, leading slash (a path form gets its own fault), any slash in
// the plain form, then per part empty, dots and control signs, each returned at once. A part
// longer than kFileNameMax is only remembered, the first such part, and returned after every part
// has passed.
name_check check_kept_file_name(std::string_view name, name_form form, size_t field_size) {
  if (name.empty()) return {name_fault::empty};
  if (name.front() == '/') return {form == name_form::path ? name_fault::leading_slash : name_fault::slash};
  if (form == name_form::plain && name.find('/') != std::string_view::npos) return {name_fault::slash};
  name_check longest;
  for (size_t at = 0;;) {
    const size_t cut = std::min(name.find('/', at), name.size());
    const std::string_view part = name.substr(at, cut - at);
    if (part.empty()) return {name_fault::empty_name};
    if (part == "." || part == "..") return {name_fault::dots};
    for (size_t p = 0, len = 0; p < part.size(); p += len)
      if (control_sign(part.substr(p), &len)) return {name_fault::control_sign};
    if (part.size() > kFileNameMax && longest.fault == name_fault::none)
      longest = {name_fault::name_too_long, part.size(), kFileNameMax};
    if (cut == name.size()) break;
    at = cut + 1;
  }
  if (longest.fault != name_fault::none) return longest;
  // The field keeps the name with its end.
  if (field_size == 0 || name.size() >= field_size) return {name_fault::too_long, name.size(), field_size ? field_size - 1 : 0};
  return {};
}

std::string path_with_tail(std::string_view path, std::string_view tail) {
  const size_t slash = path.rfind('/');
  const size_t name_at = slash == std::string_view::npos ? 0 : slash + 1;
  // The last name is cut at a sign boundary so that name plus tail fit in kFileNameMax bytes. A
  // tail of kFileNameMax bytes or more leaves no room, and the name is dropped while the directory
  // part stays.
  const size_t room = tail.size() < kFileNameMax ? kFileNameMax - tail.size() : 0;
  std::string out(path.substr(0, name_at));
  out += cut_at_sign(path.substr(name_at), room);
  out += tail;
  return out;
}
