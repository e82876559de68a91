/*
 * Gathers what the help texts tell a user to type, each item tagged with its place and its
 * language. quoted_spans finds single-quoted spans, using opens_after and closes_before to tell
 * quotes from apostrophes. guidebook_mentions and info_text_mentions run it over every guidebook
 * text and the four texts of '7'. readme_mentions cuts named README sections with readme_section
 * and splits them on a mark with add_delimited.
 */
#include "help_texts.h"

#include <string>
#include <utility>

#include "e2e_util.h"
#include "guide/guidebook.h"
#include "guide/info_texts.h"

namespace {

// A quote opens a span only after one of these signs; a quote at the very start of the text also
// opens, as quoted_spans checks i > 0 first.
bool opens_after(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '(' || c == '['; }

bool closes_before(char c) {
  return c == ' ' || c == '\n' || c == ',' || c == '.' || c == ';' || c == ':' || c == ')' || c == '!' || c == '?' ||
         c == ']';
}

void add_spans(std::vector<mention>& to, const std::string& place, bool english, std::string_view text) {
  for (std::string& s : quoted_spans(text)) to.push_back({place, english, std::move(s)});
}

// The part of the README under a "## " heading, up to the next one.
std::string_view readme_section(std::string_view readme, std::string_view heading) {
  // The leading newline means a heading on the README's first line is not found.
  const std::string head = "\n## " + std::string(heading) + "\n";
  const size_t at = readme.find(head);
  if (at == std::string_view::npos) return {};
  const size_t from = at + head.size();
  const size_t to = readme.find("\n## ", from);
  return readme.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from);
}

void add_delimited(std::vector<mention>& to, std::string_view text, char mark) {
  // After a span, i jumps to its closing mark, so that mark never opens the next span; a last
  // unpaired mark is dropped at the break.
  for (size_t i = text.find(mark); i != std::string_view::npos; i = text.find(mark, i + 1)) {
    const size_t end = text.find(mark, i + 1);
    if (end == std::string_view::npos) break;
    std::string span(text.substr(i + 1, end - i - 1));
    // A span wrapped across lines reads as one line.
    for (char& c : span)
      if (c == '\n') c = ' ';
    to.push_back({"README", true, span});
    i = end;
  }
}

}  // namespace

std::vector<std::string> quoted_spans(std::string_view text) {
  std::vector<std::string> spans;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '\'' || (i > 0 && !opens_after(text[i - 1]))) {
      ++i;
      continue;
    }
    size_t close = std::string_view::npos;
    // Starting at i + 2 keeps the span at least one sign long and skips a doubled quote: in "''re'
    // " the span is "'re".
    for (size_t j = i + 2; j < text.size(); ++j) {
      if (text[j] == '\'' && (j + 1 == text.size() || closes_before(text[j + 1]))) {
        close = j;
        break;
      }
    }
    // With no closing quote, this quote is passed over and the scan goes on from the next sign.
    if (close == std::string_view::npos) {
      ++i;
      continue;
    }
    spans.emplace_back(text.substr(i + 1, close - i - 1));
    i = close + 1;
  }
  return spans;
}

std::vector<mention> guidebook_mentions() {
  std::vector<mention> out;
  for (int c = 0; c < molk_usebook.chapter_count; ++c) {
    const usebook_chapter& ch = *molk_usebook.chapters[c];
    const std::string chapter = "ch" + std::to_string(c);
    for (const bi_text& o : ch.outlines) {
      // The first outline with an empty Russian text ends the chapter's outlines, and none after
      // it is read.
      if (o.ru.empty()) break;
      add_spans(out, chapter, false, o.ru);
      add_spans(out, chapter, true, o.en);
    }
    for (int s = 0; s < ch.section_count; ++s) {
      const usebook_section& sec = ch.sections[s];
      const std::string place = chapter + "." + std::to_string(s);
      add_spans(out, place, false, sec.summary.ru);
      add_spans(out, place, true, sec.summary.en);
      for (const usebook_term& t : sec.terms) {
        // A non-empty term key is itself a mention, added before the spans of its text.
        if (!t.ru_term.empty()) {
          out.push_back({place, false, std::string(t.ru_term)});
          add_spans(out, place, false, t.ru_text);
        }
        if (!t.en_term.empty()) {
          out.push_back({place, true, std::string(t.en_term)});
          add_spans(out, place, true, t.en_text);
        }
      }
      for (const bi_text& p : sec.paragraphs) {
        add_spans(out, place, false, p.ru);
        add_spans(out, place, true, p.en);
      }
    }
  }
  return out;
}

std::vector<mention> info_text_mentions() {
  const own_text* texts[] = {info_text__pervye_shagi, info_text__voprosy_i_otvety, info_text__istorija_versiy,
                             info_text__slovar_ponjatiy};
  std::vector<mention> out;
  // Places run "7.1" to "7.4"; lang 1 is English. Escapes are removed first, so spans are found in
  // the text as shown.
  for (int n = 0; n < 4; ++n)
    for (int lang = 0; lang < 2; ++lang)
      add_spans(out, "7." + std::to_string(n + 1), lang == 1, without_escapes(texts[n][lang].view()));
  return out;
}

std::vector<mention> readme_mentions(const std::string& readme) {
  std::vector<mention> out;
  const std::pair<const char*, char> sections[] = {
      {"First run", '`'}, {"Commands of the main menu", '`'}, {"Guidebook and information section", '"'}};
  for (const auto& [heading, mark] : sections) {
    const std::string_view text = readme_section(readme, heading);
    // A section renamed or gone would lose its examples unseen: no row types this.
    if (text.empty()) out.push_back({"README", true, std::string("no section: ") + heading});
    add_delimited(out, text, mark);
  }
  return out;
}
