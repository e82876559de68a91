// What the printers, the notices and the formatter are given: the program's own
// texts, which reach the screen as they are, and every other text, which is
// outside text and is shown through shown_text when it is formatted. Nothing
// needs to be filtered by hand: a text is outside unless it says otherwise.
#pragma once
#include <cstddef>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

inline constexpr size_t kMostBlanks = 128;
namespace text_args_detail {
// Runs of 0 to kMostBlanks blanks, each ending in a zero byte as a literal does.
struct blank_runs {
  char run[kMostBlanks + 1][kMostBlanks + 1] = {};
  constexpr blank_runs() {
    for (size_t n = 0; n <= kMostBlanks; ++n)
      for (size_t k = 0; k < n; ++k) run[n][k] = ' ';
  }
};
inline constexpr blank_runs kBlankRuns{};

// The length of a text fixed while compiling. It reads the array, so only one the
// compiler knows (a literal, a constexpr array) is a constant here: a buffer
// filled at run time fails to compile.
template <size_t N>
consteval size_t literal_length(const char (&literal)[N]) {
  if (literal[N - 1] != '\0') throw "an own text ends in a zero byte, as a literal does";
  return N - 1;
}
}  // namespace text_args_detail

// A text written in the program's sources: a string literal (checked while
// compiling) or a pick of two. Formats are own texts, so no outside text can
// ever be read as a format.
class own_text {
 public:
  template <size_t N>
  consteval own_text(const char (&literal)[N])
      : text_(literal), size_(text_args_detail::literal_length(literal)) {}
  // A writable array is a buffer, never a literal.
  template <size_t N>
  own_text(char (&)[N]) = delete;
  constexpr own_text() = default;

  constexpr const char* c_str() const { return text_ ? text_ : ""; }
  constexpr std::string_view view() const { return {c_str(), size_}; }
  constexpr size_t size() const { return size_; }
  constexpr bool empty() const { return size_ == 0; }
  constexpr operator std::string_view() const { return view(); }
  constexpr operator const char*() const { return c_str(); }

  // n blanks, n at most kMostBlanks: an indent of the program's own.
  static constexpr own_text blanks(size_t n);
  // The text past its first n bytes (none when it is shorter): a narrower indent.
  constexpr own_text past(size_t n) const {
    return n >= size_ ? own_text() : own_text(text_ + n, size_ - n);
  }

 private:
  // The printers' tests feed them formats made at run time.
  friend struct own_text_for_tests;
  constexpr own_text(const char* text, size_t size) : text_(text), size_(size) {}

  // No text: a null, not "", so that the empty texts of the program's tables
  // need no address fixed at start.
  const char* text_ = nullptr;
  size_t size_ = 0;
};

// A text of the program's own that may be absent (a format without its English
// form, a prefix left as it is).
struct opt_text {
  own_text s;
  bool given = false;
  constexpr opt_text() = default;
  constexpr opt_text(std::nullptr_t) {}
  template <size_t N>
  consteval opt_text(const char (&literal)[N]) : s(literal), given(true) {}
  template <size_t N>
  opt_text(char (&)[N]) = delete;
  constexpr opt_text(own_text v) : s(v), given(true) {}
};

class composed;
class pr_arg;
class out_buf;

constexpr own_text own_text::blanks(size_t n) {
  if (n > kMostBlanks) n = kMostBlanks;
  return own_text(text_args_detail::kBlankRuns.run[n], n);
}

// What the formatter (molk_strf) made of a format of the program's own and its
// arguments: outside text in it is shown already, so it may be printed as it is.
// Only the formatter makes one from text; joining it with texts printed as they
// are (own, formatted, shown) keeps it one, and so composers build in one.
class formatted {
 public:
  // Holds nothing yet.
  formatted() = default;

  // Read as a plain string it is outside text again: nothing of it is lost but the mark.
  const std::string& str() const { return text_; }
  operator const std::string&() const { return text_; }
  std::string_view view() const { return text_; }
  operator std::string_view() const { return text_; }
  const char* c_str() const { return text_.c_str(); }
  size_t size() const { return text_.size(); }
  bool empty() const { return text_.empty(); }
  friend bool operator==(const formatted& a, std::string_view b) { return a.view() == b; }

