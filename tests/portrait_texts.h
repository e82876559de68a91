// Portrait texts as the portrait files hold them, worked out independently of
// the program: the inn totals of a time name and the linear quantities view.
#pragma once
#include <cstdio>
#include <string>

// How often each digit occurs in the tritrix of a time name: the name itself,
// then each next row the pair reductions of its neighbours, down to one digit.
struct inn_totals {
  int of[10] = {};
  explicit inn_totals(std::string row) {
    while (!row.empty()) {
      std::string next;
      for (size_t i = 0; i < row.size(); ++i) {
        ++of[row[i] - '0'];
        if (i + 1 < row.size()) {
          const int s = (row[i] - '0') + (row[i + 1] - '0');
          next += static_cast<char>('0' + s / 10 + s % 10);
        }
      }
      row = next;
    }
  }
};

// View 1 (quantities) as a file holds it: the console text without its colours.
inline std::string quantities_file_text(const std::string& name_text, const std::string& digits) {
  static const int kOrder[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
  const inn_totals t(digits);
  std::string s = "\n\n[ " + name_text + " ]    ";
  for (int d : kOrder) {
    if (d == 0) s += " :|: ";
    char two[16];
    std::snprintf(two, sizeof two, "%2d", t.of[d]);
    s += std::string(two) + ". ";
    if (d >= 1 && d <= 8) s += " :: ";
  }
  return s + "\n\n";
}
