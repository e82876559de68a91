// Covers, contents and back covers of the portrait, information-text,
// words-stream and found-words documents, composed as console text for the
// layout engine.
#include <cstdio>
#include <cstring>
#include <string>

#include "numerology/alphabet.h"
#include "guide/info_sections.h"
#include "pdf/pdf.h"
#include "portraits/portrait_constructor.h"
#include "portraits/portrait_record.h"
#include "base/colors.h"
#include "base/molk_time.h"
#include "base/output.h"
#include "words/cmd45.h"

namespace {

// The figure of the covers: 22 lines of punctuation and digits.
const char* const kWideDrawing[] = {
    "                                        .",
    "                              .    '    |    '    .",
    "                        .  '          . 9 .          '  .",
    "                    .          8   '         '   1          .",
    "                 '        .      .    . - .    .      .        '",
    "               .      7        '    /       \\    '        2      .",
    "             '              .     /   . - .   \\     .              '",
    "            .        .     '     |   /     \\   |     '     .        .",
    "           :   - - - - - - - - - +  |   0   |  + - - - - - - - - -   :",
    "            '        '     .     |   \\     /   |     .     '        '",
    "             .              '     \\   ' - '   /     '              .",
    "               '      6        .    \\       /    .        3      '",
    "                 .        '      '    ' - '    '      '        .",
    "                    '          5   .         .   4          '",
    "                        '  .          ' | '          .  '",
    "                              '    .    |    .    '",
    "                                        '",
    "                       .  :  .  :  .  :  .  :  .  :  .  :  .",
    "                    ( 1 2 3 )  ( 4 5 6 )  ( 7 8 9 )  ( 1 5 9 )",
    "                       '  :  '  :  '  :  '  :  '  :  '  :  '",
    "                                  ~   ',   ~",
    "                                  .   '.   .",
};

// The narrower figure of the words covers, framed by dotted rows.
const char* const kNarrowDrawing[] = {
    ". . . . . . . . . . . . . . . . . . . . . . . . .",
    "",
    "                  .    '    |    '    .",
    "             .  '   8     . 9 .     1   '  .",
    "          .     7     '   . - .   '     2     .",
    "         :  - - - - - - -( 0 0 0 )- - - - - - -  :",
    "          '     6     .   ' - '   .     3     '",
    "             '  .   5     ' | '     4   .  '",
    "                  '    .    |    .    '",
    "",
    "           ( 1 4 7 )  ( 2 5 8 )  ( 3 6 9 )",
    "",
    ". . . . . . . . . . . . . . . . . . . . . . . . .",
};

// Shown after the signature line at the foot of each back cover.
const char* kVersion = "0.99.1.260107";

// Only flag 1 selects index 1, the English texts; any other flag, or a null cfg, gives 0 and the
// Russian ones.
int lang_of(const molk_config* cfg) { return cfg && cfg->menu_lang_flag == 1 ? 1 : 0; }

// Language 1 takes the English text, and every other value takes the Russian one, matching
// lang_of.
const char* tr(int lang, const char* ru, const char* en) { return lang == 1 ? en : ru; }

void add(out_buf& buf, std::string_view s) { buf.append(s); }

// Writes n bare newlines, used as blank lines to space the page.
void lines(out_buf& buf, int n) { buf.append(std::string(static_cast<size_t>(n), '\n')); }

// Centres the line within kPdfLineWidth, the line width shared with the contents rules below.
void centred(out_buf& buf, std::string_view line) { one_line_to_buf__centered(buf, line, kPdfLineWidth); }

// Builds a rule from a repeated unit; n of zero or less gives an empty string.
std::string repeat(std::string_view unit, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += unit;
  return s;
}

// Writes one table of rows, each preceded by indent and a colour escape, with the frame colour
// used for frame rows.
void drawing(out_buf& buf, const char* const* rows, size_t count, std::string_view indent,
             std::string_view colour, std::string_view frame_colour) {
  for (size_t i = 0; i < count; ++i) {
    std::string row(rows[i]);
    // A frame row starts with ". ", which only the dotted top and bottom rows of kNarrowDrawing
    // do; the rows of kWideDrawing start with spaces, so both colours apply there only in name.
    bool frame = !row.empty() && row[0] == '.' && row[1] == ' ';
    // Empty rows stay bare, with no indent or colour, so they become plain blank lines.
    std::string line = row.empty() ? std::string() : std::string(indent) + std::string(frame ? frame_colour : colour) + row;
    line.push_back('\n');
    add(buf, line);
  }
}

// Fixed-size text fields of the local date, each large enough for its digits and terminator.
struct today_parts {
  char day[4], month[4], year[8];
};

today_parts today() {
  std::tm t = molk_local_now();
  today_parts p{};
  // The modulo bounds each number to its field width, so snprintf never cuts the text: a day of 7
  // gives "07", and the year keeps at most four digits.
  std::snprintf(p.day, sizeof p.day, "%02d", t.tm_mday % 100);
  std::snprintf(p.month, sizeof p.month, "%02d", (t.tm_mon + 1) % 100);
  std::snprintf(p.year, sizeof p.year, "%04d", (t.tm_year + 1900) % 10000);
  return p;
}

// Language 1 gets the short Latin mark and the others the dotted Cyrillic mark; both end with
// kVersion in a different colour.
std::string signature_line(int lang) {
  if (lang == 1) return C_BOLD_GREEN "MO" C_BOLD_RED "LK" "  " C_CYAN + std::string(kVersion);
  return C_BOLD_GREEN "Т." C_BOLD_RED "О." C_BOLD_BLUE "Р." C_BOLD_GREEN "П" "  " C_MAGENTA + std::string(kVersion);
}

// Lays one back cover: a short bar at the top, blank lines, a small centred figure, more blank
// lines, then the signature and a closing bar; only the colour of the figure and bars differs
// between callers.
void back_cover(out_buf& buf, int lang, std::string_view colour) {
  const std::string c(colour);
  lines(buf, 1);
  centred(buf, c + "____");
  lines(buf, 19);
  centred(buf, c + "',   '");
  centred(buf, c + "~            ',            ~");
  centred(buf, c + ".   '.");
  lines(buf, 19);
  centred(buf, signature_line(lang));
  lines(buf, 1);
  lines(buf, 6);
  centred(buf, c + "____");
  lines(buf, 2);
}

// The dated line without escapes, reduced to its digits and points (its first
// and last characters are not looked at).
std::string date_of_dated_line(std::string_view dated_line) {
  // The colour escapes are removed first, so only visible characters are filtered; for example, a
  // plain text "<a1.2b>" keeps "1.2".
  std::string plain(dated_line);
  filter_colors_out(plain);
  std::string out;
  for (size_t i = 1; i + 1 < plain.size(); ++i)
    if ((plain[i] >= '0' && plain[i] <= '9') || plain[i] == '.') out.push_back(plain[i]);
  return out;
}

}  // namespace

