// The guidebook: seven bilingual chapters of outlines and sections that
// document every command, option and short control, and the help query that
// prints the whole book or the sections whose aliases occur in the query.
#pragma once
#include <cstdint>
#include <string_view>

#include "base/bilingual.h"

struct molk_config;

inline constexpr int kUsebookOutlines = 12;     // outline pairs per chapter
inline constexpr int kUsebookAliases = 16;      // aliases per section
inline constexpr int kUsebookTerms = 16;        // term entries per section
inline constexpr int kUsebookParagraphs = 8;    // paragraph pairs per section
inline constexpr int kUsebookMaxChapters = 20;  // the selection marks hold 20 x 20
inline constexpr int kUsebookMaxSections = 20;

// One term of a section: the term and its text in each language.
struct usebook_term {
  own_text ru_term = "";
  own_text ru_text = "";
  own_text en_term = "";
  own_text en_text = "";
};

// One section: title, synonyms, aliases that a query matches, summary, terms, paragraphs.
struct usebook_section {
  bi_text title;
  bi_text keywords;  // comma lists of synonyms; kept as data, read by nothing
  const char* aliases[kUsebookAliases] = {};
  bi_text summary;
  usebook_term terms[kUsebookTerms] = {};
  bi_text paragraphs[kUsebookParagraphs] = {};
};

// One chapter: name, date of its last edit, outlines and sections.
struct usebook_chapter {
  bi_text name;
  char date[16] = {};
  uint16_t section_count = 0;
  uint16_t outline_count = 0;  // informative: printing stops at the first empty outline
  bi_text outlines[kUsebookOutlines] = {};
  const usebook_section* sections = nullptr;
};

// The guidebook table: the chapter count and the chapters in order.
struct usebook {
  uint16_t chapter_count = 0;
  const usebook_chapter* chapters[kUsebookMaxChapters] = {};
};

extern const usebook_chapter usebook__chapter_0;
extern const usebook_chapter usebook__chapter_1;
extern const usebook_chapter usebook__chapter_2;
extern const usebook_chapter usebook__chapter_3;
extern const usebook_chapter usebook__chapter_4;
extern const usebook_chapter usebook__chapter_5;
extern const usebook_chapter usebook__chapter_6;
extern const usebook molk_usebook;

// Answers a help query typed at the main menu: the whole book for a bare help
// key, else every section one of whose aliases occurs in the rest of the line.
// These printers speak the language and keep the screen mode of cfg.
void guide__find_in_usebook(std::string_view input, const molk_config* cfg);

// Prints one chapter whole: separators, name and date, outlines, every section.
void guide__print_full_chapter(const usebook* book, int chapter, const molk_config* cfg);
// Prints the rule that opens (kind 1) or closes (kind 2) a chapter.
void guide__print_chapter_separator(const usebook* book, int kind, const molk_config* cfg);
// Prints the outlines of a chapter up to the first empty one.
void guide__print_chapter_outlines(const usebook* book, int chapter, const molk_config* cfg);
// Prints one section: title, summary, term entries and paragraphs.
void guide__print_one_section(const usebook* book, int chapter, int section, const molk_config* cfg);
// Prints the date and the name of a chapter.
void guide__print_chapter_name_and_date(const usebook* book, int chapter, const molk_config* cfg);
