#include "words/dict_stamp.h"

#include <algorithm>
#include <array>
#include <functional>
#include <cstdio>

#include "base/bilingual.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/messages.h"

namespace {
const char* const kRuleEq = ".===============================================.\n";
const char* const kRuleDash = ".-----------------------------------------------.\n";
const char* const kRuleBar = "|-----------------------------------------------|\n";

struct stamp_labels {
  const char* program;
  const char* title;
  const char* letters;
  const char* extras;
  const char* key_naming;
  const char* key_format;
};
const stamp_labels kLabels[2] = {
    {" ТОРП", "ПЕЧАТЬ СЛОВАРЯ =", "число букв", "ещё начерты", "имена ключа", "поряд ключа"},
    {"MOLK", "DICTIONARY STAMP", "letters amount", "extra signs", "key naming", "key format"},
};

bool is_korean(int n) { return n == 29 || n == 30 || n == 50; }

// The stamps of alphabet n in both languages, each alphabet's built the first time
// it is asked for: a start that checks one dictionary reads one alphabet's record.
const std::array<std::string, 2>& stamps_of(int n) {
  static std::array<std::array<std::string, 2>, kAlphabetCount + 1> stamps;
  static std::array<bool, kAlphabetCount + 1> made{};
  if (!made[n]) {
    made[n] = true;
    if (const alphabet_record* a = alphabet_by_number(n))
      for (int lang = 0; lang < 2; ++lang) stamps[n][lang] = dictionarist__dict_header(lang, a, n);
  }
  return stamps[n];
}
}  // namespace

std::string dictionarist__dict_header(int language, const alphabet_record* a, int alphabet_number) {
  const stamp_labels& l = kLabels[language == 1 ? 1 : 0];
  std::string s;
  char line[512];
  s += kRuleEq;
  s += kRuleDash;
  std::snprintf(line, sizeof line, "| == / %s | %-7.7s / ====== %s |\n", l.program, kMolkVersion, l.title);
  s += line;
  s += kRuleBar;
  s += ": --- ";
  s += language == 1 ? a->name_en : a->name_ru;
  s += "\n";
  s += kRuleBar;
  std::snprintf(line, sizeof line, ": --- %s: %d\n", l.letters, a->letter_count);
  s += line;
  s += kRuleBar;
  s += "|   1    2    3    4    5    6    7    8    9 \n|   .    .    .    .    .    .    .    .    . \n|   ";
  const char* gap = is_korean(alphabet_number) ? "   " : "    ";
  for (int k = 1; k <= a->letter_count && k < kMaxLetters; ++k) {
    s += a->letters[k];
    s += gap;
    if (k % 9 == 0 && k < a->letter_count) s += "\n|\n|   ";
  }
  s += "\n";
  s += kRuleBar;
  s += kRuleBar;
  std::snprintf(line, sizeof line, ": --- %s: ", l.extras);
  s += line;
  if (a->extra_small[1][0] != '\0') {
    for (int k = 1; k <= a->extra_count && k < kMaxExtraSigns; ++k) {
      s += a->extra_small[k];
      s += "  ";
      if ((k + 1) % 9 == 0 && k + 1 <= a->extra_count) s += "\n:                ' ";
    }
    s += "\n";
  } else {
    s += "(--/--)\n";
  }
  std::snprintf(line, sizeof line, ": --- %s: %s --> %s\n", l.key_naming, a->subj_key_name, a->obj_key_name);
  s += line;
  std::snprintf(line, sizeof line, ": --- %s: [%s._/%s._]\n", l.key_format, a->subj_key, a->obj_key);
  s += line;
  s += kRuleBar;
  s += "'-----------------------------------------------'\n";
  s += "'==============================================='\n";
  if (s.size() >= kStampBufSize) s.resize(kStampBufSize - 1);
  return s;
}

std::string_view stamp_key(std::string_view stamp) {
  return stamp.size() > kStampKeyOffset ? stamp.substr(kStampKeyOffset) : stamp;
}

namespace {
// True when key occurs in text. A stamp key is some 2,800 bytes whose first byte is
// a line end or a hyphen, both common in a dictionary: a plain find stops at nearly
// every line, the skipping search jumps most of a key's length at a time.
bool text_holds(std::string_view text, std::string_view key) {
  if (key.empty()) return true;
  if (key.size() > text.size()) return false;
  const std::boyer_moore_horspool_searcher search(key.begin(), key.end());
  return std::search(text.begin(), text.end(), search) != text.end();
}
}  // namespace