void sketcher() {}

// Used both on the text cover and as the author field of the document information.
std::string_view pdf_author_signature(int lang) { return lang == 1 ? "MOLK maker" : "сотворец ТОРП"; }

// The back cover for the text and word documents, drawn in cyan.
void construct_text_backcover(out_buf& buf, const molk_config* cfg) { back_cover(buf, lang_of(cfg), C_CYAN); }

// Lays the cover of an information text: drawing, title line with key, the quoted title, then the
// date and author line.
void construct_text_cover(out_buf& buf, std::string_view title, std::string_view key, std::string_view dated_line,
                          const molk_config* cfg) {
  const int lang = lang_of(cfg);
  lines(buf, 4);
  // The same magenta colour is passed for rows and frame, so the whole drawing has one colour.
  drawing(buf, kWideDrawing, std::size(kWideDrawing), "   ", C_BOLD_MAGENTA, C_BOLD_MAGENTA);
  centred(buf, C_BOLD_GREEN "____");
  lines(buf, 1);
  // Eighteen ". " units and a closing dot give a symmetric dotted rule of 37 characters.
  centred(buf, C_CYAN + repeat(". ", 18) + ".");
  lines(buf, 3);
  centred(buf, std::string(" " C_BOLD_BLUE) + tr(lang, "ТОРП", "MOLK") + " " C_MAGENTA ":" C_BOLD_BLUE " " +
                   tr(lang, "изложение", "text") + " " C_BOLD_GREEN + std::string(key) + C_MAGENTA ".");
  lines(buf, 2);
  centred(buf, C_MAGENTA "«" C_YELLOW " " + std::string(title) + " " C_MAGENTA "»");
  lines(buf, 1);
  lines(buf, 3);
  centred(buf, C_BLUE + repeat("—", 18));
  lines(buf, 5);
  // The date shown is the dated line reduced by date_of_dated_line to its digits and points.
  centred(buf, C_BOLD_CYAN " —— " C_MAGENTA + std::string(tr(lang, "написан к", "written at")) + " " C_GREEN +
                   date_of_dated_line(dated_line) + " " C_BOLD_CYAN "——" "                    " C_GREEN
                   " —— " C_CYAN + tr(lang, "сложил", "author") + ": " C_MAGENTA +
                   std::string(pdf_author_signature(lang)) + C_GREEN " —— ");
}

