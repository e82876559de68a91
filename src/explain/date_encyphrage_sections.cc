// Date encyphrage: view 6, the sectioned report "ПЕРСОНАЛЬНЫЙ ХРОНО-ЦИФРОВОЙ ПОРТРЕТ".
// The report is Russian whatever the interface language.
#include <cstring>
#include <string>

#include "explain/date_encyphrage.h"
#include "base/buffers.h"
#include "base/colors.h"
#include "base/output.h"
#include "base/strnum.h"

namespace {

// Reads a fixed field up to its first NUL or its full size N, never past the array.
template <size_t N>
std::string txt(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// Every section appends to the shared buffer, and the caller prints or saves that buffer
// afterwards.
void put(composed s) { global_buf.append(s); }

// Zero or negative counts give no blanks, so callers may pass a width minus a length without
// checking.
formatted blanks(int n) { return formatted().append_blanks(n > 0 ? static_cast<size_t>(n) : 0); }

// Blanks that fill text to n displayed signs, at least `least`.
formatted pad_to(std::string_view text, int n, int least) {
  // Counts displayed signs, not bytes, so Cyrillic texts line up. For example, "свет" is 4 signs
  // in 8 bytes, and padding it to 18 with least 1 gives 14 blanks. A text already at or past n
  // still gets `least` blanks.
  const int fill = n - static_cast<int>(signs_in_multibyte_s(text));
  return blanks(fill > least ? fill : least);
}

bool selected(std::string_view sections, char key) { return sections.find(key) != std::string_view::npos; }

// The unit text as the time sequence takes it: one digit gets a leading "0".
std::string two_digit(std::string_view text) {
  // "5" becomes "05", while "12" and any non-digit text stay as they are. The year is never passed
  // here.
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') return "0" + std::string(text);
  return std::string(text);
}

// The middle run sets the width: 44 for the object header and 45 for the subject header and
// footer.
formatted equals_rule(int middle) { return "===== =========== " + repeated("=", middle) + " =========== ====="; }

// --- the square of the ten digits: 0 on top, then rows 1 4 7, 2 5 8, 3 6 9 ---

constexpr int kCellWidth = 16;
// The indent starts every line of the square, its rules and its plus lines, so they line up.
constexpr own_text kSquareIndent = "    ";
// The displayed rows of the square hold these digits, so its columns read 1-2-3, 4-5-6, 7-8-9.
constexpr int kSquareRows[3][3] = {{1, 4, 7}, {2, 5, 8}, {3, 6, 9}};

// A text of the record right-aligned in a cell: blanks before it up to kCellWidth signs.
formatted cell(std::string_view text) {
  // A text wider than the cell gets no leading blanks and pushes the rest of its line right.
  const int signs = signs_in_multibyte_s(text);
  return blanks(kCellWidth - signs) + shown(text);
}

// 26 pairs of "~ " make the rule above and below each block.
formatted tilde_rule() { return C_MAGENTA + kSquareIndent + repeated("~ ", 26) + "\n"; }

// One line of the square: the texts of three digits (or of 0 alone, in the middle).
formatted square_line(const int (&digits)[3], bool top, own_text colour, const char (*texts)[kEncTextSize]) {
  formatted line;
  line += kSquareIndent;
  // The top line ignores `digits` and shows `texts[0]` in the middle column. One cell width plus
  // the two-blank gap skips the first column.
  if (top) return line + blanks(kCellWidth + 2) + colour + cell(txt(texts[0])) + "\n";
  // The two-blank gap goes only between cells, matching the skip in the top line.
  for (int c = 0; c < 3; ++c) line += (c ? own_text("  ") : own_text("")) + colour + cell(txt(texts[digits[c]]));
  return line + "\n";
}

// A line of red "+" at the end of each cell under a line of the square.
formatted plus_line(bool top) {
  formatted line;
  line += kSquareIndent;
  // Mirrors `square_line` cell for cell, so each "+" sits under the last sign of a cell above it.
  if (top) return line + blanks(kCellWidth + 2) + C_RED + cell("+") + "\n";
  for (int c = 0; c < 3; ++c) line += (c ? own_text("  ") : own_text("")) + C_RED + cell("+");
  return line + "\n";
}

// The square of one set of texts between rules of "~".
formatted square(const char (*texts)[kEncTextSize], own_text colour) {
  // The top line reads no entry of `digits`, so any three values do.
  const int none[3] = {0, 0, 0};
  formatted out = tilde_rule() + square_line(none, true, colour, texts) + tilde_rule();
  for (const auto& row : kSquareRows) out += square_line(row, false, colour, texts);
  return out + tilde_rule() + C_RESET;
}

// --- quality lines of the abilities ---

struct quality_names {
  own_text quality;
  own_text meaning;
  own_text key;
};
// Indexed by digit. Entry 0 holds only placeholder marks, so the 0 line shows the total and
// ability with no names.
constexpr quality_names kQualityNames[10] = {
    {" ---/---", "~/~", " ~/~"},
    {" отображение", "источник", " общность"},
    {" воображение", "центр", " интуитивность"},
    {" предложение", "свет", " вообразимость"},
    {" обнаружение", "всеобщее", " древесность"},
    {" включение", "предмет", " определённость"},
    {" согласование", "акцент", " интентность"},
    {" изъяснение", "лучшее", " напряжённость"},
    {" задействование", "цвет, форма", " откровенность"},
    {" узнавание", "просвет", " согласуемость"},
};

// One quality line of digit d showing the total and ability of digit `of`.
formatted quality_line(const date_encyphrage* r, int d, int of, bool negated) {
  // `d` picks the names and `of` picks the total and ability shown. They differ only on negated
  // lines, where `of` is the complement of `d`.
  const quality_names& q = kQualityNames[d];
  formatted quality;
  // The "¬" counts as one sign in `pad_to`, so the quality's padding shrinks by one and the
  // columns still line up.
  if (negated) quality += "¬";
  quality += q.quality;
  const std::string ability = txt(r->abilities[of]);
  const std::string_view meaning = q.meaning;
  formatted meaning_pad = pad_to(meaning, 18, 1);
  // A meaning with a comma, as "цвет, форма", gets one blank less after it.
  if (meaning.find(',') != std::string_view::npos && !meaning_pad.empty()) meaning_pad.truncate(meaning_pad.size() - 1);
  // The ability is padded to 28 bytes by its byte length. A longer ability gets no blanks.
  const int ability_fill = 28 - static_cast<int>(ability.size());
  // The total is printed at width 2, and the braces around the ability are bold yellow on negated
  // lines and bold green otherwise.
  return molk_strf("   ( '" C_MAGENTA "%d" C_RESET "' )    " C_CYAN "%s" C_RESET "%s   " C_MAGENTA "[" C_BOLD_CYAN "%2d" C_MAGENTA
                   "] : " C_RED "{ %s%s" C_RED "}%s " C_BLUE "%s" C_RESET "%s  " C_BLUE "%s" C_RESET "\n",
                   d, quality, pad_to(quality, 17, 1), r->totals[of],
                   negated ? own_text(C_BOLD_YELLOW) : own_text(C_BOLD_GREEN),
                   ability, blanks(ability_fill),
                   q.meaning, meaning_pad, q.key);
}

// --- quality line stages ---

struct line_label {
  own_text digits;
  own_text name;
};
// The eight lines are the square's three displayed rows, its three columns and its two diagonals,
// in the order of `line_stages`.
constexpr line_label kLineLabels[kEncLines] = {
    {"1 - 4 - 7", "intentionality / интенциональность"}, {"2 - 5 - 8", "sensibility / чувствительность"},
    {"3 - 6 - 9", "influenceability / воздейственность"}, {"1 - 2 - 3", "selfness / самость"},
    {"4 - 5 - 6", "integrability / интегративность"},     {"7 - 8 - 9", "dispersity / общность"},
    {"3 - 5 - 7", "mutability / мутабельность"},          {"1 - 5 - 9", "spirituality / одухотворенность"},
};

// The stage list ends at the first negative entry or at `kEncStages`. The first stage goes in
// brackets and the last at the end, followed by seven slots for entries 1 to 7. A slot shows "--"
// past the list or when its stage repeats the one before. Example: {3, 5, 5, 8, -1} gives [3] |5
// |-- |8 |-- |-- |-- |-- and 8 at the end. An empty list shows 0 at both ends.
formatted print_a_line(const formatted& label, const int32_t (&stages)[kEncStages]) {
  int count = 0;
  while (count < kEncStages && stages[count] >= 0) ++count;
  formatted out = molk_strf("%s [ " C_BOLD_GREEN "%d" C_YELLOW " ] ", label, count > 0 ? stages[0] : 0);
  for (int k = 1; k < 8; ++k) {
    if (k >= count || stages[k] == stages[k - 1])
      out += "|--";
    else
      out += molk_strf("|" C_CYAN "%-2d" C_YELLOW, stages[k]);
  }
  return out + molk_strf("| ', " C_BOLD_RED "%2d" C_YELLOW " ',\n" C_RESET, count > 0 ? stages[count - 1] : 0);
}

// --- thought-action states ---

formatted print_a_thought_action_state(const date_encyphrage* r, int k) {
  // Each sign is followed by a blank, and the left pad shrinks by two per sign, so every row ends
  // in the same column. A row of 1 sign gets 19 blanks, a row of 10 gets 1, and a longer row gets
  // none.
  const std::string row = txt(r->pyramid[k]);
  formatted out = blanks(20 - (2 * static_cast<int>(row.size()) - 1));
  for (char c : row) out.append_sign(c) += " ";
  const int sum = r->row_sums[k][0];
  // `wide` is the sum's digit count minus one. For example, 7 gets 3 blanks, 45 gets 2 and 120
  // gets 1, so "(" stays in one column for sums up to three digits.
  const int wide = sum >= 100 ? 2 : (sum >= 10 ? 1 : 0);
  out += molk_strf(C_MAGENTA "--->%s(" C_RESET "%d" C_MAGENTA ")   ~ * ~ >   '" C_BLUE "%d" C_MAGENTA "'" C_RESET,
                   blanks(3 - wide), sum, r->row_sums[k][1]);
  // The first row is labelled as automatism and the last as the highest self-possession. With a
  // single row, only the first label appears, since k == 0 is tested first.
  const bool apex = k == r->row_count - 1;
  if (k == 0)
    out += "  : " C_BLUE "состояние автоматизма" C_RESET " \n";
  else if (apex)
    out += "  : " C_BOLD_CYAN "состояние высшего само-обладания" C_RESET " \n";
  else
    out += "\n";
  // The "|+|" connector goes under every row but the last. The inner path view below starts with
  // "|=|" in the same column.
  if (!apex) out += blanks(28) + C_MAGENTA "|" C_RESET "+" C_MAGENTA "|" C_RESET "\n";
  return out;
}

// The caller's tail of blanks sets where the red bar that follows stands.
formatted red_dashes_line(int tail_blanks) { return C_RED + blanks(3) + repeated("- ", 19) + blanks(tail_blanks); }

}  // namespace

void encyph_constr__initial_data(const date_encyphrage* r) {
  // The title block is 83 signs wide, with the title at blank 24.
  formatted out = "\n" C_MAGENTA + repeated("_", 83) + "\n";
  out += C_BOLD_CYAN + blanks(24) + "ПЕРСОНАЛЬНЫЙ ХРОНО-ЦИФРОВОЙ ПОРТРЕТ\n";
  out += C_MAGENTA + repeated("-", 83) + C_RESET + "\n\n";
  out += molk_strf(C_BLUE " имя персоны: " C_BOLD_GREEN "%s" C_RESET "\n\n", txt(r->short_name));
  out += C_BLUE + blanks(14) + "h  m  s      d  m  y\n";
  // Time and date units get a leading zero but the year does not. The sample record shows
  // "09:07:05 --- 01.02.1990".
  out += molk_strf(C_BLUE " хроно-метка: " C_YELLOW "%s:%s:%s" C_BLUE " --- " C_MAGENTA "%s.%s.%s" C_RESET "\n\n",
                   two_digit(txt(r->hour)), two_digit(txt(r->minute)), two_digit(txt(r->second)),
                   two_digit(txt(r->day)), two_digit(txt(r->month)), txt(r->year));
  out += molk_strf(C_BLUE " возраст: " C_YELLOW "%.2f" C_RESET "\n\n", static_cast<double>(r->current_age));
  out += molk_strf(C_BLUE " простой шифр: " C_CYAN "{" C_GREEN "%s" C_CYAN "}" C_RESET "\n\n",
                   txt(r->onelined_cipher));
  put(out);
}

void encyph_constr__obj_ch_header() {
  // The object header uses a middle run of 44 "=", one less than the subject header and footer.
  put("\n" + equals_rule(44) + "\n" + blanks(19) + "~ ~ ~  ПО-ОБЪЕКТНАЯ  ХАРАКТЕРИСТИКА  ~ ~ ~  \n" +
      equals_rule(44) + "\n\n\n\n");
}

void encyph_constr__subj_ch_header() {
  put("\n\n" + equals_rule(45) + "\n" + blanks(19) + "~ ~ ~  ИЗ-СУБЪЕКТНАЯ  ХАРАКТЕРИСТИКА  ~ ~ ~  \n" +
      equals_rule(45) + "\n\n\n");
}

void encyph_constr__footer() {
  put(C_BOLD_MAGENTA "\n" + blanks(20) + repeated("- ", 21) + "\n" + C_BOLD_BLUE + equals_rule(45) + "\n" +
      C_BOLD_BLUE + equals_rule(45) + "\n" + C_RESET + "\n\n");
}

void encyph_constr__personal_abilities(const date_encyphrage* r) {
  formatted out;
  out += "\n" C_BOLD_MAGENTA " качества из утверждающего ракурса:" C_RESET "\n\n";
  // n runs 1 to 10, and n % 10 lists digits 1 to 9 and then 0. Each affirming line shows its own
  // digit's total and ability.
  for (int n = 1; n <= 10; ++n) out += quality_line(r, n % 10, n % 10, false);
  out += "\n" C_BOLD_MAGENTA " качества из отрицающего ракурса:" C_RESET "\n\n";
  // A negating line keeps digit d's names but shows the total and ability of
  // `encyph_complement(d)`.
  for (int n = 1; n <= 10; ++n) out += quality_line(r, n % 10, encyph_complement(n % 10), true);
  put(out + "\n");
}

void encyph_constr__uni_component_qualities_POLARVIEW(const date_encyphrage* r) {
  formatted out;
  out += "\n" C_BOLD_MAGENTA "(II.P) : " C_MAGENTA "polarizated view" C_RESET "\n\n";
  const int none[3] = {0, 0, 0};
  out += tilde_rule();
  // Every line of the square is printed three times: the positive texts in green, a line of "+"
  // and the negative texts in yellow. The two sets stay paired row by row instead of forming two
  // separate squares.
  out += square_line(none, true, C_BOLD_GREEN, r->digit_texts) + plus_line(true) +
         square_line(none, true, C_YELLOW, r->neg_digit_texts);
  out += tilde_rule();
  for (const auto& row : kSquareRows)
    out += square_line(row, false, C_BOLD_GREEN, r->digit_texts) + plus_line(false) +
           square_line(row, false, C_YELLOW, r->neg_digit_texts);
  put(out + tilde_rule() + C_RESET + "\n");
}

void encyph_constr__uni_component_qualities_CUTVIEW(const date_encyphrage* r) {
  // The positive cut view carries the "(II.C)" header. The negative one below has none and follows
  // it when both are chosen.
  put("\n" C_BOLD_MAGENTA "(II.C) : " C_MAGENTA "cut view" C_RESET "\n\n" + square(r->digit_texts, C_GREEN) + "\n");
}

void encyph_constr__uni_component_qualities_CUTVIEW_NEG(const date_encyphrage* r) {
  put(square(r->neg_digit_texts, C_RED) + "\n");
}

// Draws the same square layout from `cells` and `neg_cells` instead of the digit texts, with the
// negative square under a caption.
void encyph_constr__uni_component_qualities_SEQVIEW(const date_encyphrage* r) {
  formatted out;
  out += "\n" C_BOLD_MAGENTA "(II.S) : " C_MAGENTA "sequenced view" C_RESET "\n\n";
  out += square(r->cells, C_GREEN);
  out += C_BLUE + kSquareIndent + "качества, поляризованные из прото-позиции" C_RESET "\n\n";
  put(out + square(r->neg_cells, C_RED) + "\n");
}

void encyph_constr__tri_component_qualities(const date_encyphrage* r) {
  formatted out;
  out += "\n" C_BOLD_MAGENTA "(III.) (for now all names are selected intuitively free)" C_RESET "\n\n";
  for (int l = 0; l < kEncLines; ++l) {
    // Each label pads its name to 36 signs, so the stage lists all start in one column.
    const formatted label = molk_strf(C_YELLOW "   %s  " C_CYAN "%s%s" C_YELLOW, kLineLabels[l].digits,
                                      kLineLabels[l].name, pad_to(kLineLabels[l].name, 36, 1));
    out += print_a_line(label, r->line_stages[l]);
  }
  put(out + "\n");
}

void encyph_constr__bi_component_qualities(const date_encyphrage* r) {
  formatted dashes_row;
  // 13 dashes of three "—" signs each, three blanks between them, then " :". The same row goes
  // above and below the table.
  for (int i = 0; i < 13; ++i) dashes_row += i ? own_text("   ———") : own_text("———");
  dashes_row += " :";
  formatted out;
  out += "\n" C_BOLD_MAGENTA "(IV.)" C_MAGENTA " * * * intensity of bi-component qualities:" "\n";
  out += blanks(7) + repeated("-", 35) + " \n";
  out += C_RESET + dashes_row + "\n";
  // The table text is passed as an argument to "%s", so a "%" inside it is printed as it is.
  out += C_CYAN + molk_strf("%s", outside_lines(txt(r->pairs_table))) + C_RESET;
  put(out + "\n" + dashes_row + "\n\n");
}

void encyph_constr__social_positioning(const date_encyphrage* r) {
  formatted out;
  out += "\n\n\n";
  out += C_MAGENTA "(V.)" + blanks(21) + "социальное позиционирование\n";
  out += C_MAGENTA + blanks(18) + repeated("- ", 21) + "\n";
  out += "\n\n";
  out += C_BLUE "           ?      ?      ? \n";
  out += "           |      |      | \n";
  // Time units are printed second, minute, hour, each at width 2, and the date day, month, year
  // after them.
  out += molk_strf(C_CYAN "         (%2s)   (%2s)   (%2s)" C_BOLD_MAGENTA "    %s   %s   %s\n", txt(r->second),
                   txt(r->minute), txt(r->hour), txt(r->day), txt(r->month), txt(r->year));
  out += blanks(31) + repeated("-", 14) + "\n";
  out += C_BLUE + blanks(27) + "тип назначенного опыта\n";
  out += blanks(37) + "|\n";
  // The day, month and year signs are printed as "(n)", ">n<" and ":n:" between their labels.
  out += molk_strf("   тип телесной оболочки  ---  " C_YELLOW "(%d)" C_BLUE "  " C_RED ">%d<" C_BLUE "   " C_CYAN
                   ":%d:" C_BLUE "  ---  тип назначенного доступа\n",
                   r->day_sign, r->month_sign, r->year_sign);
  out += "\n";
  out += molk_strf("       тип вынужденной роли  --- " C_BOLD_RED "{%d}" C_BLUE "  " C_BOLD_GREEN "< %d >" C_BLUE
                   "  ---  тип образа действования\n",
                   r->day_month_sign, r->month_year_sign);
  out += "       (органическая маска)" + blanks(24) + "(генеральный эффект)\n";
  out += blanks(36) + molk_strf(C_BOLD_CYAN "[%d]" C_BLUE "\n", r->social_sign);
  out += blanks(37) + "|\n";
  out += blanks(31) + "социумный тип \n";
  out += blanks(30) + "индивидуальности\n";
  out += "\n";
  out += C_MAGENTA + blanks(32) + "- - - - - -\n";
  out += C_RESET "\n\n";
  put(out);
}

void encyph_constr__general_quality(const date_encyphrage* r) {
  put(molk_strf("\n" C_BOLD_YELLOW "(VI.)" C_BLUE "   главное качество лица, со стороны  -> {" C_RESET " " C_BOLD_RED "%d" C_BLUE
                " }" C_RESET "\n\n",
                r->general_quality));
}

void encyph_constr__personal_path_outer_view(const date_encyphrage* r) {
  put(molk_strf("\n" C_BOLD_YELLOW "(VII.)" C_BLUE "  видимость пути персоны, со стороны -> {" C_RESET " " C_BOLD_RED
                "%d" C_BLUE " }" C_RESET "\n\n",
                r->outer_path_sign));
}

void encyph_constr__thought_action_states_ierarchy(const date_encyphrage* r) {
  formatted out;
  out += "\n" C_BOLD_MAGENTA "(VIII.)" C_MAGENTA
                    " * * *  иерархия мысле-деятельностных со-стояний в само-ощущении:" C_RESET "\n\n";
  // Rows go from 0 up to `row_count`. With zero rows, only the heading is printed.
  for (int k = 0; k < r->row_count; ++k) out += print_a_thought_action_state(r, k);
  put(out);
}

void encyph_constr__personal_path_inner_view(const date_encyphrage* r) {
  formatted out = blanks(28) + C_MAGENTA "|" C_RESET "=" C_MAGENTA "|" C_RESET "\n";
  // The total of all row sums appears under the last "|=|" connector, and its sign appears in the
  // "(IX.)" line.
  out += blanks(27) + molk_strf(C_BLUE "<" C_RESET "%d" C_BLUE ">" C_RESET "\n", r->row_sums_total);
  out += blanks(29) + C_BLUE "|" + blanks(14) + "---\n";
  out += molk_strf(C_BOLD_YELLOW "(IX.)" C_BLUE "%s.- ~ * ~ - >  " C_RESET "{ " C_BOLD_RED "%d" C_RESET " }\n",
                   blanks(24), r->row_sums_total_sign);
  out += blanks(44) + C_BLUE "---\n";
  out += C_RESET + blanks(45) + C_RED "||" C_RESET "\n";
  out += red_dashes_line(4) + C_RED "||" C_RESET "\n";
  out += "  | " C_BOLD_YELLOW "характер само-ощущения в ситуации" C_RED " : " C_RED "<----.|" C_RESET "\n";
  out += "    " C_BOLD_YELLOW "полного качественного включения" C_RED "   : " C_RED "      |" C_RESET "\n";
  out += red_dashes_line(5) + C_RED "|" C_RESET "\n";
  out += "  | " C_BOLD_YELLOW "восприятие собственного пути" C_RED "      : " C_RED "<-----." C_RESET "\n";
  out += "    " C_BOLD_YELLOW "изнутри при полном включении" C_RED "      :\n";
  out += red_dashes_line(2) + "\n";
  out += "\n";
  put(out + C_RESET);
}

// 'A' builds every section in a fixed order, ignores any other key and returns early. Its order
// puts the abilities right after the initial data and the cut views before the polar view. The
// selective order puts the polar view ('2') before the cut views.
void encyph_constr__sectioned_view(const date_encyphrage* r, std::string_view sections) {
  if (selected(sections, 'A')) {
    // Everything: the abilities too, right after the initial data.
    encyph_constr__initial_data(r);
    encyph_constr__personal_abilities(r);
    encyph_constr__obj_ch_header();
    encyph_constr__uni_component_qualities_CUTVIEW(r);
    encyph_constr__uni_component_qualities_CUTVIEW_NEG(r);
    encyph_constr__uni_component_qualities_POLARVIEW(r);
    encyph_constr__uni_component_qualities_SEQVIEW(r);
    encyph_constr__tri_component_qualities(r);
    encyph_constr__bi_component_qualities(r);
    encyph_constr__social_positioning(r);
    encyph_constr__general_quality(r);
    encyph_constr__personal_path_outer_view(r);
    encyph_constr__subj_ch_header();
    encyph_constr__thought_action_states_ierarchy(r);
    encyph_constr__personal_path_inner_view(r);
    encyph_constr__footer();
    put(r->name_workings);
    return;
  }
  // Otherwise each key adds its section once, in this fixed order, whatever its place or count in
  // `sections`. Sections "0" give the initial data and footer alone.
  if (selected(sections, '0')) encyph_constr__initial_data(r);
  if (selected(sections, '1')) encyph_constr__personal_abilities(r);
  // The object header follows keys 2 to 7 only, so 'C', 'c' or 'S' alone print their squares
  // without it.
  if (sections.find_first_of("234567") != std::string_view::npos) encyph_constr__obj_ch_header();
  if (selected(sections, '2')) encyph_constr__uni_component_qualities_POLARVIEW(r);
  if (selected(sections, 'C')) encyph_constr__uni_component_qualities_CUTVIEW(r);
  if (selected(sections, 'c')) encyph_constr__uni_component_qualities_CUTVIEW_NEG(r);
  if (selected(sections, 'S')) encyph_constr__uni_component_qualities_SEQVIEW(r);
  if (selected(sections, '3')) encyph_constr__tri_component_qualities(r);
  if (selected(sections, '4')) encyph_constr__bi_component_qualities(r);
  if (selected(sections, '5')) encyph_constr__social_positioning(r);
  if (selected(sections, '6')) encyph_constr__general_quality(r);
  if (selected(sections, '7')) encyph_constr__personal_path_outer_view(r);
  if (selected(sections, '8') || selected(sections, '9')) encyph_constr__subj_ch_header();
  if (selected(sections, '8')) encyph_constr__thought_action_states_ierarchy(r);
  if (selected(sections, '9')) encyph_constr__personal_path_inner_view(r);
  // The footer ends every selection, even an empty one. The name workings, asked for with 'N',
  // come after it.
  encyph_constr__footer();
  if (selected(sections, 'N')) put(r->name_workings);
}
