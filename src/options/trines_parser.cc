/*
 * Turns any text into a list of distinct trines: digits are collected three at a time, skipping
 * every other character, each group is sorted ascending, and a group with a repeated digit becomes
 * "123".
 */
#include "options/trines_parser.h"

#include <algorithm>
#include <cstring>

int32_t load_trines_structure(std::string_view text, char (*list)[4], int capacity) {
  if (capacity <= 0) return 0;
  text = text.substr(0, std::min(text.size(), kTrinesTextLimit));
  // Zeroing every entry leaves the one after the last stored trine empty.
  std::memset(list, 0, static_cast<size_t>(capacity) * 4);
  int count = 0;
  char group[3];
  int filled = 0;
  for (char c : text) {
    if (c < '0' || c > '9') continue;
    group[filled++] = c;
    if (filled < 3) continue;
    filled = 0;
    if (group[0] == group[1] || group[1] == group[2] || group[0] == group[2]) {
      group[0] = '1';
      group[1] = '2';
      group[2] = '3';
    }
    std::sort(group, group + 3);
    bool seen = false;
    for (int i = 0; i < count && !seen; ++i) seen = std::memcmp(list[i], group, 3) == 0;
    if (seen) continue;
    if (count == capacity) break;  // full: the first distinct trines stay
    std::memcpy(list[count], group, 3);
    list[count][3] = '\0';
    ++count;
  }
  return count;
}