// Lists the titled sections of mk_nf, numbered 1 to 7, each followed by its entries with key and
// title in the chosen language.
void construct_text_contents(out_buf& buf, const molk_config* cfg) {
  const int lang = lang_of(cfg);
  // The unit " // " is four characters long, so kPdfLineWidth / 4 repetitions keep the row within
  // the line width.
  const std::string slashes = C_BLUE + repeat(" // ", kPdfLineWidth / 4) + "\n";
  const std::string rule = C_BLUE + repeat("—", kPdfLineWidth) + "\n";
  lines(buf, 3);
  add(buf, slashes);
  centred(buf, C_MAGENTA "____");
  add(buf, rule);
  // The English heading carries two spaces on each side, so its length and indent stay close to
  // the Russian heading.
  add(buf, std::string(33, ' ') + C_BOLD_MAGENTA + tr(lang, "порядок всех изложений", "  order of all texts  ") +
               "\n");
  add(buf, std::string(33, ' ') + C_CYAN + repeat("—", 21) + "\n");
  lines(buf, 2);
  // Only the first seven sections of mk_nf are read; n is the printed section number and n - 1 the
  // index.
  for (int n = 1; n <= 7; ++n) {
    const info_section& s = mk_nf[n - 1];
    const char* title = s.title[lang] ? s.title[lang] : "";
    // Sections without a title or entries have nothing to list.
    if (s.count == 0 && *title == '\0') continue;
    // A dashed leader of 51 characters leads into the boxed section number and the title.
    add(buf, C_BLUE "           " + repeat("-", 51) + "|" C_BOLD_GREEN + std::to_string(n) + C_BLUE "|" C_GREEN " " +
                 title + " \n\n");
    // Entries are capped by kInfoEntriesMax as well as by count, so a count above the array size
    // reads no further.
    for (int e = 0; e < s.count && e < kInfoEntriesMax; ++e) {
      const info_entry& en = s.entries[e];
      std::string key(en.key);
      // Keys are padded so titles start together: a key of one byte gets 3 spaces, two bytes get
      // 2, and three or more get 1.
      int pad = 4 - static_cast<int>(key.size());
      if (pad < 1) pad = 1;
      add(buf, C_BOLD_GREEN + std::string(15, ' ') + key + C_MAGENTA "." + std::string(static_cast<size_t>(pad), ' ') +
                   C_CYAN + (en.title[lang] ? en.title[lang] : "") + "\n");
    }
    lines(buf, 3);
  }
  add(buf, rule);
  centred(buf, C_BLUE "____");
  lines(buf, 2);
  add(buf, slashes);
  lines(buf, 1);
}

// Lays the cover of a names stream: the narrow drawing, the heading, the source file when one was
// read, and the printed date.
void construct_words_stream_cover(out_buf& buf, const molk_config* cfg) {
  const int lang = lang_of(cfg);
  const today_parts d = today();
  drawing(buf, kNarrowDrawing, std::size(kNarrowDrawing), std::string(19, ' '), C_CYAN, C_CYAN);
  lines(buf, 3);
  centred(buf, std::string(C_RESET) + tr(lang, "поток имён", "names stream"));
  lines(buf, 1);
  // Source flag 2 names the file read; otherwise a blank line takes its place, so the lines below
  // keep their height on the page.
  if (cfg && cfg->words_input_source_flag == 2)
    centred(buf, std::string(C_BLUE) + tr(lang, "из файла: ", "from file: ") + C_GREEN + cfg->filename_words_to_read);
  else
    lines(buf, 1);
  lines(buf, 2);
  centred(buf, C_BLUE + repeat("—", 18));
  lines(buf, 4);
  centred(buf, C_BLUE " ——  —————————————————————————" C_CYAN " <" C_MAGENTA " " +
                   std::string(tr(lang, "напечатан", " printed ")) + " " C_BLUE + d.day + C_MAGENTA "." C_BLUE +
                   d.month + C_MAGENTA "." C_BLUE + d.year + " " C_CYAN "> " C_BLUE
                   "—————————————————————————  —— ");
  lines(buf, 1);
  lines(buf, 3);
  centred(buf, C_BLUE "+  +  +  +");
}