bool text_has_stamp_of(std::string_view text, int n) {
  if (n < 1 || n > kAlphabetCount) return false;
  const auto& st = stamps_of(n);
  // Both languages are looked for in the head before either in the whole text: a
  // dictionary of 40 MB is not searched to its end for the stamp it does not carry
  // when the one it carries stands at its start.
  const std::string_view head = text.substr(0, kStampHeadBytes);
  for (const std::string_view part : {head, text}) {
    for (int lang = 0; lang < 2; ++lang)
      if (!st[lang].empty() && text_holds(part, stamp_key(st[lang]))) return true;
    if (part.size() == text.size()) break;
  }
  return false;
}

int dictionarist__find_one_header_in_dict(std::string_view text, std::string_view path, const alphabet_record* a,
                                          int alphabet_number, const molk_config* cfg) {
  if (alphabet_number >= 1 && alphabet_number <= kAlphabetCount && alphabet_by_number(alphabet_number) == a) {
    if (text_has_stamp_of(text, alphabet_number)) return 1;
  } else {
    for (int lang = 0; lang < 2; ++lang)
      if (text_holds(text, stamp_key(dictionarist__dict_header(lang, a, alphabet_number)))) return 1;
  }
  fine_notify(cfg, C_BLUE "> печать словаря '" C_CYAN "%s" C_BLUE "' не найдена в файле\n'" C_RESET "%s" C_BLUE "'",
              C_BLUE "> dict stamp '" C_CYAN "%s" C_BLUE "' was not found in file\n'" C_RESET "%s" C_BLUE "'",
              pick_view(cfg, a->name_ru, a->name_en), path);
  return 0;
}

namespace {
struct anchored_key {
  std::string_view key;
  size_t at = std::string_view::npos;  // of kStampAnchor after a line end in key; npos: none
};

const std::array<std::array<anchored_key, 2>, kAlphabetCount + 1>& all_keys() {
  static const auto keys = [] {
    std::array<std::array<anchored_key, 2>, kAlphabetCount + 1> k;
    for (int n = 1; n <= kAlphabetCount; ++n)
      for (int lang = 0; lang < 2; ++lang) {
        anchored_key& a = k[n][lang];
        a.key = stamp_key(stamps_of(n)[lang]);
        const size_t line = a.key.empty() ? std::string_view::npos : a.key.find(std::string("\n") += kStampAnchor);
        if (line != std::string_view::npos) a.at = line + 1;
      }
    return k;
  }();
  return keys;
}
}  // namespace

namespace {
// The first alphabet whose stamp occurs in text, 0 for none; each_anchor(look) calls
// look(p) for every place p of kStampAnchor in text, in order.
template <class EachAnchor>
int stamp_alphabet_by(std::string_view text, EachAnchor&& each_anchor) {
  const auto& keys = all_keys();
  int found = kAlphabetCount + 1;
  // A key without the anchor (none of the 54 today) is searched whole.
  for (int n = 1; n <= kAlphabetCount && found > kAlphabetCount; ++n)
    for (const anchored_key& k : keys[n])
      if (!k.key.empty() && k.at == std::string_view::npos && text_holds(text, k.key)) found = n;
  each_anchor([&](size_t p) {
    for (int n = 1; n < found; ++n)
      for (const anchored_key& k : keys[n])
        if (k.at != std::string_view::npos && p >= k.at && text.compare(p - k.at, k.key.size(), k.key) == 0) found = n;
  });
  return found > kAlphabetCount ? 0 : found;
}
}  // namespace

int stamp_alphabet_of_text(std::string_view text) {
  return stamp_alphabet_by(text, [&](auto&& look) {
    for (size_t p = text.find(kStampAnchor); p != std::string_view::npos; p = text.find(kStampAnchor, p + 1)) look(p);
  });
}

int stamp_alphabet_at_anchors(std::string_view text, std::span<const size_t> anchors) {
  return stamp_alphabet_by(text, [&](auto&& look) {
    for (size_t p : anchors) look(p);
  });
}

void notify_no_stamp_in_dict(const molk_config* cfg, std::string_view path) {
  fine_notify(cfg, C_RED "> не найдено ни одной алфавитной печати в словаре \n'%s'",
              C_RED "> no any alphabetic stamp was found in dictionary \n'%s'", path);
}

int dictionarist__find_any_header_in_dict(std::string_view text, std::string_view path, molk_config* cfg) {
  if (int n = stamp_alphabet_of_text(text)) return n;
  notify_no_stamp_in_dict(cfg, path);
  return 0;
}
