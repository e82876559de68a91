/*
 * Builds the portrait's PDF book. The cover, the contents and the back cover are each written into
 * an out_buf sized by the constants below. They are then queued with the portrait text as parts of
 * a pdf_book, which pdf_write_book renders to a path. The contents show the page each side starts
 * on, so pdf__make_pdf_of_portrait maps the side start offsets through pdf_pages_of_offsets before
 * it draws the contents. The language is chosen once per call through yaz and pick, and the book's
 * texts, title and subject all follow it. A null config turns both cover and contents on, but then
 * the contents hold only their title frame.
 */
#include "portraits/portrait_pdf.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/bilingual.h"
#include "base/colors.h"
#include "base/config.h"
#include "pdf/pdf.h"
#include "portraits/portrait_constructor.h"
#include "portraits/portrait_record.h"
#include "base/output.h"

namespace {

// Staging sizes of the generated pages and the subject field.
constexpr size_t kPortraitCoverSize = 5000;
// The contents buffer is sized well above the cover's because view 6 under put-all lists every
// side of the table, one row each.
constexpr size_t kPortraitContentsSize = 12000;
// Handed to the book next to the subject text built by portrait_subject.
constexpr size_t kPortraitSubjectField = 1256;

// "name: anna | marke: qq'tt'ss:pp:hh--dd.mm.yyyy." of the portrait.
std::string portrait_subject(const time_portrait& tp, int lang) {
  // Joins the eight unit texts with fixed separators, so an empty unit leaves only its separators.
  // Units 5 to 7 alone, as 05, 03 and 1990, give the mark ''::--05.03.1990., which the metadata
  // test expects.
  const auto& p = tp.vrem.part_texts;
  return std::string(pick(lang, "имя", "name")) + ": " + tp.portrait_initials.name.str() + " | " +
         std::string(pick(lang, "времь", "marke")) + ": " + p[0] + "'" + p[1] + "'" + p[2] + ":" + p[3] + ":" + p[4] +
         "--" + p[5] + "." + p[6] + "." + p[7] + ".";
}

// A unit text of the time mark in a field of two, or the dashes of a unit not given.
formatted unit_field(std::string_view text) {
  // An empty unit prints as two dashes, so a missing unit still takes its place in the cover's
  // mark.
  if (text.empty()) return molk_strf("--");
  // The width in %2s is a minimum: 9 becomes " 9", while 345 prints whole in three columns.
  return molk_strf("%2s", text.substr(0, 23));
}

// One row of the contents: a listed side, its dot leader and its page.
formatted contents_side_line(std::string_view key, uint16_t page) {
  // Per the tests, the key is followed by a red gap of two blanks and then dots up to 50 display
  // columns. The page numbers therefore stand in one column whatever the key's width or script.
  formatted token = molk_strf("%s", key);
  align_line_to_width(token, 50);
  return C_BLUE "      > " C_CYAN + token + molk_strf("  " C_BLUE "%d\n", page);
}

// The head of a plane: its mark in brackets and its title (the compressed
// portrait of planes 6 and 9 in plain green, the numbered planes in bold).
formatted plane_line(composed mark, own_text title, bool compressed) {
  // Only a numbered plane opens with a line break, which sets it apart from the sides listed above
  // it. The compressed head comes directly under the page header.
  formatted line;
  if (!compressed) line += "\n";
  line += C_CYAN "[" C_MAGENTA + mark + C_CYAN "]" C_RED " . ";
  line += compressed ? own_text(C_GREEN) : own_text(C_BOLD_GREEN);
  return line += title;
}

// A numbered plane and its two titles; pick chooses between them by language.
struct plane_title {
  int plane;
  own_text ru;
  own_text en;
};

// The order of this table is the order in which planes appear in the contents, whatever the order
// of portrait_planes. With "543216" the test still finds the compressed head and then planes 1 to
// 5.
constexpr plane_title kPlaneTitles[] = {
    {1, "ины: постоянные потворы", "inns: constant symbols"},
    {2, "двуины: восполняющие потворы", "twines: extendable symbols"},
    {3, "трины: сложные потворы", "trines: complex symbols"},
    {4, "времь: потворы данной действительности", "time-mark: symbols of given actuality"},
    {5, "времень: действительные потворы деятельности", "time-name: actual symbols for activity"},
};

// Flags 1 and 2 give fixed counts, and flag 3 gives the manual count: trines_manual_count 7 yields
// "manual set, 7 trines". Any other flag gives an empty text.
formatted trines_set_text(const molk_config& cfg, int lang) {
  formatted text;
  switch (cfg.portrait_trines_set__flag) {
    case 1: return text += pick(lang, "простой набор, 20 тринов \n", "simple set, 20 trines \n");
    case 2: return text += pick(lang, "весь набор, 120 тринов \n", "full set, 120 trines \n");
    case 3:
      return molk_strf("%s%d%s", pick(lang, "ручной набор, ", "manual set, "), cfg.trines_manual_count,
                       pick(lang, " тринов \n", " trines \n"));
    default: return text;
  }
}

// The planes of views 5 and 6 in their fixed order, each with the sides it lists.
void contents_planes(out_buf& buf, const molk_config& cfg, int lang, int last_plane, std::span<const uint16_t> pages) {
  const std::string_view planes = cfg.portrait_planes;
  const std::string_view sides = cfg.portrait_sides;
  // When the sides text asks for all sides (the tests use "put-all"), every side of a drawn plane
  // is listed. Otherwise a side is listed only when portrait_side_is_given matches it against that
  // text.
  const bool all = portrait_sides_put_all(sides);
  // Either 6 or 9 in the planes text draws the one compressed head. Sides are listed only under
  // the numbered planes that follow.
  if (planes.find_first_of("69") != std::string_view::npos)
    buf.append(plane_line("\u1D2A", pick(lang, "сжатый облик времени", "compressed time portrait"), true) + " \n");
  for (const plane_title& p : kPlaneTitles) {
    // A plane is skipped when it lies past last_plane (2 for view 5, 5 for view 6) or when its
    // digit is missing from the planes text. With "69 123" under view 5, the compressed head and
    // planes 1 and 2 are drawn, but not 3.
    if (p.plane > last_plane || planes.find(static_cast<char>('0' + p.plane)) == std::string_view::npos) continue;
    formatted head = plane_line(formatted().append_sign(static_cast<char>('0' + p.plane)), pick(lang, p.ru, p.en), false);
    // Only plane 3's head carries the trines set, whose text ends the line itself.
    if (p.plane == 3)
      head += " :: " C_BLUE + trines_set_text(cfg, lang);
    else
      head += " \n";
    buf.append(head);
    const std::span<const portrait_side> table = portrait_side_table();
    // Rows come in the plane's drawing order, and each page is looked up by table row. A row past
    // the end of pages, as with an empty span, shows page 0.
    for (size_t row : plane_drawing_order(table, p.plane)) {
      if (!all && !portrait_side_is_given(table[row], sides)) continue;
      buf.append(contents_side_line(side_key(table[row], lang), row < pages.size() ? pages[row] : 0));
    }
  }
}

}  // namespace

