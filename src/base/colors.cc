/*
 * Each colour setter passes one escape constant from colors.h to console_write through put; with
 * MOLK_PLAIN defined those constants are empty, so the same calls leave the output's colours
 * unchanged.
 */
#include "base/colors.h"

#include <string_view>

#include "base/output.h"

namespace {
void put(own_text esc) { console_write(esc); }
}  // namespace

void reset_color() { put(C_RESET); }
void red() { put(C_RED); }
void red_b() { put(C_BOLD_RED); }
void green() { put(C_GREEN); }
void green_b() { put(C_BOLD_GREEN); }
void yellow() { put(C_YELLOW); }
void yellow_b() { put(C_BOLD_YELLOW); }
void blue() { put(C_BLUE); }
void blue_b() { put(C_BOLD_BLUE); }
void magenta() { put(C_MAGENTA); }
void magenta_b() { put(C_BOLD_MAGENTA); }
void cyan() { put(C_CYAN); }
void cyan_b() { put(C_BOLD_CYAN); }
