// Test helpers for the key index and the portrait words: the plain byte-by-byte
// search that the index must answer like, and random dictionary texts full of
// the cases it must get right.
#pragma once
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "base/test_only.h"
#include "words/dict_key_index.h"

// The key text "(K1.s|K2.o)--'".
inline std::string plain_key_text(std::string_view k1, std::string_view k2, int s, int o) {
  std::string text = "(";
  text.append(k1).append(".").append(std::to_string(s)).append("|");
  return text.append(k2).append(".").append(std::to_string(o)).append(")--'");
}

// Calls took(word) for every word of the key by the plain search of the text up to
// its first zero byte: find the key text byte by byte, take the text up to the next
// quote (none: no word), skip a word holding a reject sign, go on one byte after
// the start of the key. Stops when took returns false.
template <class Took>
void plain_key_scan(std::string_view raw, std::string_view key, Took&& took) {
  const std::string_view text = raw.substr(0, raw.find('\0'));
  for (size_t pos = 0; pos + key.size() <= text.size(); ++pos) {
    bool at_key = true;
    for (size_t i = 0; i < key.size() && at_key; ++i) at_key = text[pos + i] == key[i];
    if (!at_key) continue;
    const size_t w = pos + key.size();
    size_t q = w;
    while (q < text.size() && text[q] != '\'') ++q;
    if (q == text.size()) continue;
    const std::string_view word = text.substr(w, q - w);
    bool clean = true;
    for (char c : word) clean = clean && kWordRejectSigns.find(c) == std::string_view::npos;
    if (clean && !took(word)) return;
  }
}

inline std::vector<std::string> plain_words(std::string_view raw, std::string_view k1, std::string_view k2, int s,
                                            int o) {
  std::vector<std::string> out;
  plain_key_scan(raw, plain_key_text(k1, k2, s, o), [&](std::string_view w) {
    out.emplace_back(w);
    return true;
  });
  return out;
}

// Random dictionary text dense in keys of the given letters and in near-misses:
// keys in the middle of lines, keys inside words, unclosed, empty, long and
// rejected words, other key letters, zero bytes.
inline std::string random_dict_text(std::mt19937& rng, std::string_view k1, std::string_view k2, int pieces) {
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  static const std::string kBits[] = {"a",  "b", "ж", "ы", "α",  "'",  "''",   " ", "-", "+", "\\",
                                      "|",  ".", "(", ")", "\n", "--", ")--'", "0", "7", "x"};
  constexpr int kAllBits = 21, kLetterBits = 5;
  const std::string a(k1), b(k2);
  std::string t;
  for (int i = 0; i < pieces; ++i) {
    switch (pick(8)) {
      case 0:
      case 1:
      case 2: {  // a record; its word sometimes empty, rejected, long or unclosed
        t += plain_key_text(a, b, pick(10), pick(10));
        const int len = pick(12) == 0 ? 200 + pick(400) : pick(6);
        for (int k = 0; k < len; ++k) t += kBits[pick(pick(3) == 0 ? kAllBits : kLetterBits)];
        if (pick(6) != 0) t += "'";
        if (pick(3) == 0) t += "-«< (G1)-«x»-[y] >»-";
        if (pick(2) == 0) t += "\n";
        break;
      }
      case 3:  // other key letters, a key cut short, a sign that is no digit
        t += pick(2) ? std::string("(q.1|s.2)--'w'") : pick(2) ? "(" + a + ".1|" : "(" + a + ".x|" + b + ".1)--'w'";
        break;
      case 4:  // a key glued into the word of another
        t += "((" + a + ".5|" + b + ".5)--'" + plain_key_text(a, b, 5, 5) + "v'";
        break;
      case 5:
        t += pick(60) == 0 ? std::string(1, '\0') : std::string("\n");
        break;
      default:
        for (int k = pick(8); k > 0; --k) t += kBits[pick(kAllBits)];
        break;
    }
  }
  return t;
}
