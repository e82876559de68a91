// The setters of the options menu '11' and the option throwlets of the command
// prompts, through the real executable: what an answer becomes, as the screen
// says it and as the user configuration saves it at exit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

const char* kUserConfig = "molk-setups/molk-user-config";

// A first run in English, the options menu with these lines, then leaving it and quitting.
run_result in_options(program_folder& pf, const std::string& lines) {
  return pf.run(kEnglishFirstRun + "11\n" + lines + "0\n0\n");
}

// The screen texts in the order given, each after the one before; the first missing one, or "".
std::string first_missing_in_order(const std::string& out, const std::vector<std::string>& texts) {
  const std::string screen = flat(out);
  size_t from = 0;
  for (const std::string& t : texts) {
    const size_t at = screen.find(t, from);
    if (at == std::string::npos) return t;
    from = at + t.size();
  }
  return "";
}

// Every setter of '11' answered with the default keyword, in one of its forms.
// A setter with a default, moved off it first, takes the value a fresh
// configuration holds and confirms it as it confirms any value; one without
// shows its answer to a wrong value. The word itself is never stored.
TEST(Setters, TheDefaultKeywordRestoresWhatAFreshConfigurationHolds) {
  struct Case {
    const char* key;
    const char* before;  // lines that move the option off its default; "" for a setter without one
    const char* answer;  // the default keyword, and what the setter reads after it
    const char* saved;   // in the user configuration after exit
    const char* screen;  // what the screen says (blanks and line ends as one blank)
  } cases[] = {
      {"sw", "3\n", "def\n", "screen_mode: 2\nscreen_mode_name: classic-page\n", "now set to: classic-page"},
      // 'mod' stores any other text as typed; the keyword is no such text.
      {"mod", "145\n", "исх\n", "molk_workmods: 16\nmolk_workmods_name:  operative  common \n",
       "chosen MOLK character: operative common"},
      {"vid", "3\n", "вуа\n", "view_flag: 6\nview_name: whole optional view\n",
       "overall view of portraits now is: whole optional view"},
      {"ppl", "31\n", "def\n", "portrait_planes:  /:6 /:4 /:5 /:1 /:2 /:3 \n",
       "chosen compute options: /:6 /:4 /:5 /:1 /:2 /:3"},
      {"psd", "> tr-2\nb\n", "DEF\n", "portrait_sides: inns-1  tw-note  tr-1  tr-1s  tmrk-1  tnm-1  tnm-note  \n",
       "chosen portrait plane sides:"},
      {"ssn", "+2\n1:>mine\nb\n", "def\nb\n",
       "portrait_dicts: 1234\nfilename_portrait_dict_1: molk-russian-modern-dict\n",
       "chosen source to take names for portraits: 1234"},
      {"wxm", "2\n", "ИСХ\n", "portrait_dict_meth_flag: 1\nportrait_dict_meth_name: by precise noumer:\n",
       "method of words extraction for portraits now is: by precise noumer:"},
      // 'wn' turns an answer without digits into 0; the keyword is no such answer.
      {"wn", "12\n", "def\n", "portrait_dict_extract_noumer: 0\n", "chosen precise noumer to extract word: 0"},
      {"trn", "> 147 258\n", "def\n",
       "portrait_trines_set__flag: 1\nportrait_trines_set__name: simple trines\ntrines_manual_set: '147, 258, 369, "
       "357, 123, 456, 789, 159, 234, 345, 678, 579, 135, 246, 468, 567, 012, 024, 036, 048'\n",
       "chosen trines set is: simple trines"},
      // 'nsd' would read no digits as 0; its default is 5.
      {"nsd", "3\n", "def\n", "portrait__names_num_for_sides: 5\n", "chosen amount of words for some sides is: 5"},
      {"fnk", "my-names\n", "def\n", "filename_kronal_names: molk-kronal-names\n",
       "chosen file for naming krone nodes is: molk-kronal-names"},
      {"ord", "3\n", "def\n", "clndr_name_order_fmt_flag: 1\n",
       "chosen calendaric name units order: ..sec.min.hour–day.month.year"},
      {"cns", "8\n", "def\n", "calendaric_name_type_flag: 7\n", "chosen calendaric name type: moderno"},
      {"cdr", "3\n", "bc[\n", "calendar_flag: 2\ncalendar_name: Gregorian Calendar\n",
       "chosen calendar: Gregorian Calendar"},
      {"al1", "5\n", "def\n", "alphabet_for_dict_1: 1\n", "chosen alphabet: russian modern alphabet"},
      {"al2", "7\n", "BC[\n", "alphabet_for_dict_2: 2\n", "chosen alphabet: latin modern alphabet"},
      {"vi", "3\n", "def\n", "words_output_view_flag: 1\nwords_output_view_name: two keys\n",
       "words decyphering view now set to: two keys"},
      {"nis", ">other\n", "def\n",
       "words_input_source_flag: 1\nwords_input_source_name: console\nfilename_words_to_read: molk_to_read\n",
       "source of words now is: console"},
      {"cpl", "2\n", "def\n", "w_stream__capital_letters_mng: 1\nw_stream__capital_letters_mng_name: convert to lo-case\n",
       "words with capital letters: convert to lo-case"},
      // A dictionary name passes the checks of a typed one: a missing file is made, with its stamp.
      {"dt1", ">my-dict\n1\n", "def\n1\n", "filename_dict_1: molk-russian-modern-dict\n",
       "'1' dict is chosen: > molk-russian-modern-dict"},
      {"dt2", ">my-other\n2\n", "исх\n2\n", "filename_dict_2: molk-latin-mod-dict\n",
       "'2' dict is chosen: > molk-latin-mod-dict"},
      // The default names of the readable dictionaries are those just made.
      {"bk1", ">my-readable\n1\n", "def\n", "filename_readonly_dict_1: molk-russian-modern-dict\n",
       "'1' dict is chosen: > molk-russian-modern-dict"},
      {"bk2", ">my-other-readable\n2\n", "def\n", "filename_readonly_dict_2: molk-latin-mod-dict\n",
       "'2' dict is chosen: > molk-latin-mod-dict"},
      {"wst", "stream\n", "def\n", "filename_words_stream: molk-names-stream\n",
       "filename to write out words stream now is: molk-names-stream"},
      {"wfi", "found\n", "def\n", "filename_words_found: molk-names-found\n",
       "filename to write out words found now is: molk-names-found"},
      {"pts", "all\n", "def\n", "filename_decyph_1by1: molk-all-portraits\n",
       "filename to write out single portraits now is: molk-all-portraits"},
      {"ctq", ">mine\n", "def\n", "filename_list: molk-examplary-cartotheque\n",
       "list for read from and write dates to: molk-examplary-cartotheque"},
      {"ppm", "1\n", "def\n", "writing_style: 3\nwriting_style_name: separately\n",
       "style of writing portraits is set to: separately"},
      {"meta", "01.02.2003 Ivan\n", "def\n",
       "molk_username: Мирослава\nmolk_userdate: 30:12/21.03.1990\nmolk_udate_order_flag: 1\n",
       "hotshot time-name now is: 30:12/21.03.1990 Мирослава"},
      {"fmt", "2\n", "def\n", "write_fmt: txt\n", "format of portraits writing is set to: txt"},
      {"clr", "3\n", "def\n", "pdf__color_scheme_flag: 1\npdf__color_scheme_name: in full colors\n",
       "chosen color scheme: in full colors"},
      // No default: a first start asks for the language. The word is a wrong value.
      {"mlk", "", "def\n", "menu_lang_flag: 1\n", "no such option interface language is now switched to: english"},
      // The reloads of the saved settings read no answer either.
      {"rbs", "", "def\n", "view_flag: 6\n", "wrong input. try again."},
      {"rcs", "", "def\n", "view_flag: 6\n", "wrong input. try again."},
      // Switches read no answer: the word goes to the options menu, which refuses it.
      {"log", "", "def\n", "log_flag: 0\n", "wrong input. try again."},
      {"zi", "", "def\n", "zi_flag: 0\n", "wrong input. try again."},
      {"dic", "", "def\n", "dict_flag: 0\n", "wrong input. try again."},
      {"lt1", "", "def\n", "w_stream_filter__no_1_letters: 1\n", "wrong input. try again."},
      {"lt2", "", "def\n", "w_stream_filter__no_2_letters: 1\n", "wrong input. try again."},
      {"cv", "", "def\n", "pdf__cover_flag: 0\n", "wrong input. try again."},
      {"cn", "", "def\n", "pdf__contents_flag: 0\n", "wrong input. try again."},
      // The dictionaries writer takes lines of its own.
      {"wdd", "", "def\nb\n", "alphabet_for_dict_1: 1\n", "> does not fit"},
  };
  // The setters with a default in one session: every option moved off first, then
  // each answered in turn; those without one in another, the reloads of the
  // saved settings before the switches that they would reset.
  std::string moved, restoring, refusing;
  std::vector<std::string> restored_screens, refused_screens;
  for (const Case& c : cases) {
    if (*c.before) {
      moved += std::string(c.key) + "\n" + c.before;
      restoring += std::string(c.key) + "\n" + c.answer;
      restored_screens.push_back(c.screen);
    } else {
      refusing += std::string(c.key) + "\n" + c.answer;
      refused_screens.push_back(c.screen);
    }
  }
  program_folder with_default(MOLK_PLAIN_EXE), without_default(MOLK_PLAIN_EXE);
  const run_result restored = in_options(with_default, moved + restoring);
  const run_result refused = in_options(without_default, refusing);
  ASSERT_EQ(restored.exit_code, 0) << restored.out;
  ASSERT_EQ(refused.exit_code, 0) << refused.out;
  EXPECT_EQ(first_missing_in_order(restored.out, restored_screens), "") << restored.out;
  // No answer of that session is a wrong value: a setter whose refusal falls back
  // to its default must not have been the one to restore it.
  for (const char* refusal : {"no such option", "wrong input", "wrong, set to default", "does not fit", "no nothing"})
    EXPECT_FALSE(has(restored.out, refusal)) << refusal;
  EXPECT_EQ(first_missing_in_order(refused.out, refused_screens), "") << refused.out;
  for (const Case& c : cases) {
    const std::string saved = (*c.before ? with_default : without_default).read(kUserConfig);
    EXPECT_TRUE(has(saved, c.saved)) << c.key << "\n" << saved;
    const std::string word = std::string(c.answer).substr(0, std::string(c.answer).find('\n'));
    EXPECT_FALSE(has(saved, ": " + word + "\n")) << c.key;
  }
}