// Lays the cover of a names search: the narrow drawing with a magenta frame, the query, the
// dictionary slot with its file and alphabet, and the printed date.
void construct_words_found_cover(out_buf& buf, std::string_view query, std::string_view dict_label,
                                 const molk_config* cfg) {
  const int lang = lang_of(cfg);
  const today_parts d = today();
  drawing(buf, kNarrowDrawing, std::size(kNarrowDrawing), std::string(19, ' '), C_YELLOW, C_MAGENTA);
  centred(buf, std::string(C_CYAN) + tr(lang, " наиск имён ", " names found "));
  lines(buf, 1);
  centred(buf, query);
  lines(buf, 3);
  centred(buf, C_BLUE + repeat("—", 18));
  lines(buf, 1);
  // The label is the digit of the slot searched: its file and alphabet are named, not dictionary 1's.
  const int slot = dict_label.size() == 1 && dict_label[0] >= '1' && dict_label[0] <= '4' ? dict_label[0] - '0' : 1;
  // The label is used as a slot only when it is a single digit 1 to 4, so "3" gives slot 3, while
  // "12" or an empty label falls back to slot 1.
  centred(buf, std::string(C_GREEN) + tr(lang, "в словаре ", "in dictionary ") + std::string(dict_label) +
                   C_RED ":" C_RESET " '" + (cfg ? search_slot_file(cfg, slot) : "") + "'" C_BLUE);
  lines(buf, 1);
  // The alphabet of the slot is looked up in the configuration table when its number is within
  // 1..kAlphabetCount, and otherwise through alphabet_by_number; a null cfg leaves no name.
  const alphabet_record* abc = nullptr;
  const int alphabet = cfg ? search_slot_alphabet(cfg, slot) : 0;
  if (cfg && alphabet >= 1 && alphabet <= kAlphabetCount) abc = cfg->alphabet_table[alphabet];
  if (!abc && cfg) abc = alphabet_by_number(alphabet);
  // Language 1 shows the English name of the alphabet, and the others show the Russian one.
  centred(buf, abc ? (lang == 1 ? abc->name_en : abc->name_ru) : "");
  centred(buf, C_CYAN + repeat(".", 20));
  lines(buf, 3);
  centred(buf, C_MAGENTA " ——  —————————————————————————" C_CYAN " <" C_YELLOW " " +
                   std::string(tr(lang, "напечатан", " printed ")) + " " C_BLUE + d.day + C_YELLOW "." C_BLUE +
                   d.month + C_YELLOW "." C_BLUE + d.year + " " C_CYAN "> " C_MAGENTA
                   "—————————————————————————  —— ");
  lines(buf, 3);
  centred(buf, C_BOLD_YELLOW "+  +  +  +");
}

// ---- The portrait book ----------------------------------------------------------

