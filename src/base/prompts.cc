#include "base/prompts.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/bilingual.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/keywords.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/platform.h"
#include "base/stops.h"

namespace {
inline constexpr size_t kConsoleReadSize = 4096;

// What is read comes from feed (a test's lines, or what the console gave) at pos.
struct input_state {
  bool at_end = false;
  bool fed = false;
  std::string feed;
  size_t pos = 0;
};
input_state g_in;

// The next byte read, or EOF at the end of input. Reading input is a stop point;
// where a stop cannot be taken, the input has ended, so that no reader waits on.
int in_getc() {
  stop_point();
  if (g_in.pos < g_in.feed.size()) return static_cast<unsigned char>(g_in.feed[g_in.pos++]);
  if (g_in.fed || g_in.at_end || stop_noted()) {
    g_in.at_end = true;
    return EOF;
  }
  g_in.feed.resize(kConsoleReadSize);
  const long got = platform_console_read(g_in.feed.data(), g_in.feed.size());
  g_in.feed.resize(got > 0 ? static_cast<size_t>(got) : 0);
  g_in.pos = 0;
  if (got < 0) stop_point();
  if (got <= 0) {
    g_in.at_end = true;
    return EOF;
  }
  return static_cast<unsigned char>(g_in.feed[g_in.pos++]);
}

// Gives back the byte in_getc just read.
void in_ungetc(int c) {
  if (c != EOF && g_in.pos > 0) --g_in.pos;
}

bool is_space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Skips white space and empty lines; returns the first other byte, or EOF.
int skip_space() {
  int c;
  do {
    c = in_getc();
  } while (c != EOF && is_space(c));
  return c;
}

// Reads at most max bytes of the current line into out; returns true when the
// newline ending the line was consumed.
bool read_line_part(std::string& out, size_t max, int first = EOF) {
  int c = first;
  if (c == EOF) c = in_getc();
  while (c != EOF && c != '\n') {
    if (out.size() >= max) {
      in_ungetc(c);
      return false;
    }
    out.push_back(static_cast<char>(c));
    c = in_getc();
  }
  return c == '\n';
}

// The rest of a line that read_line_part stopped short of: a line longer than
// the limit is dropped whole. A last line without its line end is whole.
typed_line whole_or_dropped(std::string& out, bool ended) {
  if (ended || g_in.at_end) return typed_line::read;
  int c;
  do {
    c = in_getc();
  } while (c != EOF && c != '\n');
  out.clear();
  return typed_line::too_long;
}

size_t parse_width(std::string_view w) {
  size_t n = 0;
  for (char c : w) {
    if (c < '0' || c > '9') break;
    n = n * 10 + static_cast<size_t>(c - '0');
    if (n > 1'000'000) break;
  }
  return n > 0 ? n : 1;
}

own_text indent_of(const molk_config* cfg, std::string_view kind, own_text* prefix) {
  const screen_profile& p = active_profile(cfg);
  if (kind == "molk-menu") {
    *prefix = "    " C_RED;
    return p.menu_prompt_indent;
  }
  if (kind == "molk-opts") {
    *prefix = "         " C_RED;
    return p.options_prompt_indent;
  }
  if (kind == "molk-info") {
    *prefix = "    " C_RED;
    return p.info_prompt_indent;
  }
  *prefix = "";
  return "";
}

void invitation(const molk_config* cfg) {
  smooth_print(pick(cfg, {"* * *" C_RESET " Выбирай :  ", "* * *" C_RESET "  Choose :  "}), 0.7f);
  console_write(C_BOLD_CYAN);
  std::fflush(stdout);
}
}  // namespace

bool input_at_end() { return g_in.at_end; }

void input_feed(std::string text) {
  g_in = input_state{};
  g_in.fed = true;
  g_in.feed = std::move(text);
}

void input_use_console() { g_in = input_state{}; }

void molk_prompt_typed(molk_config* cfg, std::string_view kind) {
  own_text prefix;
  const own_text indent = indent_of(cfg, kind, &prefix);
  console_write(indent);
  console_write(prefix);
  invitation(cfg);
}

void molk_prompt_any(molk_config* cfg) { molk_prompt_typed(cfg, "molk-opts"); }

void clear_input_buffer() {
  int c;
  do {
    c = in_getc();
  } while (c != EOF && c != '\n');
}

void input_wait_enter() { clear_input_buffer(); }