  formatted& operator+=(const composed& more);
  // What a store holds: it takes only texts printed as they are (base/buffers.h).
  formatted& operator+=(const out_buf& store) { return append_since(store, 0); }
  // What it took since it held mark bytes (its len() read before those appends).
  formatted& append_since(const out_buf& store, size_t mark);
  // A composer builds its text in one: n blanks, and a byte of a record (a digit,
  // a cell mark) as shown text has it: itself when printable ASCII, else the mark.
  formatted& append_blanks(size_t n) {
    text_.append(n, ' ');
    return *this;
  }
  formatted& append_sign(char c);
  // Cuts the text to at most n bytes, never inside a sign or an escape.
  void truncate(size_t n);
  void reserve(size_t n) { text_.reserve(n); }
  void clear() { text_.clear(); }
  // The text, given away: the formatted text is empty after.
  std::string release() {
    std::string out = std::move(text_);
    text_.clear();
    return out;
  }
  friend formatted operator+(formatted a, const composed& b) {
    a += b;
    return a;
  }
  friend formatted operator+(formatted a, const formatted& b);
  friend formatted operator+(const composed& a, const formatted& b);
  // Joined with a plain string it is a plain string.
  template <class S>
    requires std::same_as<S, std::string>
  friend std::string operator+(S a, const formatted& b) {
    return std::move(a.append(b.text_));
  }
  template <class S>
    requires std::same_as<S, std::string>
  friend std::string operator+(const formatted& a, const S& b) {
    return a.text_ + b;
  }

 private:
  friend formatted molk_strf_v(own_text format, std::span<const pr_arg> args);
  std::string text_;
};

// Outside text as the screen may show it: only showing makes one (each control
// byte, C1 sign and byte of a malformed sign becomes a mark, as shown_text does),
// so it prints as it is. A record keeps outside text in one, so that what reads the
// record has nothing raw to print. Read as a plain string it is outside text again.
class shown {
 public:
  shown() = default;
  explicit shown(std::string_view outside) { assign(outside); }
  // Holds outside as it is shown, in the room it had.
  void assign(std::string_view outside);
  void clear() { text_.clear(); }

  const std::string& str() const { return text_; }
  std::string_view view() const { return text_; }
  operator std::string_view() const { return text_; }
  const char* c_str() const { return text_.c_str(); }
  size_t size() const { return text_.size(); }
  bool empty() const { return text_.empty(); }
  bool operator==(const shown&) const = default;
  friend bool operator==(const shown& a, std::string_view b) { return a.view() == b; }

 private:
  std::string text_;
};

// A text printed as it is: the program's own, what the formatter made, outside
// text shown, or one the program assembled that trusted_composed vouches for.
class composed {
 public:
  template <size_t N>
  consteval composed(const char (&literal)[N])
      : text_(literal, text_args_detail::literal_length(literal)) {}
  template <size_t N>
  composed(char (&)[N]) = delete;
  constexpr composed(own_text t) : text_(t.view()) {}
  composed(const formatted& t) : text_(t.view()) {}
  composed(const shown& t) : text_(t.view()) {}

  constexpr std::string_view view() const { return text_; }
  constexpr bool empty() const { return text_.empty(); }
  // Read as a plain string it is outside text again.
  constexpr operator std::string_view() const { return text_; }
  friend constexpr bool operator==(const composed& a, std::string_view b) { return a.text_ == b; }

 private:
  friend composed trusted_composed(std::string_view text, own_text why);
  constexpr explicit composed(std::string_view t) : text_(t) {}
  std::string_view text_;
};

// The one way to print a text the program assembled by hand (a table, a frame, a
// portrait) as it is: why says, in the sources, why no outside byte is in it
// unshown. Outside text goes through the formatter ("%s") instead.
inline composed trusted_composed(std::string_view text, [[maybe_unused]] own_text why) { return composed(text); }

// Two texts printed as they are, joined (own texts among them).
inline formatted operator+(const composed& a, const composed& b) {
  formatted out;
  out += a;
  out += b;
  return out;
}

