/*
 * Prints the guidebook table to the console through molk_fine_printer, laying every piece out for
 * the configured language, screen mode and notification width. look_of reduces the config to those
 * three values, by_mode picks one of three numbers per mode, and layout turns a margin, width,
 * indents and prefixes into the pr_args each print call takes. A full chapter is an opening rule,
 * then name and date, outlines, each section and a closing rule. The help query either prints
 * every chapter, or marks sections by alias in one pass and prints only the marked ones, under
 * their chapter outlines, in a second.
 */
#include "guide/guidebook.h"

#include <cstring>
#include <string>

#include "base/bilingual.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/fine_printer.h"
#include "base/output.h"

// chapter_count must equal the number of pointers filled in, because chapter_of trusts it; the
// slots past the seventh stay null.
const usebook molk_usebook = {
    7,
    {&usebook__chapter_0, &usebook__chapter_1, &usebook__chapter_2, &usebook__chapter_3, &usebook__chapter_4,
     &usebook__chapter_5, &usebook__chapter_6},
};

namespace {

// Each key is both an exact whole-book request and a prefix stripped from a search; prefix removal
// uses key.size(), so a key of several bytes is removed whole.
constexpr std::string_view kHelpKeys[] = {"?", "h", "р", "ч", "x"};

// Turns a null alias slot into an empty view, so the alias scan stops at the first unfilled entry
// of the zero-initialised array.
std::string_view txt(const char* p) { return p ? std::string_view(p) : std::string_view(); }

// What the printers need to know of the configuration.
struct look {
  int lang = 0;
  // Kept within 1..3; it selects the column that by_mode returns.
  int mode = 1;
  int W = 51;  // notification width
};

look look_of(const molk_config& cfg) {
  look l;
  l.lang = yaz(&cfg);
  // Any out-of-range mode, such as 0 or 4, falls back to 1, so the profile index below is always
  // 1, 2 or 3.
  l.mode = cfg.screen_mode >= 1 && cfg.screen_mode <= 3 ? cfg.screen_mode : 1;
  int w = cfg.screen_profiles[l.mode].notify_width;
  // A width of zero or less is replaced: 51 in mode 1, 85 in modes 2 and 3.
  l.W = w > 0 ? w : (l.mode == 1 ? 51 : 85);
  return l;
}

// Mode 1 gives a, mode 2 gives b, any other mode gives c, which after look_of means mode 3.
int by_mode(const look& l, int a, int b, int c) { return l.mode == 1 ? a : (l.mode == 2 ? b : c); }
int16_t margin_of(const look& l) { return static_cast<int16_t>(by_mode(l, 0, 1, 24)); }

// Width is clamped to at least 1, so a small W minus a per-mode deduction (W 3 in mode 1 gives 3 -
// 4 = -1) still reaches the printer as 1.
pr_args layout(int margin, int width, int first, int other, own_text first_prefix, own_text other_prefix,
               float delay) {
  pr_args a;
  pr_args_init(&a);
  a.margin = static_cast<int16_t>(margin);
  pr_args_modif(&a, static_cast<int16_t>(width > 1 ? width : 1), static_cast<int16_t>(first),
                static_cast<int16_t>(other), first_prefix, other_prefix);
  a.delay = delay;
  return a;
}

// The text printer of titles, summaries, names and outlines (without prefixes).
pr_args text_layout(const look& l) {
  // Mode 1 with W 51 gives margin 0, width 47 and indent 2; mode 3 with W 85 gives margin 24,
  // width 77 and indent 6.
  int ind = by_mode(l, 2, 6, 6);
  return layout(margin_of(l), l.W - by_mode(l, 4, 6, 8), ind, ind, "", "", 0.01f);
}

// Returns null for a null book, a negative index, an index at or past chapter_count, or one past
// the 20-slot array.
const usebook_chapter* chapter_of(const usebook* book, int chapter) {
  if (!book || chapter < 0 || chapter >= book->chapter_count || chapter >= kUsebookMaxChapters) return nullptr;
  return book->chapters[chapter];
}

// Kind 1 opens a chapter and every other kind closes it. Width W + 8 keeps the rule on one line:
// in mode 1 the rule is 47 dashes between two marks, 49 signs in all.
void separator(const look& l, int kind) {
  pr_args a = layout(by_mode(l, 1, 1, 25), l.W + 8, 0, 0, "", "", 0.001f);
  const bool narrow = l.mode == 1;
  const int n = narrow ? 47 : 79;
  const own_text tail = narrow ? own_text("") : own_text(" ");
  if (kind == 1) {
    const formatted open = "." + repeated("-", n) + "." + tail;
    // The reset rides on the rule's own line, so the margin is written once.
    molk_fine_printer(nullptr, &a, C_RESET "%s\n", open);
    molk_fine_printer(nullptr, &a, "\n");
  } else {
    const formatted close = "`" + repeated("-", n) + "`" + tail;
    // The blanks centre the decoration under the rule: narrow 21 + 7 + 21 = 49, wide 27 + 27 + 27
    // = 81, the 79 dashes plus their two end marks.
    const own_text blanks = own_text::blanks(narrow ? 21 : 27);
    formatted decor;
    decor += blanks;
    decor += narrow ? own_text("' , ' ,") : own_text("' , ' ,   ' , ' ,   ' , ' ,");
    decor += blanks;
    molk_fine_printer(nullptr, &a, "%s\n", close);
    // The colour is switched on a line of its own and reset on the line after, so only the
    // decoration row is magenta.
    molk_fine_printer(nullptr, &a, C_MAGENTA "\n");
    molk_fine_printer(nullptr, &a, "%s\n", decor);
    molk_fine_printer(nullptr, &a, C_RESET "\n");
  }
}

void name_and_date(const look& l, const usebook_chapter& ch) {
  pr_args a = layout(margin_of(l), l.W - by_mode(l, 4, 6, 8), by_mode(l, 0, 4, 4), by_mode(l, 2, 6, 6), "", "",
                     0.01f);
  // strnlen caps the read at 16 bytes, so a date that fills the field with no terminator is still
  // read within bounds.
  std::string_view date(ch.date, strnlen(ch.date, sizeof ch.date));
  molk_fine_printer(nullptr, &a, C_BLUE "%s" C_RESET "  :  " C_RESET "%s" C_RESET "\n\n", date,
                    pick(l.lang, ch.name));
}

void outlines(const look& l, const usebook_chapter& ch) {
  int ind = by_mode(l, 2, 6, 6);
  // The first line of each outline carries the star prefix and wrapped lines a bar, so each
  // outline reads as one block.
  pr_args a = layout(margin_of(l), l.W - by_mode(l, 4, 6, 8), ind, ind, C_RESET "* * *  ", "| ", 0.01f);
  for (const bi_text& o : ch.outlines) {
    const own_text s = pick(l.lang, o);
    // Printing stops at the first outline that is empty in the chosen language; later ones are
    // never reached.
    if (s.empty()) break;
    molk_fine_printer(nullptr, &a, C_BLUE "%s\n\n", s);
  }
  pr_args plain = text_layout(l);
  molk_fine_printer(nullptr, &plain, "\n");
}

void one_section(const look& l, const usebook_section& s) {
  pr_args text = text_layout(l);
  if (const own_text t = pick(l.lang, s.title); !t.empty())
    molk_fine_printer(nullptr, &text, C_BOLD_RED "> %s\n\n", t);
  if (const own_text t = pick(l.lang, s.summary); !t.empty())
    molk_fine_printer(nullptr, &text, C_RESET "* " C_BLUE "%s\n\n", t);

  const int term_first = by_mode(l, 4, 8, 8);
  for (const usebook_term& e : s.terms) {
    // Picks the Russian or English field by l.lang; an empty term ends the list.
    const own_text term = pick(l.lang, e.ru_term, e.en_term);
    if (term.empty()) break;
    const own_text body = pick(l.lang, e.ru_text, e.en_text);
    // The continuation indent is the term's sign count plus 4 for the separator plus the first
    // indent, so wrapped text lines up under the body: a 3-sign term in mode 1 gives 3 + 4 + 4 =
    // 11.
    int other = signs_in_multibyte_s(term) + 4 + term_first;
    pr_args a = layout(margin_of(l), l.W - by_mode(l, 8, 10, 12), term_first, other, "", "", 0.01f);
    molk_fine_printer(nullptr, &a, C_GREEN "%s" C_RED " -- " C_RESET "%s\n\n", term, body);
  }

  const int ind = by_mode(l, 2, 6, 6);
  const int pwidth = l.W - by_mode(l, 10, 12, 14);
  // Each paragraph is preceded by its own dash rule and printed with a marker on the first line
  // and a bar on the others; the list stops at the first empty paragraph.
  for (const bi_text& p : s.paragraphs) {
    const own_text body = pick(l.lang, p);
    if (body.empty()) break;
    pr_args rule = layout(margin_of(l), pwidth, ind, ind, "        ", "", 0.01f);
    molk_fine_printer(nullptr, &rule, C_CYAN "— — — — \n");
    pr_args para = layout(margin_of(l), pwidth, ind, ind, C_MAGENTA "  >>  | " C_CYAN, C_MAGENTA "      | " C_CYAN,
                          0.01f);
    molk_fine_printer(nullptr, &para, C_CYAN "%s\n\n", body);
  }
  molk_fine_printer(nullptr, &text, "\n");
}

void full_chapter(const look& l, const usebook_chapter& ch) {
  separator(l, 1);
  name_and_date(l, ch);
  outlines(l, ch);
  // Sections are walked up to section_count, so the chapter's sections array must hold at least
  // that many entries.
  for (int s = 0; s < ch.section_count; ++s) one_section(l, ch.sections[s]);
  separator(l, 2);
}

// substr clamps to the string's length, so a string shorter than the prefix simply compares
// unequal.
bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

std::string_view trim_blanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

void guide__find_in_usebook(std::string_view input, const molk_config* cfg) {
  // cfg is dereferenced without a check, so callers must pass a valid config.
  const look l = look_of(*cfg);
  const usebook& book = molk_usebook;
  console_write("\n\n");

  // Exact matches are tried first, so a bare key prints the whole book instead of searching with
  // an empty query, which would match nothing.
  for (std::string_view key : kHelpKeys) {
    if (input == key) {
      for (int c = 0; c < book.chapter_count; ++c)
        if (const usebook_chapter* ch = chapter_of(&book, c)) full_chapter(l, *ch);
      return;
    }
  }

  // Only the first key that prefixes the input is stripped, then blanks are trimmed: "ч 21 23"
  // becomes "21 23" and "? ?" becomes "?".
  std::string_view query = input;
  for (std::string_view key : kHelpKeys) {
    if (starts_with(input, key)) {
      query = input.substr(key.size());
      break;
    }
  }
  query = trim_blanks(query);

  // The 20 by 20 bounds match the caps in chapter_of and in the section loops, so no mark falls
  // outside the array.
  bool marks[kUsebookMaxChapters][kUsebookMaxSections] = {};
  for (int c = 0; c < book.chapter_count; ++c) {
    const usebook_chapter* ch = chapter_of(&book, c);
    if (!ch) continue;
    for (int s = 0; s < ch->section_count && s < kUsebookMaxSections; ++s) {
      for (const char* alias : ch->sections[s].aliases) {
        std::string_view a = txt(alias);
        if (a.empty()) break;
        // This is a substring test, not a word match: "2123" holds both "21" and "23", and the
        // query "?" left by "? ?" matches chapter 0's "?" alias.
        if (query.find(a) != std::string_view::npos) {
          marks[c][s] = true;
          break;
        }
      }
    }
  }

  // A chapter is printed only if one of its sections was marked, and without its name and date.
  for (int c = 0; c < book.chapter_count; ++c) {
    const usebook_chapter* ch = chapter_of(&book, c);
    if (!ch) continue;
    bool any = false;
    for (int s = 0; s < ch->section_count && s < kUsebookMaxSections; ++s) any = any || marks[c][s];
    if (!any) continue;
    separator(l, 1);
    outlines(l, *ch);
    for (int s = 0; s < ch->section_count && s < kUsebookMaxSections; ++s)
      if (marks[c][s]) one_section(l, ch->sections[s]);
    separator(l, 2);
  }
}

void guide__print_full_chapter(const usebook* book, int chapter, const molk_config* cfg) {
  // An invalid chapter index prints nothing; the look is rebuilt from cfg on each call.
  if (const usebook_chapter* ch = chapter_of(book, chapter)) full_chapter(look_of(*cfg), *ch);
}

void guide__print_chapter_separator(const usebook*, int kind, const molk_config* cfg) {
  // The book argument is not read; kind is passed straight to separator.
  separator(look_of(*cfg), kind);
}

void guide__print_chapter_outlines(const usebook* book, int chapter, const molk_config* cfg) {
  if (const usebook_chapter* ch = chapter_of(book, chapter)) outlines(look_of(*cfg), *ch);
}

void guide__print_one_section(const usebook* book, int chapter, int section, const molk_config* cfg) {
  const usebook_chapter* ch = chapter_of(book, chapter);
  // The section index is checked against section_count, so an out-of-range section prints nothing.
  if (ch && section >= 0 && section < ch->section_count) one_section(look_of(*cfg), ch->sections[section]);
}

void guide__print_chapter_name_and_date(const usebook* book, int chapter, const molk_config* cfg) {
  if (const usebook_chapter* ch = chapter_of(book, chapter)) name_and_date(look_of(*cfg), *ch);
}
