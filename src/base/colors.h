// Every colour escape of the system, as named constants. molk-plain is built
// with MOLK_PLAIN defined, which makes every constant empty.
#pragma once
#include <string_view>

#ifdef MOLK_PLAIN
#define MOLK_ESC_(code) ""
#else
#define MOLK_ESC_(code) "\033[" code "m"
#endif

#define C_RESET MOLK_ESC_("0")
#define C_RED MOLK_ESC_("0;31")
#define C_GREEN MOLK_ESC_("0;32")
#define C_YELLOW MOLK_ESC_("0;33")
#define C_BLUE MOLK_ESC_("0;34")
#define C_MAGENTA MOLK_ESC_("0;35")
#define C_CYAN MOLK_ESC_("0;36")
#define C_BOLD_RED MOLK_ESC_("1;31")
#define C_BOLD_GREEN MOLK_ESC_("1;32")
#define C_BOLD_YELLOW MOLK_ESC_("1;33")
#define C_BOLD_BLUE MOLK_ESC_("1;34")
#define C_BOLD_MAGENTA MOLK_ESC_("1;35")
#define C_BOLD_CYAN MOLK_ESC_("1;36")

// The escape byte itself and the reset escape, for routines that recognise
// escapes in text (in both builds).
inline constexpr char kEsc = '\033';
inline constexpr const char* kResetEscape = "\033[0m";
// How every escape that resets the colours starts (the colour escapes begin with a reset).
inline constexpr std::string_view kResetLead = "\033[0";

// Colour setters: each prints its escape to standard output.
void reset_color();
void red();
void red_b();
void green();
void green_b();
void yellow();
void yellow_b();
void blue();
void blue_b();
void magenta();
void magenta_b();
void cyan();
void cyan_b();