inline formatted& formatted::operator+=(const composed& more) {
  text_.append(more.view());
  return *this;
}
inline formatted operator+(formatted a, const formatted& b) {
  a += b;
  return a;
}
inline formatted operator+(const composed& a, const formatted& b) {
  formatted out;
  out.text_.reserve(a.view().size() + b.size());
  out += a;
  out += b;
  return out;
}

// Outside text of many lines (a dictionary shown whole): shown line by line,
// its line breaks kept.
struct outside_lines {
  std::string_view text;
  explicit outside_lines(std::string_view t) : text(t) {}
};

// One argument of the formatted printers: a number, a sign or a text with its
// source, fixed when it is made.
class pr_arg {
 public:
  enum kind_t { INT, DBL, CHR, STR };
  // OUTSIDE texts and signs are shown through shown_text, OUTSIDE_LINES through
  // shown_lines; OWN ones print as they are.
  enum source_t : uint8_t { OUTSIDE, OUTSIDE_LINES, OWN };

  pr_arg() = default;
  pr_arg(int v) : kind_(INT), i_(v) {}
  pr_arg(long v) : kind_(INT), i_(v) {}
  pr_arg(long long v) : kind_(INT), i_(v) {}
  pr_arg(unsigned v) : kind_(INT), i_(v) {}
  pr_arg(unsigned long v) : kind_(INT), i_(static_cast<long long>(v)) {}
  pr_arg(unsigned long long v) : kind_(INT), i_(static_cast<long long>(v)) {}
  pr_arg(short v) : kind_(INT), i_(v) {}
  pr_arg(unsigned short v) : kind_(INT), i_(v) {}
  pr_arg(double v) : kind_(DBL), d_(v) {}
  pr_arg(float v) : kind_(DBL), d_(v) {}
  // A typed or read sign: a control byte shows as a mark.
  pr_arg(char v) : kind_(CHR), i_(static_cast<unsigned char>(v)) {}
  // A sign of the program's own (a frame corner, a line end).
  static pr_arg own_sign(char v) {
    pr_arg a(v);
    a.source_ = OWN;
    return a;
  }
  // A character array (a literal, a field of a record) up to its first zero byte: outside.
  template <size_t N>
  pr_arg(const char (&v)[N]) : kind_(STR), s_(v, bounded_len(v, N)) {}
  pr_arg(std::string_view v) : kind_(STR), s_(v) {}
  pr_arg(const std::string& v) : kind_(STR), s_(v) {}
  pr_arg(own_text v) : kind_(STR), source_(OWN), s_(v.view()) {}
  pr_arg(composed v) : kind_(STR), source_(OWN), s_(v.view()) {}
  pr_arg(const formatted& v) : kind_(STR), source_(OWN), s_(v.view()) {}
  pr_arg(const shown& v) : kind_(STR), source_(OWN), s_(v.view()) {}
  pr_arg(outside_lines v) : kind_(STR), source_(OUTSIDE_LINES), s_(v.text) {}
  // A bare pointer does not say where its text comes from: give a std::string_view
  // (outside text), an own_text or composed().
  template <class P>
    requires std::is_pointer_v<P>
  pr_arg(P) = delete;

  kind_t kind() const { return kind_; }
  source_t source() const { return source_; }
  // The argument as an integer (a sign as its byte, a real number cut, a text 0)
  // and as a real number.
  long long as_int() const { return kind_ == DBL ? static_cast<long long>(d_) : i_; }
  double as_double() const { return kind_ == DBL ? d_ : static_cast<double>(i_); }
  // The text of a STR argument, as given: shown_arg gives it as the screen may show it.
  std::string_view text() const { return s_; }

 private:
  static size_t bounded_len(const char* v, size_t n) {
    size_t k = 0;
    while (k < n && v[k] != '\0') ++k;
    return k;
  }
  kind_t kind_ = STR;
  source_t source_ = OUTSIDE;
  long long i_ = 0;
  double d_ = 0;
  std::string_view s_;
};

// The text of a text argument as the screen may show it: a view of the argument
// itself when nothing in it needs showing, else of held, which receives the shown text.
std::string_view shown_arg(const pr_arg& a, std::string& held);
// The sign of a '%c' argument as the screen may show it.
char shown_sign(const pr_arg& a);
