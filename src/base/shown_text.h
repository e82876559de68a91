// Text from outside the program (files, dumps, settings, the keyboard) as the
// screen may show it: nothing read or typed ever drives the terminal.
#pragma once
#include <string>
#include <string_view>

// The sign that stands for a control byte of outside text: a blank in molk,
// '?' in molk-plain.
#ifdef MOLK_PLAIN
inline constexpr char kControlShown = '?';
#else
inline constexpr char kControlShown = ' ';
#endif

// True for the bytes and signs a terminal takes as commands: C0 bytes (NUL to
// US, escape, bell, backspace, tab, line breaks), DEL and the C1 signs U+0080
// to U+009F (CSI, OSC ...) of n bytes at text[0]; *len gets n (1 for a byte
// that is no part of a well-formed UTF-8 sign, which is also a control).
bool control_sign(std::string_view text, size_t* len);
// True when text holds a control sign (a line break counts only when
// keep_line_breaks is false): when shown_text would change it.
bool holds_control_sign(std::string_view text, bool keep_line_breaks = false);
// Outside text as it is shown: each control byte, C1 sign and byte of a
// malformed UTF-8 sequence becomes one mark; valid signs stay as they are.
// The result is never longer than text.
std::string shown_text(std::string_view text, char mark = kControlShown);
// shown_text of each line of a text of many lines: its line breaks stay.
std::string shown_lines(std::string_view text, char mark = kControlShown);
// shown_text in place.
void show_in_place(std::string& text, char mark = kControlShown);
