// What the printers, the notices and the formatter are given: the program's own
// texts, which reach the screen as they are, and every other text, which is
// outside text and is shown through shown_text when it is formatted. Nothing
// needs to be filtered by hand: a text is outside unless it says otherwise.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// A text written in the program's sources: a string literal (checked while
// compiling) or a pick of two. Formats are own texts, so no outside text can
// ever be read as a format.
class own_text {
 public:
  template <size_t N>
  consteval own_text(const char (&literal)[N]) : text_(literal), size_(N - 1) {}
  constexpr own_text() = default;

  constexpr const char* c_str() const { return text_ ? text_ : ""; }
  constexpr std::string_view view() const { return {c_str(), size_}; }
  constexpr size_t size() const { return size_; }
  constexpr bool empty() const { return size_ == 0; }
  constexpr operator std::string_view() const { return view(); }
  constexpr operator const char*() const { return c_str(); }

 private:
  // The printers' tests feed them formats made at run time.
  friend struct own_text_for_tests;
  constexpr own_text(const char* text, size_t size) : text_(text), size_(size) {}

  // No text: a null, not "", so that the empty texts of the program's tables
  // need no address fixed at start.
  const char* text_ = nullptr;
  size_t size_ = 0;
};

// What the formatter (molk_strf) made of a format of the program's own and its
// arguments: outside text in it is shown already, so it may be printed as it is.
struct formatted : std::string {
  formatted() = default;
  explicit formatted(std::string text) : std::string(std::move(text)) {}
};

// A text printed as it is: the program's own, what the formatter made, or one
// the program assembled from those (a table, a portrait, a frame), which must
// be said with composed(text).
struct composed {
  std::string_view text;
  template <size_t N>
  consteval composed(const char (&literal)[N]) : text(literal, N - 1) {}
  constexpr composed(own_text t) : text(t.view()) {}
  composed(const formatted& t) : text(t) {}
  explicit composed(std::string_view t) : text(t) {}
};

// Outside text of many lines (a dictionary shown whole): shown line by line,
// its line breaks kept.
struct outside_lines {
  std::string_view text;
  explicit outside_lines(std::string_view t) : text(t) {}
};

// One argument of the formatted printers: a number, a sign or a text with its source.
struct pr_arg {
  enum kind_t { INT, DBL, CHR, STR } kind = STR;
  // OUTSIDE texts and signs are shown through shown_text, OUTSIDE_LINES through
  // shown_lines; OWN ones print as they are.
  enum source_t : uint8_t { OUTSIDE, OUTSIDE_LINES, OWN } source = OUTSIDE;
  long long i = 0;
  double d = 0;
  std::string_view s;

  pr_arg() = default;
  pr_arg(int v) : kind(INT), i(v) {}
  pr_arg(long v) : kind(INT), i(v) {}
  pr_arg(long long v) : kind(INT), i(v) {}
  pr_arg(unsigned v) : kind(INT), i(v) {}
  pr_arg(unsigned long v) : kind(INT), i(static_cast<long long>(v)) {}
  pr_arg(unsigned long long v) : kind(INT), i(static_cast<long long>(v)) {}
  pr_arg(short v) : kind(INT), i(v) {}
  pr_arg(unsigned short v) : kind(INT), i(v) {}
  pr_arg(double v) : kind(DBL), d(v) {}
  pr_arg(float v) : kind(DBL), d(v) {}
  // A typed or read sign: a control byte shows as a mark.
  pr_arg(char v) : kind(CHR), i(static_cast<unsigned char>(v)) {}
  // A sign of the program's own (a frame corner, a line end).
  static pr_arg own_sign(char v) {
    pr_arg a(v);
    a.source = OWN;
    return a;
  }
  // A character array (a literal, a field of a record) up to its first zero byte: outside.
  template <size_t N>
  pr_arg(const char (&v)[N]) : kind(STR), s(v, bounded_len(v, N)) {}
  pr_arg(std::string_view v) : kind(STR), s(v) {}
  pr_arg(const std::string& v) : kind(STR), s(v) {}
  pr_arg(own_text v) : kind(STR), source(OWN), s(v.view()) {}
  pr_arg(composed v) : kind(STR), source(OWN), s(v.text) {}
  pr_arg(const formatted& v) : kind(STR), source(OWN), s(v) {}
  pr_arg(outside_lines v) : kind(STR), source(OUTSIDE_LINES), s(v.text) {}
  // A bare pointer does not say where its text comes from: give a std::string_view
  // (outside text), an own_text or composed().
  template <class P>
    requires std::is_pointer_v<P>
  pr_arg(P) = delete;

 private:
  static size_t bounded_len(const char* v, size_t n) {
    size_t k = 0;
    while (k < n && v[k] != '\0') ++k;
    return k;
  }
};

// The text of a text argument as the screen may show it: a view of the argument
// itself when nothing in it needs showing, else of held, which receives the shown text.
std::string_view shown_arg(const pr_arg& a, std::string& held);
// The sign of a '%c' argument as the screen may show it.
char shown_sign(const pr_arg& a);
