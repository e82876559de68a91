// Path and text builders. Paths are pieces under the program folder joined with
// '/'; every join is bounded by the fixed path sizes, and a path that does not
// fit ends the process (exit code 1) with the red "piece overflows" message.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

struct molk_config;

inline constexpr size_t kPathSize = 1024;      // most composed paths
inline constexpr size_t kLongPathSize = 2048;  // alloc_path buffers and the bounded joins
inline constexpr size_t kFileNameMax = 255;    // bytes of the longest file name the file system takes

// Appends piece; a result that with its terminator would pass limit bytes ends the process.
void strcat_l(std::string& dest, std::string_view piece, size_t limit);
char* strcat_l(char* dest, std::string_view piece, size_t limit);

// dest = piece 1, then every further piece after a '/' (none is added when the
// text so far already ends in '/'), up to the first empty piece after the first.
std::string& create_path_l(std::string& dest, size_t limit, std::initializer_list<std::string_view> pieces);
char* create_path_l(char* dest, size_t limit, std::initializer_list<std::string_view> pieces);
template <class... S>
std::string& create_path(std::string& dest, const S&... pieces) {
  return create_path_l(dest, kLongPathSize, {std::string_view(pieces)...});
}
template <size_t N, class... S>
char* create_path(char (&dest)[N], const S&... pieces) {
  return create_path_l(dest, N, {std::string_view(pieces)...});
}
// The joined path as a new text, bounded at kLongPathSize.
template <class... S>
std::string join_path(const S&... pieces) {
  std::string p;
  create_path_l(p, kLongPathSize, {std::string_view(pieces)...});
  return p;
}

// dest = the texts joined, up to the first empty text after the first.
std::string& compile_ss_l(std::string& dest, size_t limit, std::initializer_list<std::string_view> texts);
char* compile_ss_l(char* dest, size_t limit, std::initializer_list<std::string_view> texts);
template <class... S>
std::string& compile_ss(std::string& dest, const S&... texts) {
  return compile_ss_l(dest, kLongPathSize, {std::string_view(texts)...});
}
template <size_t N, class... S>
char* compile_ss(char (&dest)[N], const S&... texts) {
  return compile_ss_l(dest, N, {std::string_view(texts)...});
}

// dest = the first n texts joined; returns dest.
std::string& compile_x_ss_l(int n, std::string& dest, size_t limit, std::initializer_list<std::string_view> texts);
char* compile_x_ss_l(int n, char* dest, size_t limit, std::initializer_list<std::string_view> texts);
template <class... S>
std::string& compile_x_ss(int n, std::string& dest, const S&... texts) {
  return compile_x_ss_l(n, dest, kLongPathSize, {std::string_view(texts)...});
}
template <size_t N, class... S>
char* compile_x_ss(int n, char (&dest)[N], const S&... texts) {
  return compile_x_ss_l(n, dest, N, {std::string_view(texts)...});
}

// Joins the first n texts when they fit in limit bytes with the terminator and
// returns 1; otherwise a notice, an emptied destination and 0.
int make_path_X_len_by_N_strs_l(const molk_config* cfg, std::string& dest, size_t limit, int n,
                                std::initializer_list<std::string_view> texts);
template <class... S>
int make_path_X_len_by_N_strs(const molk_config* cfg, std::string& dest, size_t limit, int n, const S&... texts) {
  return make_path_X_len_by_N_strs_l(cfg, dest, limit, n, {std::string_view(texts)...});
}

// A new empty kLongPathSize-byte path buffer / empties and frees one.
char* alloc_path();
void dealloc_path(char* path);

// Cuts a program path after its last '/' (the folder, ending in '/').
void clear_out_exec_path(std::string& path);
// Keeps only what follows the last '/' (the file name); empty when there is none.
void clear_out_exec_name(std::string& path);

// True for a plain file name: not empty, no '/', not "." or "..", no control sign
// (C0, DEL, C1) and no byte outside a well-formed UTF-8 sign.
bool is_plain_file_name(std::string_view name);
// Outside text made fit to stand in a file name, alike in molk and molk-plain:
// each sign that control_sign refuses (C0, DEL, C1, a byte of malformed UTF-8)
// becomes mark; an empty mark drops it. Every file name taken from outside text
// passes here.
std::string file_name_filter(std::string_view text, std::string_view mark);
// True for a path that stays inside the folder it is joined to: relative, made of
// plain file names joined by single '/'.
bool is_inside_path(std::string_view path);
// The one rule for a file name the settings keep, whether read back from them at a
// start or typed (at an option or a prompt, picked from a shown tree, given to the
// dictionaries writer): a path inside its folder (is_inside_path), or, where no path
// is taken, one plain name; each name at most kFileNameMax bytes, and the whole short
// enough for the field of field_size bytes that keeps it to hold it with its end. So
// a name the next start would refuse, or cut, is refused when typed.
enum class name_form : uint8_t { plain, path };
// Which part of the rule a name breaks; the first met, in this order.
enum class name_fault : uint8_t {
  none,
  empty,          // no name at all
  leading_slash,  // a path from the root
  slash,          // a '/' where one plain name is taken
  empty_name,     // two '/' in a row, or one at the end
  dots,           // "." or ".." as a name
  control_sign,   // a control sign (C0, DEL, C1) or a byte outside a well-formed UTF-8 sign
  name_too_long,  // one name longer than kFileNameMax bytes
  too_long,       // the whole longer than its field holds
};
struct name_check {
  name_fault fault = name_fault::none;
  size_t bytes = 0;  // of what is too long
  size_t limit = 0;  // the most bytes it may have
};
name_check check_kept_file_name(std::string_view name, name_form form, size_t field_size);
inline bool kept_file_name_fits(std::string_view name, name_form form, size_t field_size) {
  return check_kept_file_name(name, form, field_size).fault == name_fault::none;
}
// The path with tail put after its last part, that part cut at a whole sign so that
// it and the tail fit kFileNameMax bytes: a name derived from another (temporary,
// backup, "-(N)" index) can always be made, even from a name of the longest length.
std::string path_with_tail(std::string_view path, std::string_view tail);