// Writes the cover from top to bottom. It sets blank lines, the wide figure, then the title
// between a dotted and a quoted rule. Below come the name with the time mark, and last a
// full-width rule with today's date.
void construct_the_cover(out_buf& buf, const time_portrait& tp, const molk_config* cfg) {
  const int lang = yaz(cfg);
  const pdf_date_parts d = pdf_today();
  pdf_append_lines(buf, 7);
  pdf_append_figure(buf, pdf_figure::wide, "   ", C_GREEN, C_GREEN);
  pdf_append_centred(buf, C_BOLD_GREEN "____");
  pdf_append_lines(buf, 2);
  pdf_append_centred(buf, C_CYAN + pdf_repeat(".", 20));
  pdf_append_lines(buf, 1);
  pdf_append_centred(buf, C_BOLD_BLUE + pick(lang, "облик времени осты", " portrait of time "));
  pdf_append_lines(buf, 1);
  pdf_append_centred(buf, C_CYAN + pdf_repeat("'", 20));
  pdf_append_lines(buf, 4);
  const auto& part = tp.vrem.part_texts;
  // Each unit is a 16-char array, and strnlen keeps the view inside the array even when no
  // terminator lies within it.
  const auto text_of = [](const char (&field)[16]) { return std::string_view(field, strnlen(field, sizeof field)); };
  formatted mark = C_MAGENTA + pick(lang, "имя", "name") + ": " C_BOLD_GREEN + tp.portrait_initials.name +
                   C_BLUE " ———— " C_MAGENTA + pick(lang, "времь", "marke") + ": ";
  // Units 0 to 3 are followed by yellow colons, unit 4 by a dash, and units 5 and 6 by red dots.
  // The units 12, 345, 07, 08, 9, 05, 03, 1990 show as 12:345:07:08: 9—05.03.1990.
  for (int i = 0; i < 4; ++i) mark += C_CYAN + unit_field(text_of(part[i])) + C_YELLOW ":";
  mark += C_CYAN + unit_field(text_of(part[4])) + C_MAGENTA "—";
  for (int i = 5; i < 7; ++i) mark += C_BOLD_CYAN + unit_field(text_of(part[i])) + C_RED ".";
  // The year skips unit_field: it prints whole, or as four dashes when empty, where the other
  // units show two.
  mark += C_BOLD_CYAN + molk_strf("%s", part[7][0] ? text_of(part[7]) : std::string_view("----"));
  pdf_append_centred(buf, mark);
  buf.append("\n\n\n\n \n\n\n");
  buf.append(C_MAGENTA + pdf_repeat("—", kPdfLineWidth) + "\n");
  // The day, month and year of pdf_today are set as strings between angle marks, after the word
  // for "by".
  buf.append(molk_strf(C_BLUE "%s " C_MAGENTA "< " C_BLUE "%s" C_MAGENTA "." C_BLUE "%s" C_MAGENTA "." C_BLUE "%s " C_MAGENTA
                              ">\n",
                       pick(lang, "от", "by"), d.day, d.month, d.year));
}