namespace {

// A unit text of the time mark in a field of two, or the dashes of a unit not given.
std::string unit_field(const char* text, const char* none) {
  // A null or empty unit text gives the dashes instead of a field.
  if (!text || !*text) return none;
  char b[24];
  // "%2s" pads a one-character unit to two, so "5" becomes " 5"; texts longer than 23 bytes are
  // cut to the buffer.
  std::snprintf(b, sizeof b, "%2s", text);
  return b;
}

// One row of the contents: a listed side, its dot leader and its page.
std::string contents_side_line(std::string_view key, uint16_t page) {
  // The key is aligned to a width of 50, so the page numbers of all rows line up in one column.
  std::string token(key);
  align_line_to_width(token, 50);
  return C_BLUE "      > " C_CYAN + token + "  " C_BLUE + std::to_string(page) + "\n";
}

// The head of a plane: its mark in brackets and its title (the compressed
// portrait of planes 6 and 9 in plain green, the numbered planes in bold).
std::string plane_line(std::string_view mark, std::string_view title, bool compressed) {
  return std::string(compressed ? "" : "\n") + C_CYAN "[" C_MAGENTA + std::string(mark) + C_CYAN "]" C_RED " . " +
         (compressed ? C_GREEN : C_BOLD_GREEN) + std::string(title);
}

// A numbered plane of the portrait with its heading in both languages.
struct plane_title {
  int plane;
  const char* ru;
  const char* en;
};

// Planes 1 to 5 in order; contents_planes walks them in this order and stops at its last_plane.
constexpr plane_title kPlaneTitles[] = {
    {1, "ины: постоянные потворы", "inns: constant symbols"},
    {2, "двуины: восполняющие потворы", "twines: extendable symbols"},
    {3, "трины: сложные потворы", "trines: complex symbols"},
    {4, "времь: потворы данной действительности", "time-mark: symbols of given actuality"},
    {5, "времень: действительные потворы деятельности", "time-name: actual symbols for activity"},
};

// Flag 1 and flag 2 give fixed sets, flag 3 reports the manual count, and any other flag gives no
// text.
std::string trines_set_text(const molk_config& cfg, int lang) {
  switch (cfg.portrait_trines_set__flag) {
    case 1: return tr(lang, "простой набор, 20 тринов \n", "simple set, 20 trines \n");
    case 2: return tr(lang, "весь набор, 120 тринов \n", "full set, 120 trines \n");
    case 3:
      return (lang == 1 ? "manual set, " : "ручной набор, ") + std::to_string(cfg.trines_manual_count) +
             (lang == 1 ? " trines \n" : " тринов \n");
    default: return "";
  }
}

// The planes of views 5 and 6 in their fixed order, each with the sides it lists.
void contents_planes(out_buf& buf, const molk_config& cfg, int lang, int last_plane) {
  // Both views are read as digit strings: a plane or side is listed when its digit or key appears
  // in them.
  const std::string_view planes = cfg.portrait_planes;
  const std::string_view sides = cfg.portrait_sides;
  const bool all = portrait_sides_put_all(sides);
  // The compressed portrait is listed once, ahead of the numbered planes, when plane 6 or 9 was
  // chosen.
  if (planes.find_first_of("69") != std::string_view::npos)
    add(buf, plane_line("\u1D2A", tr(lang, "сжатый облик времени", "compressed time portrait"), true) + " \n");
  for (const plane_title& p : kPlaneTitles) {
    // Skips planes above last_plane, so view 5 lists only planes 1 and 2, and planes whose digit
    // is absent.
    if (p.plane > last_plane || planes.find(static_cast<char>('0' + p.plane)) == std::string_view::npos) continue;
    // Plane 3 heads its entry with the trines set, which supplies its own newline; the other
    // planes end the line directly.
    std::string head = plane_line(std::string(1, static_cast<char>('0' + p.plane)), tr(lang, p.ru, p.en), false);
    if (p.plane == 3)
      head += " :: " C_BLUE + trines_set_text(cfg, lang);
    else
      head += " \n";
    add(buf, head);
    // Every side of the plane is listed when all sides are put; otherwise only the given ones are
    // listed.
    for (const portrait_side& s : portrait_side_table()) {
      if (s.plane != p.plane || (!all && !portrait_side_is_given(s, sides))) continue;
      // The page comes from chap_flags, which pdf__make_pdf_of_portrait fills before this runs;
      // sides outside kChapSlots are skipped rather than read out of range.
      if (s.side >= 0 && s.side < kChapSlots) add(buf, contents_side_line(side_key(s, lang), chap_flags[s.side]));
    }
  }
}

}  // namespace

// Lays the portrait cover: the green drawing, the title, the name with its time mark, a rule and
// the printed date.
void construct_the_cover(out_buf& buf, const time_portrait& tp, const molk_config* cfg) {
  const int lang = lang_of(cfg);
  const today_parts d = today();
  lines(buf, 7);
  drawing(buf, kWideDrawing, std::size(kWideDrawing), "   ", C_GREEN, C_GREEN);
  centred(buf, C_BOLD_GREEN "____");
  lines(buf, 2);
  centred(buf, C_CYAN + repeat(".", 20));
  lines(buf, 1);
  centred(buf, std::string(C_BOLD_BLUE) + tr(lang, "облик времени осты", " portrait of time "));
  lines(buf, 1);
  centred(buf, C_CYAN + repeat("'", 20));
  lines(buf, 4);
  // The eight part texts of the time mark; the cover shows them as four colon-separated fields, a
  // dash, two dotted fields and a last field.
  const auto& part = tp.vrem.part_texts;
  std::string mark = C_MAGENTA + std::string(tr(lang, "имя", "name")) + ": " C_BOLD_GREEN +
                     std::string(tp.portrait_initials.name) + C_BLUE " ———— " C_MAGENTA + tr(lang, "времь", "marke") +
                     ": ";
  // Missing units show "--", so the mark keeps its shape when some parts are empty.
  for (int i = 0; i < 4; ++i) mark += C_CYAN + unit_field(part[i], "--") + C_YELLOW ":";
  mark += C_CYAN + unit_field(part[4], "--") + C_MAGENTA "—";
  for (int i = 5; i < 7; ++i) mark += C_BOLD_CYAN + unit_field(part[i], "--") + C_RED ".";
  // The last part is shown as it stands, or as four dashes when empty.
  mark += C_BOLD_CYAN + (part[7][0] ? std::string(part[7]) : std::string("----"));
  centred(buf, mark);
  // Fixed blank lines push the rule and date towards the foot of the cover.
  add(buf, "\n\n\n\n \n\n\n");
  add(buf, C_MAGENTA + repeat("—", kPdfLineWidth) + "\n");
  add(buf, C_BLUE + std::string(tr(lang, "от", "by")) + " " C_MAGENTA "< " C_BLUE + d.day + C_MAGENTA "." C_BLUE +
               d.month + C_MAGENTA "." C_BLUE + d.year + " " C_MAGENTA ">\n");
}