// The option throwlets of the command prompts typed with the default keyword
// (right after the key or after blanks) restore what a fresh configuration
// holds and confirm it as they confirm any value.
TEST(Setters, AThrowletWithTheDefaultKeywordRestoresWhatAFreshConfigurationHolds) {
  struct Case {
    const char* lines;  // from the main menu, back to it
    const char* saved;
    const char* screen;  // "" for a throwlet that confirms nothing
  } cases[] = {
      {"sw3\nswdef\n", "screen_mode: 2\n", "chosen width: classic-page"},
      {"mod145\nmod исх\n", "molk_workmods: 16\n", "MOLK character: operative common"},
      // No default: a value without digits keeps the language and confirms it.
      {"mlk def\n", "menu_lang_flag: 1\n", "chosen interface language: english"},
      {"23\nord3\nord def\nb\n", "clndr_name_order_fmt_flag: 1\n",
       "chosen calendaric name units order: ..sec.min.hour–day.month.year"},
      {"23\ncns8\ncnsDEF\nb\n", "calendaric_name_type_flag: 7\n", "chosen calendaric name type: moderno"},
      {"55\ncdr3\nгдв исх\nb\n", "calendar_flag: 2\n", "chosen calendar: Gregorian Calendar"},
      {"55\npsd3\npsddef\nb\n", "portrait_planes:  /:6 /:4 /:5 /:1 /:2 /:3 \n",
       "chosen compute options: /:6 /:4 /:5 /:1 /:2 /:3"},
      {"77\nстр3\nстр вуа\nb\n", "portrait_planes:  /:6 /:4 /:5 /:1 /:2 /:3 \n",
       "chosen compute options: /:6 /:4 /:5 /:1 /:2 /:3"},
      {"77\ncns8\ncns def\nb\n", "calendaric_name_type_flag: 7\n", "chosen calendaric name type: moderno"},
      {"44\nvi3\nvi def\nb\n", "words_output_view_flag: 1\n", ""},
      {"44\nal15\nal1def\nb\n", "alphabet_for_dict_1: 1\n", "chosen alphabet: russian modern alphabet"},
      {"44\nal27\nal2 def\nb\n", "alphabet_for_dict_2: 2\n", "chosen alphabet: latin modern alphabet"},
      {"22\nal15\nфд1исх\nb\n", "alphabet_for_dict_1: 1\n", "chosen alphabet: russian modern alphabet"},
  };
  // One session, the rows in turn; each restores what the one before it left.
  std::string lines;
  std::vector<std::string> screens;
  for (const Case& c : cases) {
    lines += c.lines;
    screens.push_back(c.screen);
  }
  program_folder pf(MOLK_PLAIN_EXE);
  const run_result r = pf.run(kEnglishFirstRun + lines + "0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(first_missing_in_order(r.out, screens), "") << r.out;
  EXPECT_FALSE(has(r.out, "no such option")) << r.out;
  const std::string saved = pf.read(kUserConfig);
  for (const Case& c : cases) EXPECT_TRUE(has(saved, c.saved)) << c.lines << "\n" << saved;
  // The first start's prompt takes the width throwlet too.
  program_folder first(MOLK_PLAIN_EXE);
  ASSERT_EQ(first.run("sw3\nsw def\n2\nb\n0\n").exit_code, 0);
  EXPECT_TRUE(has(first.read(kUserConfig), "screen_mode: 2\n"));
}

TEST(Setters, NumbersPastTheLargestAreHeldThereNeverWrapped) {
  struct Case {
    const char* lines;
    const char* screen;
    const char* saved;
  } cases[] = {
      {"wn\n2147483647\n", "chosen precise noumer to extract word: 2147483647", "portrait_dict_extract_noumer: 2147483647\n"},
      {"wn\n2147483648\n", "chosen precise noumer to extract word: 2147483647", "portrait_dict_extract_noumer: 2147483647\n"},
      {"wn\n99999999999\n", "chosen precise noumer to extract word: 2147483647", "portrait_dict_extract_noumer: 2147483647\n"},
      {"nsd\n4294967297\n", "chosen amount of words for some sides is: 4000", "portrait__names_num_for_sides: 4000\n"},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    const run_result r = in_options(pf, c.lines);
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_TRUE(has(flat(r.out), c.screen)) << c.lines << r.out;
    EXPECT_TRUE(has(pf.read(kUserConfig), c.saved)) << c.lines;
  }
}

}  // namespace