void construct_portrait_contents(out_buf& buf, const molk_config* cfg, std::span<const uint16_t> pages) {
  const int lang = yaz(cfg);
  pdf_append_lines(buf, 5);
  pdf_append_centred(buf, C_MAGENTA "____");
  pdf_append_lines(buf, 1);
  pdf_append_centred(buf, C_BOLD_MAGENTA + pick(lang, "содержание", " contents "));
  pdf_append_centred(buf, C_CYAN "——————————");
  pdf_append_lines(buf, 2);
  // Without a config only the title frame is written, since the view, planes and sides all come
  // from cfg.
  if (!cfg) return;
  const std::string_view view(cfg->view_name, strnlen(cfg->view_name, sizeof cfg->view_name));
  const formatted rule = C_BLUE + pdf_repeat("—", kPdfLineWidth) + "\n";
  // The head colours the word "note": red for views 1 to 5, green for view 6.
  auto note = [&](own_text head, own_text ru, own_text en) {
    buf.append(head + pick(lang, "примечание: \n", "note: \n") + C_CYAN +
               pick(lang, "данный облик составлен по виду '", "this portrait is made within view '") +
               molk_strf("%s'; ", view) + pick(lang, ru, en) + " \n");
  };
  const bool all = portrait_sides_put_all(cfg->portrait_sides);
  const own_text all_sides = pick(lang,
                             "также была включена показательная установка для черт; для всех включённых сторон были "
                             "включены все черты. \n",
                             "also, the demonstrative setting for sides was activated; for all chosen planes all sides "
                             "were activated. \n");
  // The 58 blanks equal the 8 columns of a row's lead plus the 50 of its aligned key, which puts
  // the header over the page column.
  const formatted page_header = own_text::blanks(58) + pick(lang, "страница", "page") + " \n";
  // Views 1 to 4 write a note and a rule only. Views 5 and 6 also list their planes, and any other
  // view adds nothing after the title frame, as the test with view 7 checks.
  switch (cfg->view_flag) {
    case 1:
    case 2:
    case 3:
      note(C_RED, "он предельно прост и не имеет содержания.", "it is extremly simple and has no content.");
      buf.append(rule);
      pdf_append_lines(buf, 1);
      break;
    case 4:
      note(C_RED, "вид представляет сжато все стороны облика вместе.", "it gives compressed portrait planes altogether.");
      buf.append(rule);
      pdf_append_lines(buf, 1);
      break;
    // Unlike the other views, view 5 draws no rule between its note and the list.
    case 5:
      note(C_RED, "этот вид включает только черты 1-й и 2-й сторон.", "it includes only sides of 1st and 2nd planes.");
      if (all) buf.append(all_sides);
      pdf_append_lines(buf, 1);
      buf.append(page_header);
      contents_planes(buf, *cfg, lang, 2, pages);
      break;
    case 6:
      note(C_GREEN, "он включает все стороны облика и черты сторон.", "it includes all portrait planes and their sides.");
      buf.append(rule);
      if (all) buf.append(all_sides);
      pdf_append_lines(buf, 1);
      buf.append(page_header);
      contents_planes(buf, *cfg, lang, 5, pages);
      break;
    default: break;
  }
}