// Lays the contents of a portrait: the heading always, then a note on the view and, for views 5
// and 6, the planes with their page numbers.
void construct_portrait_contents(out_buf& buf, const molk_config* cfg) {
  const int lang = lang_of(cfg);
  lines(buf, 5);
  centred(buf, C_MAGENTA "____");
  lines(buf, 1);
  centred(buf, std::string(C_BOLD_MAGENTA) + tr(lang, "содержание", " contents "));
  centred(buf, C_CYAN "——————————");
  lines(buf, 2);
  // Without a configuration there is no view to describe, so only the heading is laid.
  if (!cfg) return;
  // strnlen bounds the name by its field, so a name that fills the field without a terminator is
  // still read safely.
  const std::string view(cfg->view_name, strnlen(cfg->view_name, sizeof cfg->view_name));
  const std::string rule = C_BLUE + repeat("—", kPdfLineWidth) + "\n";
  // Writes the note in the given colour, naming the view and adding the view's own remark.
  auto note = [&](const char* head, const char* ru, const char* en) {
    add(buf, std::string(head) + tr(lang, "примечание: \n", "note: \n") + C_CYAN +
                 tr(lang, "данный облик составлен по виду '", "this portrait is made within view '") + view + "'; " +
                 tr(lang, ru, en) + " \n");
  };
  // The all-sides setting adds one more sentence to the note in views 5 and 6.
  const bool all = portrait_sides_put_all(cfg->portrait_sides);
  const char* all_sides = tr(lang,
                             "также была включена показательная установка для черт; для всех включённых сторон были "
                             "включены все черты. \n",
                             "also, the demonstrative setting for sides was activated; for all chosen planes all sides "
                             "were activated. \n");
  const std::string page_header = std::string(58, ' ') + tr(lang, "страница", "page") + " \n";
  // Views 1 to 4 get only the note and a rule; views 5 and 6 add the page column and their planes;
  // any other view gets only the heading.
  switch (cfg->view_flag) {
    case 1:
    case 2:
    case 3:
      note(C_RED, "он предельно прост и не имеет содержания.", "it is extremly simple and has no content.");
      add(buf, rule);
      lines(buf, 1);
      break;
    case 4:
      note(C_RED, "вид представляет сжато все стороны облика вместе.", "it gives compressed portrait planes altogether.");
      add(buf, rule);
      lines(buf, 1);
      break;
    // View 5 lists planes up to 2 and lays no rule under its note.
    case 5:
      note(C_RED, "этот вид включает только черты 1-й и 2-й сторон.", "it includes only sides of 1st and 2nd planes.");
      if (all) add(buf, all_sides);
      lines(buf, 1);
      add(buf, page_header);
      contents_planes(buf, *cfg, lang, 2);
      break;
    // View 6 lists all five numbered planes.
    case 6:
      note(C_GREEN, "он включает все стороны облика и черты сторон.", "it includes all portrait planes and their sides.");
      add(buf, rule);
      if (all) add(buf, all_sides);
      lines(buf, 1);
      add(buf, page_header);
      contents_planes(buf, *cfg, lang, 5);
      break;
    default: break;
  }
}

// The portrait back cover, drawn in red, which sets it apart from the cyan text back cover.
void construct_the_backcover(out_buf& buf, const molk_config* cfg) { back_cover(buf, lang_of(cfg), C_RED); }