namespace {
// One line of at most limit - 1 bytes into buffer; the rest of a longer line
// is dropped, and with whole the line itself too, with a notice.
int input_handler(const molk_config* cfg, int limit, std::string& buffer, bool whole) {
  if (limit > kMaxInputLimit) limit = kMaxInputLimit;
  const size_t max = limit > 1 ? static_cast<size_t>(limit - 1) : 0;
  std::string line;
  int got = 0;
  bool dropped = false;
  int c = in_getc();
  if (c != EOF) {
    got = 1;
    bool ended = c == '\n' ? true : read_line_part(line, max, c);
    if (whole)
      dropped = whole_or_dropped(line, ended) == typed_line::too_long;
    else if (!ended)
      clear_input_buffer();
    if (!line.empty()) buffer = line;
  }
  console_write(C_RESET "\n");
  std::fflush(stdout);
  if (dropped) long_line_notice(cfg, max);
  return got;
}

int input_handler(const molk_config* cfg, int limit, char* buffer, bool whole) {
  std::string s(buffer);
  int got = input_handler(cfg, limit, s, whole);
  if (limit > kMaxInputLimit) limit = kMaxInputLimit;
  // The buffer holds at least limit bytes, and s at most limit - 1 of them when new.
  if (s != buffer) std::snprintf(buffer, static_cast<size_t>(limit > 0 ? limit : 1), "%s", s.c_str());
  return got;
}
}  // namespace

int simple_input_handler(int limit, std::string& buffer, molk_config* cfg) { return input_handler(cfg, limit, buffer, false); }

int simple_input_handler(int limit, char* buffer, molk_config* cfg) { return input_handler(cfg, limit, buffer, false); }

int whole_input_handler(int limit, std::string& buffer, molk_config* cfg) { return input_handler(cfg, limit, buffer, true); }

int whole_input_handler(int limit, char* buffer, molk_config* cfg) { return input_handler(cfg, limit, buffer, true); }

int set_stringy_option(std::string_view width, std::string& buffer) {
  console_write(C_MAGENTA);
  std::fflush(stdout);
  const size_t max = parse_width(width);
  int c = skip_space();
  int got = 0;
  if (c != EOF) {
    std::string value;
    if (!read_line_part(value, max, c)) clear_input_buffer();
    buffer = value;
    got = 1;
  }
  console_write("\n\n" C_RESET);
  std::fflush(stdout);
  return got;
}

int set_stringy_option(std::string_view width, char* buffer) {
  std::string s;
  int got = set_stringy_option(width, s);
  if (got) {
    const size_t max = parse_width(width);
    size_t n = s.size() < max ? s.size() : max;
    std::memcpy(buffer, s.data(), n);
    buffer[n] = '\0';
  }
  return got;
}

int set_stringy_option(size_t width, std::string& buffer) {
  return set_stringy_option(std::string_view(std::to_string(width)), buffer);
}

int set_stringy_option(size_t width, char* buffer) {
  return set_stringy_option(std::string_view(std::to_string(width)), buffer);
}

int read_typed_line(std::string& out, size_t max) {
  out.clear();
  int c = skip_space();
  if (c == EOF) return 0;
  if (!read_line_part(out, max, c)) clear_input_buffer();
  // A cut at max must not keep half a sign.
  size_t lead = out.size();
  while (lead > 0 && (static_cast<unsigned char>(out[lead - 1]) & 0xC0) == 0x80) --lead;
  if (lead > 0 && out.size() - (lead - 1) < sign_len(static_cast<unsigned char>(out[lead - 1]))) out.resize(lead - 1);
  return 1;
}

typed_line read_whole_typed_line(std::string& out, size_t max) {
  out.clear();
  const int c = skip_space();
  if (c == EOF) return typed_line::at_end;
  const bool ended = read_line_part(out, max, c);
  return whole_or_dropped(out, ended);
}

size_t stringy_option_taken(size_t width) { return parse_width(std::to_string(width)); }

typed_line set_stringy_option_whole(size_t width, std::string& buffer) {
  console_write(C_MAGENTA);
  std::fflush(stdout);
  buffer.clear();
  typed_line got = typed_line::at_end;
  const int c = skip_space();
  if (c != EOF) {
    const bool ended = read_line_part(buffer, stringy_option_taken(width), c);
    got = whole_or_dropped(buffer, ended);
  }
  console_write("\n\n" C_RESET);
  std::fflush(stdout);
  return got;
}

void long_line_notice(const molk_config* cfg, size_t max) {
  fine_notify(cfg, C_RED "> строка длиннее %d байт отброшена целиком; ничего не сделано",
              C_RED "> a line longer than %d bytes is dropped whole; nothing was done", max);
}

bool read_option_answer(const molk_config* cfg, size_t width, std::string& answer) {
  const typed_line got = set_stringy_option_whole(width, answer);
  if (got == typed_line::too_long) long_line_notice(cfg, stringy_option_taken(width));
  return got == typed_line::read && !go_back(answer);
}

int set_inty_option(int* destination) {
  console_write(C_MAGENTA);
  std::fflush(stdout);
  int got = 0;
  int c = skip_space();
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    c = in_getc();
  }
  if (c >= '0' && c <= '9') {
    long long v = 0;
    while (c >= '0' && c <= '9') {
      if (v <= INT_MAX) v = v * 10 + (c - '0');
      c = in_getc();
    }
    if (negative) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    *destination = static_cast<int>(v);
    got = 1;  // the character after the number is consumed, as it was read
  } else {
    in_ungetc(c);
  }
  console_write("\n" C_RESET);
  std::fflush(stdout);
  return got;
}