void construct_the_backcover(out_buf& buf, const molk_config* cfg) { pdf_append_back_cover(buf, yaz(cfg), C_RED); }

// Each part records its buffer's text and overflow flag. All three buffers are declared for the
// whole call so they stay alive until pdf_write_book runs.
int pdf__make_pdf_of_portrait(const time_portrait& tp, const molk_config* cfg, std::string_view text,
                              std::span<const size_t> side_starts, const std::string& path) {
  const int lang = yaz(cfg);
  // With no config, both the covers and the contents are made.
  const bool covers = !cfg || cfg->pdf__cover_flag != 0;
  const bool contents = !cfg || cfg->pdf__contents_flag != 0;
  pdf_book book = pdf_book_of(cfg);
  out_buf cover(kPortraitCoverSize);
  out_buf list(kPortraitContentsSize);
  out_buf back(kBackCoverSize);
  if (covers) {
    construct_the_cover(cover, tp, cfg);
    book.parts.push_back({pdf_part_kind::cover, cover.str(), cover.overflow});
  }
  if (contents) {
    // Each side gets the page on which the text pages will show its start.
    std::vector<uint16_t> pages(side_starts.size());
    // There is one entry per side start. Per the tests, a side not bound, or an offset past the
    // text, gets page 0.
    pdf_pages_of_offsets(text, side_starts, pages);
    construct_portrait_contents(list, cfg, pages);
    book.parts.push_back({pdf_part_kind::contents, list.str(), list.overflow});
  }
  // The text part is queued even when empty. The tests show that empty text with no covers or
  // contents writes no file and returns 0, while the covers alone make a two-page book.
  book.parts.push_back({pdf_part_kind::text, text});
  // The back cover follows the text under the same flag as the front cover.
  if (covers) {
    construct_the_backcover(back, cfg);
    book.parts.push_back({pdf_part_kind::backcover, back.str(), back.overflow});
  }
  book.title = pick(lang, "облик времени", "portrait of time");
  book.subject = portrait_subject(tp, lang);
  book.subject_field = kPortraitSubjectField;
  return pdf_write_book(book, path) ? 1 : 0;
}
