/*
 * Checks the text that decyph_one_date__encyph_constructor and its section composers write into
 * global_buf for each output view. View 1 gives one line of totals, views 2 and 3 give stroke
 * columns, views 4, 5 and an unknown view compose nothing and print a notice, and view 6 gives a
 * report whose sections come from a selection string. The helpers clear global_buf, run a composer
 * and return its plain text through take_plain_buffer, so most comparisons ignore colours. A few
 * tests search the coloured buffer or captured stdout directly, and most tests open a
 * config_sandbox first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explain/date_encyphrage.h"
#include "explain/date_encyphrage_test_util.h"
#include "base/colors.h"
#include "options/config_test_util.h"
#include "base/config_test_util.h"

namespace {

// global_buf is cleared first so that only this call's output is returned, composed with the
// test_c0 configuration.
std::string compose(const date_encyphrage* r, int view, std::string_view sections) {
  global_buf.clear();
  decyph_one_date__encyph_constructor(r, view, sections, &test_c0);
  return take_plain_buffer();
}

// Does the same as compose for any callable, such as a section function or a lambda bound to a
// record.
template <class F>
std::string plain_of(F&& composer) {
  global_buf.clear();
  composer();
  return take_plain_buffer();
}

// Gives an empty string for n of zero or less.
std::string times(std::string_view piece, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += piece;
  return s;
}

std::string sp(int n) { return std::string(static_cast<size_t>(n), ' '); }

// One stroke cell: "  |", ten signs of strokes, a blank.
std::string col(const std::string& strokes) { return "  |" + strokes + sp(11 - static_cast<int>(strokes.size())); }

// View 1 on the sample record, first as plain text and then in its coloured bytes.
TEST(DateEncyphrageViews, QuantiveLinearViewIsOneLineOfTotals) {
  config_sandbox sb;
  auto r = sample_record(1);
  EXPECT_EQ(compose(r.get(), 1, ""),
            "[5:7:9]-[1.2.1990]        12. :::   6. :::  16. :::  10. :::  13. :::   9. :::   7. :::   8. :::  18.  ::: "
            "  6. \n\n");
  // A second run is needed because compose returns the text with its colours taken out.
  global_buf.clear();
  decyph_one_date__encyph_constructor(r.get(), 1, "", &test_c0);
  EXPECT_NE(global_buf.str().find(C_RED " " C_BOLD_GREEN "12" C_RED ". ::: "), std::string::npos);
  EXPECT_NE(global_buf.str().find(C_CYAN " ::: " C_RED "  6" C_RED ". "), std::string::npos);
  // Clearing here keeps the coloured run from leaking into the next compose.
  global_buf.clear();
  // Without a time of day, eleven blanks stand in for it.
  auto no_time = encyph_record("Анна", "", "", "", "1", "2", "1990", 1);
  // 11 blanks, the 10 bytes of "[1.2.1990]" and 7 blanks make up the 28 bytes compared.
  EXPECT_EQ(compose(no_time.get(), 1, "").substr(0, 28), sp(11) + "[1.2.1990]       ");
}

TEST(DateEncyphrageViews, StrokeColumnsShowEmptyAndUsedUpDigits) {
  config_sandbox sb;
  // "12" -> "3": digits 1, 2 and 3 once each, the others never.
  auto small = encyph_record("Анна", "", "", "", "", "", "12", 2);
  // A cell for a digit with no strokes in view 2 is also 14 columns wide: 3 + 1 + 10, the same as
  // col's 3 + 11.
  const std::string missing2 = "  |-" + sp(10);
  const std::string strokes2 = col("1") + col("2") + col("3") + times(missing2, 7) + "\n";
  // One dash and seventy " -" pairs make 141 characters.
  const std::string rule = "-" + times(" -", 70) + "\n";
  // View 2 is the stroke row followed by two rules, with no heading.
  EXPECT_EQ(compose(small.get(), 2, ""), strokes2 + rule + rule);
  // In view 3 an unused digit's cell keeps the dash but pads with 11 blanks after it.
  const std::string strokes3 = col("1") + col("2") + col("3") + times("  -" + sp(11), 7) + "\n";
  const std::string head3 = rule + "> [..12] Анна :  \n\n";
  // Ten marker cells follow, then each digit's count: 1 for digits 1 to 3 and 0 for the seven
  // others.
  const std::string tail3 = times("  *           ", 10) + "\n" + "  [ 1]        " "  [ 1]        " "  [ 1]        " +
                            times("  [ 0]        ", 7) + "\n";
  EXPECT_EQ(compose(small.get(), 3, ""), head3 + strokes3 + tail3);
  // The sample: a second row only for the digits with more than ten strokes.
  auto r = sample_record(3);
  const std::string v2 = compose(r.get(), 2, "");
  // The second line of view 2 marks the cells without a second row with the dash cell.
  EXPECT_NE(v2.find("\n" + col("11") + missing2 + col("333333") + missing2 + col("555") + times(missing2, 3) +
                    col("99999999") + missing2 + "\n"),
            std::string::npos);
  const std::string v3 = compose(r.get(), 3, "");
  // View 3 fills those same cells with 14 blanks; sp(42) stands for three cells in a row.
  EXPECT_NE(v3.find("\n" + col("11") + sp(14) + col("333333") + sp(14) + col("555") + sp(42) + col("99999999") +
                    sp(14) + "\n"),
            std::string::npos);
}

// Views 4 and 5 print the notice for the compressed view, and view 9 prints the bad-options
// notice; none of them writes to the buffer.
TEST(DateEncyphrageViews, CompressedAndUnknownViewsComposeNothing) {
  config_sandbox sb;
  auto r = sample_record(6);
  struct Case {
    int view;
    const char* notice;
  } cases[] = {{4, "> сжатого вида для энцифража"}, {5, "> сжатого вида для энцифража"}, {9, "> bad 'output view' options!"}};
  for (const Case& c : cases) {
    global_buf.clear();
    // The notices go to stdout, not to global_buf, so stdout is captured to find them.
    testing::internal::CaptureStdout();
    decyph_one_date__encyph_constructor(r.get(), c.view, "A", &test_c0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find(c.notice), std::string::npos) << c.view;
    EXPECT_EQ(global_buf.len(), 0u) << c.view;
  }
}

TEST(DateEncyphrageViews, SelectionZeroGivesTheInitialDataAndTheFooter) {
  config_sandbox sb;
  // The age line in the heading depends on today's date, which fixed_today holds still.
  fixed_today today;
  auto r = sample_record(6, "0");
  const std::string report = compose(r.get(), 6, "0");
  const std::string footer = "\n" + sp(20) + times("- ", 21) + "\n" + "===== =========== " + times("=", 45) +
                             " =========== =====\n" + "===== =========== " + times("=", 45) + " =========== =====\n\n\n";
  EXPECT_EQ(plain_of(encyph_constr__footer), footer);
  // With selection "0" the report is exactly the initial data followed by the footer, with nothing
  // between or after them.
  EXPECT_EQ(report, plain_of([&] { encyph_constr__initial_data(r.get()); }) + footer);
  const std::string head = "\n" + times("_", 83) + "\n" + sp(24) + "ПЕРСОНАЛЬНЫЙ ХРОНО-ЦИФРОВОЙ ПОРТРЕТ\n" + times("-", 83) +
                           "\n\n" + " имя персоны: Анна Мария\n\n" + sp(14) + "h  m  s      d  m  y\n" +
                           " хроно-метка: 09:07:05 --- 01.02.1990\n\n" + " возраст: 36.85\n\n";
  EXPECT_EQ(report.substr(0, head.size()), head);
  EXPECT_NE(report.find(" простой шифр: {111111111111-222222-"), std::string::npos);
}

TEST(DateEncyphrageViews, SelectionPicksSectionsInTheirOrder) {
  config_sandbox sb;
  auto r = sample_record(6, "A");
  const char* obj = "ПО-ОБЪЕКТНАЯ";
  const char* subj = "ИЗ-СУБЪЕКТНАЯ";
  const char* footer = "=====\n===== ";
  struct Case {
    const char* sections;
    std::vector<const char*> in_order;
    std::vector<const char*> absent;
  } cases[] = {
      {"5", {obj, "(V.)", footer}, {"ПОРТРЕТ", subj}},
      {"98", {subj, "(VIII.)", "(IX.)", footer}, {obj, "(V.)"}},
      {"S1", {"качества из утверждающего", "(II.S)", footer}, {obj}},  // "S" brings no header of its own
      {"cC2", {obj, "(II.P)", "(II.C)", "- 000000", footer}, {"(II.S)"}},
      {"N", {footer, "'анна'"}, {obj, subj}},
      {"A",
       {"ПОРТРЕТ", "качества из утверждающего", obj, "(II.C)", "(II.P)", "(II.S)", "(III.)", "(IV.)", "(V.)", "(VI.)",
        "(VII.)", subj, "(VIII.)", "(IX.)", footer, "'анна'"},
       {}},
  };
  for (const Case& c : cases) {
    const std::string report = compose(r.get(), 6, c.sections);
    // Each search starts one byte past the previous match, so the pieces must appear in the listed
    // order; the absent pieces are searched for in the whole report.
    size_t at = 0;
    for (const char* piece : c.in_order) {
      const size_t found = report.find(piece, at);
      ASSERT_NE(found, std::string::npos) << c.sections << ": " << piece;
      at = found + 1;
    }
    for (const char* piece : c.absent) EXPECT_EQ(report.find(piece), std::string::npos) << c.sections << ": " << piece;
  }
}

TEST(DateEncyphrageViews, ComposersKeepTheirColoursInTheTextAndAwayFromTheConsole) {
  config_sandbox sb;
  auto r = sample_record(6, "A");
  // For every composing view nothing reaches the console, while the buffer keeps its colour codes.
  for (int view : {1, 2, 3, 6}) {
    global_buf.clear();
    testing::internal::CaptureStdout();
    decyph_one_date__encyph_constructor(r.get(), view, "A", &test_c0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << view;
    if (view == 3) {
      EXPECT_NE(global_buf.str().find(":  \n\n" C_GREEN C_RED "  |"), std::string::npos);
      // The buffer of view 3 ends with a line break followed by C_RESET.
      EXPECT_EQ(global_buf.str().substr(global_buf.len() - 5), "\n" C_RESET);
    }
    if (view == 6) {
      EXPECT_NE(global_buf.str().find(" :\n" C_CYAN "[ 0-4 : 16 ]"), std::string::npos);
      EXPECT_NE(global_buf.str().find("[ 3-4 : 26 ]  \n" C_RESET "\n———"), std::string::npos);
    }
  }
  // Leaves the shared buffer empty for the tests that follow.
  global_buf.clear();
}

TEST(DateEncyphrageViews, SocialPositioningDiagram) {
  config_sandbox sb;
  auto r = sample_record(6, "5");
  const std::string expected = "\n\n\n(V.)" + sp(21) + "социальное позиционирование\n" + sp(18) + times("- ", 21) +
                               "\n\n\n           ?      ?      ? \n           |      |      | \n" +
                               "         ( 5)   ( 7)   ( 9)    1   2   1990\n" + sp(31) + times("-", 14) + "\n" + sp(27) +
                               "тип назначенного опыта\n" + sp(37) + "|\n" +
                               "   тип телесной оболочки  ---  (1)  >2<   :1:  ---  тип назначенного доступа\n\n" +
                               "       тип вынужденной роли  --- {3}  < 3 >  ---  тип образа действования\n" +
                               "       (органическая маска)" + sp(24) + "(генеральный эффект)\n" + sp(36) + "[6]\n" + sp(37) +
                               "|\n" + sp(31) + "социумный тип \n" + sp(30) + "индивидуальности\n\n" + sp(32) +
                               "- - - - - -\n\n\n";
  // Only the social-positioning section is composed here, outside the view dispatch.
  EXPECT_EQ(plain_of([&] { encyph_constr__social_positioning(r.get()); }), expected);
}

TEST(DateEncyphrageViews, ThoughtActionStatesAndInnerPath) {
  config_sandbox sb;
  auto r = encyph_record("Анна", "", "", "", "", "", "123", 6, "A");  // rows "123" (6), "35" (8), "8" (8)
  // The connector line printed between two rows of the hierarchy.
  const std::string bar = sp(28) + "|+|\n";
  EXPECT_EQ(plain_of([&] { encyph_constr__thought_action_states_ierarchy(r.get()); }),
            "\n(VIII.) * * *  иерархия мысле-деятельностных со-стояний в само-ощущении:\n\n" + sp(15) +
                "1 2 3 --->   (6)   ~ * ~ >   '6'  : состояние автоматизма \n" + bar + sp(17) +
                "3 5 --->   (8)   ~ * ~ >   '8'\n" + bar + sp(19) +
                "8 --->   (8)   ~ * ~ >   '8'  : состояние высшего само-обладания \n");
  const std::string inner = plain_of([&] { encyph_constr__personal_path_inner_view(r.get()); });
  const std::string top = sp(28) + "|=|\n" + sp(27) + "<22>\n" + sp(29) + "|" + sp(14) + "---\n" + "(IX.)" + sp(24) +
                          ".- ~ * ~ - >  { 4 }\n" + sp(44) + "---\n" + sp(45) + "||\n";
  // Only the top of the inner-path section is compared whole; a later line is searched for.
  EXPECT_EQ(inner.substr(0, top.size()), top);
  EXPECT_NE(inner.find("  | характер само-ощущения в ситуации : <----.|\n"), std::string::npos);
  // A two-digit row sum takes one blank before its parenthesis.
  auto s = sample_record(6, "8");
  // The sample's fourteen digits sum to 0+5+0+7+0+9+0+1+0+2+1+9+9+0 = 43, so "(43)" has one blank
  // before it where "(6)" has three.
  EXPECT_NE(compose(s.get(), 6, "8").find("0 5 0 7 0 9 0 1 0 2 1 9 9 0 --->  (43)   ~ * ~ >   '7'"), std::string::npos);
}

TEST(DateEncyphrageViews, QualityAndStageLines) {
  config_sandbox sb;
  auto r = sample_record(6, "A");
  const std::string abilities = plain_of([&] { encyph_constr__personal_abilities(r.get()); });
  const std::string twelve = times("+ ", 12);
  EXPECT_NE(abilities.find("   ( '1' )     отображение" + sp(5) + "   [12] : { " + twelve + "}" + sp(4) + " источник" +
                           sp(10) + "   общность\n"),
            std::string::npos);
  // A comma in the meaning word takes one blank off its pad; the negated part shows the complement.
  EXPECT_NE(abilities.find("   ( '8' )    ¬ задействование    [12] : { " + twelve + "}" + sp(4) + " цвет, форма" + sp(6) +
                           "   откровенность\n"),
            std::string::npos);
  const std::string stages = plain_of([&] { encyph_constr__tri_component_qualities(r.get()); });
  // A stage line with an empty slot shows "--" in its place.
  EXPECT_NE(stages.find("   1 - 5 - 9  spirituality / одухотворенность      [ 6 ] |15|22|27|29|31|--|32| ', 43 ',\n"),
            std::string::npos);
}

// The object header is drawn with rules of 44 '=' and the subject header with rules of 45, and the
// two headers use different blank-line spacing.
TEST(DateEncyphrageViews, CharacteristicHeaders) {
  const std::string rule44 = "===== =========== " + times("=", 44) + " =========== =====\n";
  const std::string rule45 = "===== =========== " + times("=", 45) + " =========== =====\n";
  EXPECT_EQ(plain_of(encyph_constr__obj_ch_header),
            "\n" + rule44 + sp(19) + "~ ~ ~  ПО-ОБЪЕКТНАЯ  ХАРАКТЕРИСТИКА  ~ ~ ~  \n" + rule44 + "\n\n\n");
  EXPECT_EQ(plain_of(encyph_constr__subj_ch_header),
            "\n\n" + rule45 + sp(19) + "~ ~ ~  ИЗ-СУБЪЕКТНАЯ  ХАРАКТЕРИСТИКА  ~ ~ ~  \n" + rule45 + "\n\n");
}

}  // namespace
