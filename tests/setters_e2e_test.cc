// The setters of the options menu '11' and the option throwlets of the command
// prompts, through the real executable: what an answer becomes, as the screen
// says it and as the user configuration saves it at exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "base/keywords.h"
#include "e2e_util.h"
#include "options/option_keys.h"

namespace {

const char* kUserConfig = "molk-setups/molk-user-config";
const char* kRussianUserConfig = "торп-настройки/торп-настрой";

// One answer to a setter of '11' or to a throwlet, and what it comes to.
struct answer_row {
  std::string groups;  // the options the row may change, blank-separated: rows sharing one run in different sessions
  bool in_options = true;  // typed in '11'; else from the main menu back to it
  std::string lines;
  std::string saved;                // lines of the user configuration saved at exit, each whole
  std::vector<std::string> screen;  // what the screen says, in this order (blanks and line ends as one blank)
  std::vector<std::string> absent;  // what it must not say
  bool alone = false;               // a session of its own: the row changes the interface language or every setting
  std::string first_run = kEnglishFirstRun;
  std::string prior;  // a run of the program folder before the session (alone rows only)
};

answer_row row(bool in_options, std::string groups, std::string lines, std::string saved,
               std::vector<std::string> screen, std::vector<std::string> absent) {
  answer_row r;
  r.groups = std::move(groups);
  r.in_options = in_options;
  r.lines = std::move(lines);
  r.saved = std::move(saved);
  r.screen = std::move(screen);
  r.absent = std::move(absent);
  return r;
}
// Typed in '11': the key, then its answers.
answer_row opt(std::string groups, std::string lines, std::string saved, std::vector<std::string> screen,
               std::vector<std::string> absent = {}) {
  return row(true, std::move(groups), std::move(lines), std::move(saved), std::move(screen), std::move(absent));
}
// Typed from the main menu and back to it.
answer_row at(std::string groups, std::string lines, std::string saved, std::vector<std::string> screen,
              std::vector<std::string> absent = {}) {
  return row(false, std::move(groups), std::move(lines), std::move(saved), std::move(screen), std::move(absent));
}
answer_row alone(answer_row r) {
  r.alone = true;
  return r;
}

std::string line_of(char c, size_t n) { return std::string(n, c) + "\n"; }
std::string dropped(int bytes) {
  return "a line longer than " + std::to_string(bytes) + " bytes is dropped whole; nothing was done";
}

// What a refused or misread answer says; a row's segment holds one of them only where the row expects it.
const char* const kNotices[] = {"no such option",     "wrong input",       "dropped whole", "does not fit",
                                "no nothing in",      "no such there",     "no such control",
                                "this does not suit", "wrong, set to default", "no such view option",
                                "no such entry",      "no such estamp",    "too much of the number"};

// Where the defaults of the rows below come from: a fresh configuration in English.
const std::string kDefaultSides = "portrait_sides: inns-1  tw-note  tr-1  tr-1s  tmrk-1  tnm-1  tnm-note  \n";
const std::string kDefaultPlanes = "portrait_planes:  /:6 /:4 /:5 /:1 /:2 /:3 \n";

// The rows. Within a session they run in this order: the hot time-name first (its
// answer is read in the unit order, name type and calendar in force), the screen
// width last (it rewraps every later screen).
std::vector<answer_row> rows() {
  const std::string no_names = "molk_username: Мирослава\nmolk_userdate: 30:12/21.03.1990\n";
  std::vector<answer_row> r = {
      // 'meta': a calendaric name and a name, read as '55' reads a time-mark.
      opt("meta", "meta\n01.02.2003 Ivan\n", "molk_userdate: 01.02.2003\nmolk_username: Ivan\nmolk_udate_order_flag: 1\n",
          {"hotshot time-name now is: 01.02.2003 Ivan"}),
      opt("meta", "мета\n01.02.2003\n", "molk_userdate: 01.02.2003\nmolk_username: (non-named)\n",
          {"hotshot time-name now is: 01.02.2003 (non-named)"}),
      opt("meta", "meta\n\n01.02.2003 Ivan\n", "molk_username: Ivan\n", {"hotshot time-name now is: 01.02.2003 Ivan"}),
      opt("meta", "meta\nabc\n", no_names, {"this does not suit"}, {"hotshot time-name now is"}),
      // The key added last is taken only as written.
      opt("meta", "ьуеф\n", no_names, {"wrong input. try again."}, {"hotshot time-name now is"}),
      opt("meta", "vtnf\n", no_names, {"wrong input. try again."}, {"hotshot time-name now is"}),
      opt("meta", "meta\n01.02.2003 " + std::string(309, 'x') + "\n", "molk_username: " + std::string(255, 'x') + "\n",
          {"hotshot time-name now is: 01.02.2003 xxxxxxxx"}),
      opt("meta", "meta\n01.02.2003 " + line_of('x', 310), no_names, {dropped(320)}, {"hotshot time-name now is"}),
      // The default keyword is no calendaric name: nothing changes.
      opt("meta", "meta\n01.02.2003 Ivan\nmeta\ndef\n", "molk_userdate: 01.02.2003\nmolk_username: Ivan\n",
          {"hotshot time-name now is: 01.02.2003 Ivan", "this does not suit"}),
      opt("meta", "meta\nисх\n", no_names, {"this does not suit"}, {"hotshot time-name now is"}),

      // 'mlk': the interface language, which has no default.
      opt("mlk", "mlk\n2\n", "menu_lang_flag: 1\nmenu_lang_name: english\n", {"interface language is now switched to: english"}),
      opt("mlk", "ьдл\n0\n", "menu_lang_flag: 1\n", {"no such option", "interface language is now switched to: english"}),
      opt("mlk", "njhg\n3\n", "menu_lang_flag: 1\n", {"no such option", "interface language is now switched to: english"}),
      opt("mlk", "торп\n\n2\n", "menu_lang_flag: 1\n", {"interface language is now switched to: english"}),
      opt("mlk", "mlk\n" + line_of('2', 11), "menu_lang_flag: 1\n", {dropped(10)}, {"interface language is now"}),
      opt("mlk", "mlk\ndef\n", "menu_lang_flag: 1\n", {"no such option", "interface language is now switched to: english"}),
      alone(opt("mlk", "mlk\n1\n", "menu_lang_flag: 0\nmenu_lang_name: русскoe\nview_name: настраиваемый полный\n",
                {"наречие оболочки было переключено на: русскoe"})),
      at("mlk", "mlk2\n", "menu_lang_flag: 1\n", {"chosen interface language: english"}),
      at("mlk", "njhg\n", "menu_lang_flag: 1\n", {"chosen interface language: english"}),
      at("mlk", "mlk3\n", "menu_lang_flag: 1\n", {"chosen interface language: english"}),
      at("mlk", "mlk def\n", "menu_lang_flag: 1\n", {"chosen interface language: english"}),
      // A dropped line reaches the main menu empty.
      at("mlk", "mlk1" + line_of('x', 124), "menu_lang_flag: 1\n", {dropped(127), "wrong input. try again."},
         {"chosen interface language"}),
      alone(at("mlk", "торп1\n", "menu_lang_flag: 0\nmenu_lang_name: русскoe\n", {"выбрано наречие оболочки: русскoe"})),
      alone(at("mlk", "ьдл1" + line_of('x', 120), "menu_lang_flag: 0\n", {"выбрано наречие оболочки: русскoe"})),

      // 'mod': any text is a value, cut to the field's nine bytes; names for the digits 1, 4, 5 and 6.
      opt("mod", "mod\n1456\n", "molk_workmods: 1456\nmolk_workmods_name:  operative  dark  light  common \n",
          {"chosen MOLK character: operative dark light common"}),
      opt("mod", "ьщв\nx\n", "molk_workmods: x\nmolk_workmods_name: \n", {"chosen MOLK character:"}),
      opt("mod", "vjl\n145614561\n", "molk_workmods: 145614561\n", {"chosen MOLK character: operative dark light common"}),
      opt("mod", "мод\n1456145614\n", "molk_workmods: 145614561\n", {"chosen MOLK character: operative dark light common"}),
      opt("mod", "mod\n" + line_of('5', 11), "molk_workmods: 555555555\nmolk_workmods_name:  light \n",
          {"chosen MOLK character: light"}),
      opt("mod", "mod\n\n45\n", "molk_workmods: 45\nmolk_workmods_name:  dark  light \n", {"chosen MOLK character: dark light"}),
      // The screen offers no default: the default keyword is stored as typed, modes with no digit.
      opt("mod", "mod\n145\nmod\nисх\n", "molk_workmods: исх\nmolk_workmods_name: \n",
          {"chosen MOLK character: operative dark light", "chosen MOLK character:"}),
      opt("mod", "mod\nDEF\n", "molk_workmods: DEF\nmolk_workmods_name: \n", {"chosen MOLK character:"}),
      at("mod", "mod145\n", "molk_workmods: 145\n", {"MOLK character: operative dark light"}),
      at("mod", "ьщв456\n", "molk_workmods: 456\n", {"MOLK character: dark light common"}),
      at("mod", "vjl4\n", "molk_workmods: 4\n", {"MOLK character: dark"}),
      at("mod", "мод5\n", "molk_workmods: 5\n", {"MOLK character: light"}),
      // '3' is no work mode: no digit left keeps the modes in force.
      at("mod", "mod145\nmod3\n", "molk_workmods: 145\n", {"MOLK character: operative dark light", "MOLK character: operative dark light"}),
      at("mod", "mod\n", "molk_workmods: 16\n", {"MOLK character: operative common"}),
      at("mod", "mod1234567890123\n", "molk_workmods: 124567890\n", {"MOLK character: operative dark light common"}),
      // The modern name type is no work mode; the main menu has no such command.
      at("mod", "moderno\n", "molk_workmods: 16\n", {"wrong input. try again."}, {"MOLK character"}),
      at("mod", "vjlthyf\n", "molk_workmods: 16\n", {"wrong input. try again."}, {"MOLK character"}),
      // The default keyword is a value without digits: the modes in force stay.
      at("mod", "mod145\nmod исх\n", "molk_workmods: 145\n", {"MOLK character: operative dark light", "MOLK character: operative dark light"}),
      at("mod", "mod def\n", "molk_workmods: 16\n", {"MOLK character: operative common"}),
      at("mod", "23\nmod45\nb\n", "molk_workmods: 45\n", {"MOLK character: dark light"}),
      at("mod", "mod4" + line_of('5', 124), "molk_workmods: 16\n", {dropped(127), "wrong input"}, {"MOLK character"}),

      // On/off switches read no answer.
      opt("log", "log\n", "log_flag: 0\n", {"[ deactivated ]"}, {"[ activated ]"}),
      opt("log", "дщп\nлог\n", "log_flag: 1\n", {"[ deactivated ]", "[ activated ]"}),
      opt("log", "kju\n", "log_flag: 0\n", {"[ deactivated ]"}),
      opt("log", "log\ndef\n", "log_flag: 0\n", {"[ deactivated ]", "wrong input. try again."}),
      opt("log", "logg\n", "log_flag: 1\n", {"wrong input. try again."}, {"activated ]"}),
      opt("zi", "zi\n", "zi_flag: 0\n", {"[ deactivated ]"}),
      opt("zi", "яш\n", "zi_flag: 0\n", {"[ deactivated ]"}),
      opt("zi", "зи\npb\n", "zi_flag: 1\n", {"[ deactivated ]", "[ activated ]"}),
      opt("zi", "zi\ndef\n", "zi_flag: 0\n", {"[ deactivated ]", "wrong input. try again."}),
      at("zi", "55\nzi\nb\n", "zi_flag: 0\n", {"[ deactivated ]"}),
      at("zi", "66\nзи\nb\n", "zi_flag: 0\n", {"[ deactivated ]"}),
      opt("dic", "dic\n", "dict_flag: 0\n", {"[ deactivated ]"}),
      opt("dic", "вшс\n", "dict_flag: 0\n", {"[ deactivated ]"}),
      opt("dic", "пиш\ngbi\n", "dict_flag: 1\n", {"[ deactivated ]", "[ activated ]"}),
      opt("dic", "dic\ndef\n", "dict_flag: 0\n", {"[ deactivated ]", "wrong input. try again."}),
      // At '44' the dictionarist throwlet is its key alone, and says nothing.
      at("dic", "44\ndic\nb\n", "dict_flag: 0\n", {}, {"activated ]"}),
      at("dic", "44\nпиш\nb\n", "dict_flag: 0\n", {}),
      at("dic", "44\ngbi\nвшс\nb\n", "dict_flag: 1\n", {}),
      at("dic", "44\ndic1\nb\n", "dict_flag: 1\n", {}),
      opt("lt1", "lt1\n", "w_stream_filter__no_1_letters: 1\n", {"[ activated ]"}),
      opt("lt1", "де1\n", "w_stream_filter__no_1_letters: 1\n", {"[ activated ]"}),
      opt("lt1", "бу1\n,e1\n", "w_stream_filter__no_1_letters: 0\n", {"[ activated ]", "[ deactivated ]"}),
      opt("lt1", "lt1\ndef\n", "w_stream_filter__no_1_letters: 1\n", {"[ activated ]", "wrong input. try again."}),
      // At '44' the letter filters take their two mnemonics only.
      at("lt1", "44\nlt1\nb\n", "w_stream_filter__no_1_letters: 1\n", {}),
      at("lt1", "44\nбу1\nb\n", "w_stream_filter__no_1_letters: 1\n", {}),
      at("lt1", "44\nде1\nb\n", "w_stream_filter__no_1_letters: 0\n", {}),
      opt("lt2", "lt2\n", "w_stream_filter__no_2_letters: 1\n", {"[ activated ]"}),
      opt("lt2", "де2\nбу2\n,e2\n", "w_stream_filter__no_2_letters: 1\n", {"[ activated ]", "[ deactivated ]", "[ activated ]"}),
      opt("lt2", "lt2\ndef\n", "w_stream_filter__no_2_letters: 1\n", {"[ activated ]", "wrong input. try again."}),
      at("lt2", "44\nlt2\nбу2\nb\n", "w_stream_filter__no_2_letters: 0\n", {}),
      at("lt2", "44\n,e2\nb\n", "w_stream_filter__no_2_letters: 0\n", {}),
      opt("cv", "cv\n", "pdf__cover_flag: 0\n", {"[ deactivated ]"}),
      opt("cv", "об\n", "pdf__cover_flag: 0\n", {"[ deactivated ]"}),
      opt("cv", "см\n", "pdf__cover_flag: 1\n", {"wrong input. try again."}, {"activated ]"}),
      opt("cv", "j,\n", "pdf__cover_flag: 1\n", {"wrong input. try again."}, {"activated ]"}),
      opt("cv", "cv\ndef\n", "pdf__cover_flag: 0\n", {"[ deactivated ]", "wrong input. try again."}),
      opt("cn", "cn\n", "pdf__contents_flag: 0\n", {"[ deactivated ]"}),
      opt("cn", "сод\n", "pdf__contents_flag: 0\n", {"[ deactivated ]"}),
      opt("cn", "ст\n", "pdf__contents_flag: 1\n", {"wrong input. try again."}, {"activated ]"}),
      opt("cn", "cjl\n", "pdf__contents_flag: 1\n", {"wrong input. try again."}, {"activated ]"}),
      opt("cn", "cn\ndef\n", "pdf__contents_flag: 0\n", {"[ deactivated ]", "wrong input. try again."}),

      // 'vid': the number made of the answer's digits, 1 to 6.
      opt("vid", "vid\n1\n", "view_flag: 1\nview_name: quantive linear view\n", {"overall view of portraits now is: quantive linear view"}),
      opt("vid", "мшв\n1\nвид\n6\n", "view_flag: 6\nview_name: whole optional view\n",
          {"overall view of portraits now is: quantive linear view", "overall view of portraits now is: whole optional view"}),
      opt("vid", "вид\n0\n", "view_flag: 6\nview_name: whole optional view\n", {"no such option"}, {"overall view of portraits now is"}),
      opt("vid", "dbl\n7\n", "view_flag: 6\n", {"no such option"}, {"overall view of portraits now is"}),
      opt("vid", "vid\nabc\n", "view_flag: 6\n", {"no such option"}, {"overall view of portraits now is"}),
      opt("vid", "vid\nv5\n", "view_flag: 5\nview_name: compressed view\n", {"overall view of portraits now is: compressed view"}),
      opt("vid", "vid\n00004\n", "view_flag: 4\nview_name: express only view\n", {"overall view of portraits now is: express only view"}),
      opt("vid", "vid\n" + line_of('0', 5) + "vid\n000001\n", "view_flag: 6\n", {"no such option", dropped(5)},
          {"overall view of portraits now is"}),
      opt("vid", "vid\n\n   \n2\n", "view_flag: 2\nview_name: signious linear view\n", {"overall view of portraits now is: signious linear view"}),
      // The default keyword holds no digit, in any of its forms: the view stays.
      opt("vid", "vid\n3\nvid\ndef\n", "view_flag: 3\nview_name: combined linear view\n",
          {"overall view of portraits now is: combined linear view", "no such option"}, {"now is: whole optional view"}),
      opt("vid", "vid\n3\nvid\nвуа\n", "view_flag: 3\nview_name: combined linear view\n",
          {"overall view of portraits now is: combined linear view", "no such option"}, {"now is: whole optional view"}),
      // '55' and '77' take the key alone and run the same setter.
      at("vid", "55\nvid\n4\nb\n", "view_flag: 4\n", {"overall view of portraits now is: express only view"}),
      at("vid", "77\nвид\n2\nb\n", "view_flag: 2\n", {"overall view of portraits now is: signious linear view"}),

      // 'ppl': an answer holding a plane digit is stored; the names keep every digit.
      opt("ppl", "ppl\n0\n", "portrait_planes:  /:0 \n", {"chosen compute options: /:0"}),
      opt("ppl", "ззд\n31\n", "portrait_planes:  /:3 /:1 \n", {"chosen compute options: /:3 /:1"}),
      opt("ppl", "стр\ne\n", kDefaultPlanes, {"no nothing in 'e'"}, {"chosen compute options"}),
      opt("ppl", "cnh\n78\n", kDefaultPlanes, {"no nothing in '78'"}, {"chosen compute options"}),
      opt("ppl", "ppl\n17\n", "portrait_planes:  /:1 /:7 \n", {"chosen compute options: /:1 /:7"}),
      // 96 bytes: the field keeps 95 of them, and the names room for 23 digits.
      opt("ppl", "ppl\n" + std::string(96, '4') + "\n", "portrait_planes: " + [] {
            std::string s = " ";
            for (int i = 0; i < 23; ++i) s += "/:4 ";
            return s + "\n";
          }(),
          {"chosen compute options: /:4 /:4"}),
      opt("ppl", "ppl\n" + line_of('4', 97), kDefaultPlanes, {dropped(96)}, {"chosen compute options"}),
      opt("ppl", "ppl\n\n4\n", "portrait_planes:  /:4 \n", {"chosen compute options: /:4"}),
      // The default planes are taken without a confirmation.
      opt("ppl", "ppl\n31\nppl\ndef\n", kDefaultPlanes, {"chosen compute options: /:3 /:1"},
          {"chosen compute options: /:6"}),
      // The planes throwlet of '55', '66' and '77': the sides key in Latin, the planes key in Cyrillic.
      at("ppl", "55\npsd4\nb\n", "portrait_planes:  /:4 \n", {"chosen compute options: /:4"}),
      at("ppl", "55\nзыв0\nb\n", "portrait_planes:  /:0 \n", {"chosen compute options: /:0"}),
      at("ppl", "66\nстр45\nb\n", "portrait_planes:  /:4 /:5 \n", {"chosen compute options: /:4 /:5"}),
      at("ppl", "77\ncnh3\nb\n", "portrait_planes:  /:3 \n", {"chosen compute options: /:3"}),
      at("ppl", "55\npsd7\nb\n", kDefaultPlanes, {"me has no such option"}, {"chosen compute options"}),
      // The shortcut gives the default keyword no meaning: no plane digit, refused.
      at("ppl", "55\npsd3\npsddef\nb\n", "portrait_planes:  /:3 \n", {"chosen compute options: /:3", "me has no such option"},
         {"chosen compute options: /:6"}),
      at("ppl", "77\nстр3\nстр вуа\nb\n", "portrait_planes:  /:3 \n", {"chosen compute options: /:3", "me has no such option"},
         {"chosen compute options: /:6"}),
      at("ppl", "55\npsd4" + line_of('x', 1020) + "b\n", kDefaultPlanes, {dropped(1023)}, {"chosen compute options"}),
      at("ppl", "77\npsd4" + line_of('x', 508) + "b\n", kDefaultPlanes, {dropped(511)}, {"chosen compute options"}),

      // 'psd': a loop of controls until going back or the default.
      opt("psd", "psd\n+ tr-2, tw-1\nb\n",
          "portrait_sides: inns-1  tw-1  tw-note  tr-1  tr-1s  tr-2  tmrk-1  tnm-1  tnm-note  \n",
          {"added sides 'tr-2 tw-1'."}, {"chosen portrait plane sides"}),
      opt("psd", "зыв\n+ тр-2\nb\n", kDefaultSides, {"no such there."}),
      opt("psd", "чрт\n+ ек-2\nb\n", kDefaultSides, {"no such there."}),
      opt("psd", "xhn\n+ inns-1\nb\n", kDefaultSides, {"no such there."}),
      opt("psd", "psd\n+ tr-5\nb\n", "portrait_sides: inns-1  tw-note  tr-1  tr-1s  tr-5  tmrk-1  tnm-1  tnm-note  \n",
          {"added sides 'tr-5'."}),
      opt("psd", "psd\n+ inns-2 inns-names inns-stag-tab inns-stag-mtx tw-1 tw-charge tr-2 tr-2s tr-3 tr-3s tr-4 "
                 "tmrk-named tmrk-note tnm-vr-nm tnm-kr-nm tnm-hor tnm-vert\nb\n",
          "portrait_sides: inns-1  inns-2  inns-names  inns-stag-tab  inns-stag-mtx  tw-1  tw-note  tw-charge  tr-1  "
          "tr-1s  tr-2  tr-2s  tr-3  tr-3s  tr-4  tmrk-1  tmrk-named  tmrk-note  tnm-1  tnm-vr-nm  tnm-kr-nm  "
          "tnm-note  tnm-hor  tnm-vert  \n",
          {"added sides 'inns-2 inns-names"}),
      opt("psd", "psd\n- tr-1s\nb\n", "portrait_sides: inns-1  tw-note  tr-1  tmrk-1  tnm-1  tnm-note  \n",
          {"remaining side 'inns-1 tw-note tr-1 tmrk-1 tnm-1 tnm-note '."}),
      opt("psd", "psd\n- zz\nb\n", kDefaultSides, {"no such there."}),
      opt("psd", "psd\n> tnm-1, tnm-hor\nb\n", "portrait_sides: tnm-1  tnm-hor  \n", {}),
      opt("psd", "psd\n> put-all\nb\n", "portrait_sides: put-all  \n", {}),
      opt("psd", "psd\n> zz\nb\n", "portrait_sides: \n", {}),
      opt("psd", "psd\ndetails\nb\n", kDefaultSides, {"description of each portrait plane side"}),
      opt("psd", "psd\nдетали\nb\n", kDefaultSides, {"description of each portrait plane side"}),
      opt("psd", "psd\nвуефшды\nb\n", kDefaultSides, {"no such control."}, {"description of each"}),
      opt("psd", "psd\nxyz\nb\n", kDefaultSides, {"no such control."}),
      opt("psd", "psd\n\n> tnm-1\nb\n", "portrait_sides: tnm-1  \n", {}),
      // Going back leaves at once, the sides unprinted.
      opt("psd", "psd\n> tnm-1\nИ\n", "portrait_sides: tnm-1  \n", {}, {"chosen portrait plane sides"}),
      at("psd", "55\npsd\n> tr-2\nи\nb\n", "portrait_sides: tr-2  \n", {}, {"chosen portrait plane sides", "chosen compute"}),
      opt("psd", "psd\n> tnm-1" + std::string(1017, ' ') + "\nb\n", "portrait_sides: tnm-1  \n", {}),
      opt("psd", "psd\n> tnm-1" + line_of(' ', 1018) + "b\n", kDefaultSides, {dropped(1024)}),
      opt("psd", "psd\n> tr-2\nb\npsd\nDEF\n", kDefaultSides, {"chosen portrait plane sides:"}),

      // 'ssn': a loop until going back.
      opt("ssn", "ssn\n+14\nb\n", "portrait_dicts: 14\n", {"chosen source to take names for portraits: 14"}),
      opt("ssn", "ыыт\n+1 2 3 4\nb\n", "portrait_dicts: 1234\n", {"chosen source to take names for portraits: 1234"}),
      opt("ssn", "иви\n+4\nb\n", "portrait_dicts: 4\n", {"chosen source to take names for portraits: 4"}),
      opt("ssn", "bdb\n+5\nb\n", "portrait_dicts: 1234\n", {}, {"chosen source to take names"}),
      opt("ssn", "ssn\n+0\nb\n", "portrait_dicts: 1234\n", {}, {"chosen source to take names"}),
      opt("ssn", "ssn\n2:>greek-words\nb\n", "filename_portrait_dict_2: greek-words\n", {"source '2' is chosen: > greek-words"}),
      opt("ssn", "ssn\n4:>x\nb\n", "filename_portrait_dict_4: x\n", {"source '4' is chosen: > x"}),
      opt("ssn", "ssn\n5:>x\nb\n", "filename_portrait_dict_4: molk-hebrew-dict\n", {}, {"is chosen"}),
      opt("ssn", "ssn\n0:>x\nb\n", "filename_portrait_dict_1: molk-russian-modern-dict\n", {"no such there."}, {"is chosen"}),
      opt("ssn", "ssn\nx\nb\n", "portrait_dicts: 1234\n", {"no such there."}),
      // A failed pick by number names the file kept.
      opt("ssn", "ssn\n1:9\nb\n", "filename_portrait_dict_1: molk-russian-modern-dict\n",
          {"no such entry in shown files tree!", "source '1' is chosen: > molk-russian-modern-dict"}),
      // A refused name is not confirmed.
      opt("ssn", "ssn\n1:>a/b\nb\n", "filename_portrait_dict_1: molk-russian-modern-dict\n",
          {"does not fit: 'a/b' a file name is a plain name inside its folder, without '/'"}, {"is chosen"}),
      opt("ssn", "ssn\n3:>" + std::string(256, 'g') + "\nb\n", "filename_portrait_dict_3: molk-greek-dict\n",
          {"does not fit", "' a name of 256 bytes; a file name holds at most 255"}, {"is chosen"}),
      opt("ssn", "ssn\n3:>" + std::string(255, 'g') + "\nb\n", "filename_portrait_dict_3: " + line_of('g', 255),
          {"source '3' is chosen"}),
      opt("ssn", "ssn\n+14" + std::string(509, ' ') + "\nb\n", "portrait_dicts: 14\n", {"chosen source to take names for portraits: 14"}),
      opt("ssn", "ssn\n+14" + line_of(' ', 510) + "b\n", "portrait_dicts: 1234\n", {dropped(512)}, {"chosen source"}),
      opt("ssn", "ssn\n\n+2\nb\n", "portrait_dicts: 2\n", {"chosen source to take names for portraits: 2"}),
      opt("ssn", "ssn\n+3\nи\n", "portrait_dicts: 3\n", {"chosen source to take names for portraits: 3"}),
      // The default keyword begins with neither '+' nor a digit: nothing changes.
      opt("ssn", "ssn\n+2\n1:>mine\nb\nssn\ndef\nb\n", "portrait_dicts: 2\nfilename_portrait_dict_1: mine\n",
          {"chosen source to take names for portraits: 2", "source '1' is chosen: > mine", "no such there."},
          {"chosen source to take names for portraits: 1234"}),

      // 'wxm': 1, 2 or 3; another answer keeps the method and confirms it.
      opt("wxm", "wxm\n3\nцчь\n1\n", "portrait_dict_meth_flag: 1\nportrait_dict_meth_name: by precise noumer:\n",
          {"method of words extraction for portraits now is: full random",
           "method of words extraction for portraits now is: by precise noumer:"}),
      opt("wxm", "спв\n3\n", "portrait_dict_meth_flag: 3\nportrait_dict_meth_name: full random\n",
          {"method of words extraction for portraits now is: full random"}),
      opt("wxm", "wxm\n3\ncgd\n0\n", "portrait_dict_meth_flag: 3\n",
          {"now is: full random", "method of words extraction for portraits now is: full random"}),
      opt("wxm", "wxm\n4\n", "portrait_dict_meth_flag: 1\n", {"method of words extraction for portraits now is: by precise noumer:"}),
      opt("wxm", "wxm\n\n2\n", "portrait_dict_meth_flag: 2\nportrait_dict_meth_name: chained random\n",
          {"method of words extraction for portraits now is: chained random"}),
      opt("wxm", "wxm\n33333\n", "portrait_dict_meth_flag: 1\n", {"method of words extraction for portraits now is: by precise noumer:"}),
      opt("wxm", "wxm\n" + line_of('3', 6), "portrait_dict_meth_flag: 1\n", {dropped(5)}, {"method of words extraction"}),
      // Another answer, the default keyword too, keeps the method and confirms it.
      opt("wxm", "wxm\n2\nwxm\nИСХ\n", "portrait_dict_meth_flag: 2\nportrait_dict_meth_name: chained random\n",
          {"now is: chained random", "now is: chained random"}, {"now is: by precise noumer"}),
      opt("wxm", "wxm\n3\nwxm\ndef\n", "portrait_dict_meth_flag: 3\n", {"now is: full random", "now is: full random"},
          {"now is: by precise noumer"}),

      // 'wn': the number of the answer's digits, held within 0 and 2^31 - 1.
      opt("wn", "wn\n12\nwn\n0\n", "portrait_dict_extract_noumer: 0\n",
          {"chosen precise noumer to extract word: 12", "chosen precise noumer to extract word: 0"}),
      opt("wn", "wn\n2147483646\n", "portrait_dict_extract_noumer: 2147483646\n", {"chosen precise noumer to extract word: 2147483646"}),
      opt("wn", "цт\n2147483647\n", "portrait_dict_extract_noumer: 2147483647\n", {"chosen precise noumer to extract word: 2147483647"}),
      opt("wn", "пч\n2147483648\n", "portrait_dict_extract_noumer: 2147483647\n", {"chosen precise noumer to extract word: 2147483647"}),
      opt("wn", "gx\n99999999999\n", "portrait_dict_extract_noumer: 2147483647\n", {"chosen precise noumer to extract word: 2147483647"}),
      opt("wn", "wn\n-1\n", "portrait_dict_extract_noumer: 1\n", {"chosen precise noumer to extract word: 1"}),
      opt("wn", "wn\n5\nwn\nabc\n", "portrait_dict_extract_noumer: 0\n", {"extract word: 5", "chosen precise noumer to extract word: 0"}),
      opt("wn", "wn\n" + line_of('9', 16), "portrait_dict_extract_noumer: 2147483647\n", {"chosen precise noumer to extract word: 2147483647"}),
      opt("wn", "wn\n" + line_of('9', 17), "portrait_dict_extract_noumer: 0\n", {dropped(16)}, {"chosen precise noumer"}),
      opt("wn", "wn\n\n7\n", "portrait_dict_extract_noumer: 7\n", {"chosen precise noumer to extract word: 7"}),
      // The default keyword holds no digit: 0.
      opt("wn", "wn\n12\nwn\ndef\n", "portrait_dict_extract_noumer: 0\n", {"extract word: 12", "chosen precise noumer to extract word: 0"}),

      // 'trn': 1, 2, 3, or '>' and a manual set; anything else falls back to the simple trines.
      opt("trn", "trn\n2\n", "portrait_trines_set__flag: 2\nportrait_trines_set__name: all trines\n", {"chosen trines set is: all trines"}),
      opt("trn", "ект\n3\n", "portrait_trines_set__flag: 3\nportrait_trines_set__name: manual set\n",
          {"chosen trines set is: manual set"}),
      opt("trn", "trn\n2\nтрн\n1\n", "portrait_trines_set__flag: 1\nportrait_trines_set__name: simple trines\n",
          {"chosen trines set is: all trines", "chosen trines set is: simple trines"}),
      opt("trn", "trn\n2\nnhy\n0\n", "portrait_trines_set__flag: 1\n", {"all trines", "no such option", "chosen trines set is: simple trines"}),
      opt("trn", "trn\n2\ntrn\n4\n", "portrait_trines_set__flag: 1\n", {"all trines", "no such option", "chosen trines set is: simple trines"}),
      opt("trn", "trn\n> 321, 1-4-7, 7 4 1\n", "portrait_trines_set__flag: 3\ntrines_manual_set: '123, 147'\n",
          {"trines set: manual set", "123 147"}),
      opt("trn", "trn\n> 12\n", "portrait_trines_set__flag: 3\ntrines_manual_set: ''\n", {"trines set: manual set"}),
      opt("trn", "trn\n\n2\n", "portrait_trines_set__flag: 2\n", {"chosen trines set is: all trines"}),
      opt("trn", "trn\n2" + line_of(' ', 1024), "portrait_trines_set__flag: 1\n", {dropped(1024)}, {"chosen trines set is"}),
      // The default keyword is refused as any other answer: the simple trines, the typed list kept for '3'.
      opt("trn", "trn\n> 147 258\ntrn\ndef\n",
          "portrait_trines_set__flag: 1\nportrait_trines_set__name: simple trines\ntrines_manual_set: '147, 258'\n",
          {"trines set: manual set", "no such option", "chosen trines set is: simple trines"}),
      opt("trn", "trn\n> 147 258 369\ntrn\ndef\ntrn\n3\n",
          "portrait_trines_set__flag: 3\nportrait_trines_set__name: manual set\ntrines_manual_set: '147, 258, 369'\n",
          {"trines set: manual set", "147 258 369", "no such option", "chosen trines set is: simple trines",
           "147, 258, 369", "chosen trines set is: manual set"}),

      // 'nsd': the number of the answer's digits, held within 0 and 4000.
      opt("nsd", "nsd\n0\n", "portrait__names_num_for_sides: 0\n", {"chosen amount of words for some sides is: 0"}),
      opt("nsd", "nsd\n3999\n", "portrait__names_num_for_sides: 3999\n", {"chosen amount of words for some sides is: 3999"}),
      opt("nsd", "тыв\n4000\n", "portrait__names_num_for_sides: 4000\n", {"chosen amount of words for some sides is: 4000"}),
      opt("nsd", "чдн\n4001\n", "portrait__names_num_for_sides: 4000\n", {"chosen amount of words for some sides is: 4000"}),
      opt("nsd", "xly\n4294967297\n", "portrait__names_num_for_sides: 4000\n", {"chosen amount of words for some sides is: 4000"}),
      opt("nsd", "nsd\n-1\n", "portrait__names_num_for_sides: 1\n", {"chosen amount of words for some sides is: 1"}),
      opt("nsd", "nsd\nabc\n", "portrait__names_num_for_sides: 0\n", {"chosen amount of words for some sides is: 0"}),
      opt("nsd", "nsd\n" + line_of('9', 20), "portrait__names_num_for_sides: 4000\n", {"chosen amount of words for some sides is: 4000"}),
      opt("nsd", "nsd\n" + line_of('9', 21), "portrait__names_num_for_sides: 5\n", {dropped(20)}, {"chosen amount"}),
      opt("nsd", "nsd\n\n9\n", "portrait__names_num_for_sides: 9\n", {"chosen amount of words for some sides is: 9"}),
      // No digits would give 0 names: the default keyword gives the 5 of a fresh configuration.
      opt("nsd", "nsd\n3\nnsd\ndef\n", "portrait__names_num_for_sides: 5\n", {"sides is: 3", "chosen amount of words for some sides is: 5"}),

      // 'fnk': a plain file name of its folder.
      opt("fnk", "fnk\nmy-names\n", "filename_kronal_names: my-names\n", {"chosen file for naming krone nodes is: my-names"}),
      opt("fnk", "атл\na/b\n", "filename_kronal_names: molk-kronal-names\n", {"does not fit"}, {"chosen file for naming"}),
      opt("fnk", "идк\n..\n", "filename_kronal_names: molk-kronal-names\n", {"does not fit"}, {"chosen file for naming"}),
      opt("fnk", "blr\n" + line_of('x', 255), "filename_kronal_names: " + line_of('x', 255),
          {"chosen file for naming krone nodes is: xxxxxxxx"}),
      opt("fnk", "fnk\n" + line_of('x', 257), "filename_kronal_names: molk-kronal-names\n", {dropped(256)}, {"chosen file"}),
      // A name the file system cannot take is refused, not cut to one it can.
      opt("fnk", "fnk\n" + line_of('x', 256), "filename_kronal_names: molk-kronal-names\n",
          {"does not fit: 'xxxxxxxx", "' a name of 256 bytes; a file name holds at most 255"},
          {"chosen file for naming"}),
      opt("fnk", "fnk\n" + std::string(254, 'x') + "ж\n", "filename_kronal_names: molk-kronal-names\n",
          {"does not fit", "ж' a name of 256 bytes; a file name holds at most 255"}, {"chosen file for naming"}),
      opt("fnk", "fnk\n\nmine\n", "filename_kronal_names: mine\n", {"chosen file for naming krone nodes is: mine"}),
      opt("fnk", "fnk\nmy\nfnk\nисх\n", "filename_kronal_names: molk-kronal-names\n",
          {"nodes is: my", "chosen file for naming krone nodes is: molk-kronal-names"}),
      opt("fnk", "fnk\nmy-names\nfnk\ndef\n", "filename_kronal_names: molk-kronal-names\n",
          {"nodes is: my-names", "chosen file for naming krone nodes is: molk-kronal-names"}),

      // 'ord': 1, 2 or 3 exactly; the throwlet of '23', '55' and '66' takes the first such digit.
      opt("ord", "ord\n3\n", "clndr_name_order_fmt_flag: 3\nclndr_name_order_fmt_name: year.month.day–hour.min.sec..\n",
          {"chosen calendaric name units order: year.month.day–hour.min.sec.."}),
      opt("ord", "ord\n3\nщкв\n1\n", "clndr_name_order_fmt_flag: 1\nclndr_name_order_fmt_name: ..sec.min.hour–day.month.year\n",
          {"order: year.month.day", "chosen calendaric name units order: ..sec.min.hour–day.month.year"}),
      opt("ord", "орд\n0\n", "clndr_name_order_fmt_flag: 1\n", {"no such option", "chosen calendaric name units order: ..sec.min.hour"}),
      opt("ord", "ord\n2\njhl\n4\n", "clndr_name_order_fmt_flag: 2\n",
          {"order: day.month.year|hour.min.sec..", "no such option", "chosen calendaric name units order: day.month.year|hour.min.sec.."}),
      opt("ord", "ord\n1 \n", "clndr_name_order_fmt_flag: 1\n", {"no such option", "chosen calendaric name units order: ..sec"}),
      opt("ord", "ord\n\n2\n", "clndr_name_order_fmt_flag: 2\n", {"chosen calendaric name units order: day.month.year|hour.min.sec.."}),
      opt("ord", "ord\n" + line_of('2', 11), "clndr_name_order_fmt_flag: 1\n", {dropped(10)}, {"chosen calendaric name units"}),
      // The default keyword is refused: the order stays and is confirmed.
      opt("ord", "ord\n3\nord\ndef\n", "clndr_name_order_fmt_flag: 3\n",
          {"order: year.month.day", "no such option", "chosen calendaric name units order: year.month.day–hour.min.sec.."},
          {"order: ..sec.min.hour"}),
      at("ord", "23\nord3\nb\n", "clndr_name_order_fmt_flag: 3\n", {"chosen calendaric name units order: year.month.day–hour.min.sec.."}),
      at("ord", "23\nщкв2\nb\n", "clndr_name_order_fmt_flag: 2\n", {"chosen calendaric name units order: day.month.year|hour.min.sec.."}),
      at("ord", "55\nорд3\nb\n", "clndr_name_order_fmt_flag: 3\n", {"chosen calendaric name units order: year.month.day"}),
      at("ord", "66\njhl2\nb\n", "clndr_name_order_fmt_flag: 2\n", {"chosen calendaric name units order: day.month.year"}),
      at("ord", "23\nord32\nb\n", "clndr_name_order_fmt_flag: 2\n", {"chosen calendaric name units order: day.month.year"}),
      at("ord", "23\nord4\nb\n", "clndr_name_order_fmt_flag: 1\n", {"me has no such option"}, {"chosen calendaric name units"}),
      at("ord", "23\nord\n3\nb\n", "clndr_name_order_fmt_flag: 3\n", {"chosen calendaric name units order: year.month.day"}),
      at("ord", "23\nord3\nord def\nb\n", "clndr_name_order_fmt_flag: 3\n",
         {"order: year.month.day", "me has no such option"}, {"order: ..sec.min.hour"}),
      at("ord", "55\nord3" + line_of('x', 1020) + "b\n", "clndr_name_order_fmt_flag: 1\n", {dropped(1023)}, {"chosen calendaric"}),

      // 'cns': 7 or 8; anything else gives 7.
      opt("cns", "cns\n8\n", "calendaric_name_type_flag: 8\ncalendaric_name_type_name: antiqua\n", {"chosen calendaric name type: antiqua"}),
      opt("cns", "cns\n8\nсты\n7\n", "calendaric_name_type_flag: 7\ncalendaric_name_type_name: moderno\n",
          {"type: antiqua", "chosen calendaric name type: moderno"}),
      opt("cns", "cns\n8\nсрг\n6\n", "calendaric_name_type_flag: 7\n", {"type: antiqua", "no such option", "chosen calendaric name type: moderno"}),
      opt("cns", "cns\n8\nchu\n9\n", "calendaric_name_type_flag: 7\n", {"type: antiqua", "no such option", "chosen calendaric name type: moderno"}),
      opt("cns", "cns\n\n8\n", "calendaric_name_type_flag: 8\n", {"chosen calendaric name type: antiqua"}),
      at("cns", "23\ncns\n8\nb\n", "calendaric_name_type_flag: 8\n", {"chosen calendaric name type: antiqua"}),
      at("cns", "66\nсрг\nИ\nb\n", "calendaric_name_type_flag: 7\n", {}, {"chosen calendaric name type"}),
      opt("cns", "cns\n" + line_of('8', 11), "calendaric_name_type_flag: 7\n", {dropped(10)}, {"chosen calendaric name type"}),
      opt("cns", "cns\n8\ncns\ndef\n", "calendaric_name_type_flag: 7\n",
          {"type: antiqua", "no such option", "chosen calendaric name type: moderno"}),
      at("cns", "23\ncns8\nb\n", "calendaric_name_type_flag: 8\n", {"chosen calendaric name type: antiqua"}),
      at("cns", "77\nсты8\nb\n", "calendaric_name_type_flag: 8\n", {"chosen calendaric name type: antiqua"}),
      at("cns", "55\nсрг8\nb\n", "calendaric_name_type_flag: 8\n", {"chosen calendaric name type: antiqua"}),
      at("cns", "66\nchu8\nb\n", "calendaric_name_type_flag: 8\n", {"chosen calendaric name type: antiqua"}),
      at("cns", "23\ncns8\ncns9\nb\n", "calendaric_name_type_flag: 8\n", {"type: antiqua", "chosen calendaric name type: antiqua"}),
      at("cns", "23\ncns87\nb\n", "calendaric_name_type_flag: 7\n", {"chosen calendaric name type: moderno"}),
      // The shortcut takes the default keyword as a value without 7 or 8: the type in force, confirmed.
      at("cns", "23\ncns8\ncnsDEF\nb\n", "calendaric_name_type_flag: 8\n", {"type: antiqua", "chosen calendaric name type: antiqua"},
         {"name type: moderno"}),
      at("cns", "77\ncns8\ncns def\nb\n", "calendaric_name_type_flag: 8\n", {"type: antiqua", "chosen calendaric name type: antiqua"},
         {"name type: moderno"}),
      at("cns", "77\ncns8" + line_of('x', 508) + "b\n", "calendaric_name_type_flag: 7\n", {dropped(511)}, {"chosen calendaric"}),

      // 'cdr': 1 to 4; anything else gives the Gregorian calendar.
      opt("cdr", "cdr\n1\n", "calendar_flag: 1\ncalendar_name: Julian Calendar\n", {"chosen calendar: Julian Calendar"}),
      opt("cdr", "свк\n4\n", "calendar_flag: 4\ncalendar_name: Coptic Calendar\n", {"chosen calendar: Coptic Calendar"}),
      opt("cdr", "cdr\n3\nгдв\n0\n", "calendar_flag: 2\ncalendar_name: Gregorian Calendar\n",
          {"calendar: Milutinian Calendar", "no such option", "chosen calendar: Gregorian Calendar"}),
      opt("cdr", "cdr\n3\nuld\n5\n", "calendar_flag: 2\n", {"calendar: Milutinian Calendar", "no such option", "chosen calendar: Gregorian"}),
      opt("cdr", "cdr\n\n3\n", "calendar_flag: 3\n", {"chosen calendar: Milutinian Calendar"}),
      opt("cdr", "cdr\nB\n", "calendar_flag: 2\n", {}, {"chosen calendar"}),
      at("cdr", "23\ncdr\n4\nb\n", "calendar_flag: 4\n", {"chosen calendar: Coptic Calendar"}),
      opt("cdr", "cdr\n" + line_of('1', 11), "calendar_flag: 2\n", {dropped(10)}, {"chosen calendar"}),
      // The default keyword is refused and falls back as any other answer does.
      opt("cdr", "cdr\n3\ncdr\nbc[\n", "calendar_flag: 2\ncalendar_name: Gregorian Calendar\n",
          {"calendar: Milutinian Calendar", "no such option", "chosen calendar: Gregorian Calendar"}),
      at("cdr", "23\ncdr1\nb\n", "calendar_flag: 1\n", {"chosen calendar: Julian Calendar"}),
      at("cdr", "55\nсвк4\nb\n", "calendar_flag: 4\n", {"chosen calendar: Coptic Calendar"}),
      at("cdr", "66\nгдв3\nb\n", "calendar_flag: 3\n", {"chosen calendar: Milutinian Calendar"}),
      at("cdr", "23\nuld1\nb\n", "calendar_flag: 1\n", {"chosen calendar: Julian Calendar"}),
      at("cdr", "23\ncdr5\nb\n", "calendar_flag: 2\n", {"me has no such option"}, {"chosen calendar"}),
      at("cdr", "23\ncdr0\nb\n", "calendar_flag: 2\n", {"me has no such option"}, {"chosen calendar"}),
      at("cdr", "55\ncdr3\nгдв исх\nb\n", "calendar_flag: 3\n", {"calendar: Milutinian Calendar", "me has no such option"},
         {"chosen calendar: Gregorian"}),

      // 'al1' and 'al2': a number 1 to 54 exactly; 'des' shows the notes first. The
      // writable dictionaries' setters choose the alphabet of a file too.
      opt("al1", "al1\n5\nal1\n1\n", "alphabet_for_dict_1: 1\n",
          {"chosen alphabet: sweden modern alphabet", "for dict 'first'", "chosen alphabet: russian modern alphabet"}),
      opt("al1", "фд1\n54\n", "alphabet_for_dict_1: 54\n", {"for dict 'first'", "chosen alphabet: russian old restored alphabet"}),
      opt("al1", "ал1\n0\n", "alphabet_for_dict_1: 1\n", {"no such option", "chosen alphabet: russian modern alphabet"}),
      opt("al1", "fk1\n55\n", "alphabet_for_dict_1: 1\n", {"no such option", "chosen alphabet: russian modern alphabet"}),
      opt("al1", "al1\n07\n", "alphabet_for_dict_1: 1\n", {"no such option", "chosen alphabet: russian modern alphabet"}),
      opt("al1", "al1\ndes\n7\n", "alphabet_for_dict_1: 7\n", {"letters amount:", "chosen alphabet: dutch alphabet"}),
      opt("al1", "al1\nвуы greek\n3\n", "alphabet_for_dict_1: 3\n", {"'3' - greek alphabet", "chosen alphabet: greek alphabet"}),
      opt("al1", "al1\n\n9\n", "alphabet_for_dict_1: 9\n", {"chosen alphabet: spanish alphabet"}),
      opt("al1", "al1\n" + std::string(95, '0') + "7\n", "alphabet_for_dict_1: 1\n", {"no such option"}),
      opt("al1", "al1\n" + std::string(96, '0') + "7\n", "alphabet_for_dict_1: 1\n", {dropped(96)}, {"chosen alphabet:"}),
      // The default keyword is no number: the alphabet stays, and is named.
      opt("al1", "al1\n5\nal1\ndef\n", "alphabet_for_dict_1: 5\n",
          {"sweden modern alphabet", "no such option", "for dict 'first'", "chosen alphabet: sweden modern alphabet"}),
      opt("al2", "al2\n54\n", "alphabet_for_dict_2: 54\n", {"for dict 'second'", "chosen alphabet: russian old restored alphabet"}),
      opt("al2", "фд2\n0\n", "alphabet_for_dict_2: 2\n", {"no such option", "chosen alphabet: latin modern alphabet"}),
      opt("al2", "ал2\n1\n", "alphabet_for_dict_2: 1\n", {"chosen alphabet: russian modern alphabet"}),
      opt("al2", "al2\n\nltz\nИ\n", "alphabet_for_dict_2: 2\n", {"letters amount:"}, {"chosen alphabet:"}),
      opt("al2", "fk2\n55\n", "alphabet_for_dict_2: 2\n", {"no such option", "chosen alphabet: latin modern alphabet"}),
      opt("al2", "al2\n7\nal2\nBC[\n", "alphabet_for_dict_2: 7\n",
          {"dutch alphabet", "no such option", "for dict 'second'", "chosen alphabet: dutch alphabet"}),
      at("al1", "44\nal154\nb\n", "alphabet_for_dict_1: 54\n", {"chosen alphabet: russian old restored alphabet"}),
      at("al1", "22\nфд17\nb\n", "alphabet_for_dict_1: 7\n", {"chosen alphabet: dutch alphabet"}),
      at("al1", "44\nал13\nb\n", "alphabet_for_dict_1: 3\n", {"chosen alphabet: greek alphabet"}),
      at("al1", "44\nfk12\nb\n", "alphabet_for_dict_1: 2\n", {"chosen alphabet: latin modern alphabet"}),
      at("al1", "44\nal155\nb\n", "alphabet_for_dict_1: 1\n", {"me has no such option"}, {"chosen alphabet"}),
      at("al1", "44\nal10\nb\n", "alphabet_for_dict_1: 1\n", {"me has no such option"}, {"chosen alphabet"}),
      at("al1", "22\nal1\n5\nb\n", "alphabet_for_dict_1: 5\n", {"for dict 'first'", "chosen alphabet: sweden modern alphabet"}),
      at("al1", "44\nal15\nal1def\nb\n", "alphabet_for_dict_1: 5\n", {"sweden modern alphabet", "me has no such option"},
         {"chosen alphabet: russian modern alphabet"}),
      at("al1", "22\nal15\nфд1исх\nb\n", "alphabet_for_dict_1: 5\n", {"sweden modern alphabet", "me has no such option"},
         {"chosen alphabet: russian modern alphabet"}),
      // A dictionary digit other than 1 or 2 stores nothing but names the alphabet.
      at("al1 al2", "44\nal31\nb\n", "alphabet_for_dict_1: 1\nalphabet_for_dict_2: 2\n", {"chosen alphabet: russian modern alphabet"}),
      at("al2", "44\nal254\nb\n", "alphabet_for_dict_2: 54\n", {"chosen alphabet: russian old restored alphabet"}),
      at("al2", "44\nфд27\nb\n", "alphabet_for_dict_2: 7\n", {"chosen alphabet: dutch alphabet"}),
      at("al2", "44\nal27\nal2 def\nb\n", "alphabet_for_dict_2: 7\n", {"dutch alphabet", "me has no such option"},
         {"chosen alphabet: latin modern alphabet"}),

      // 'vi': 1 to 4 exactly; anything else gives 1.
      opt("vi", "vi\n4\n", "words_output_view_flag: 4\nwords_output_view_name: krone, two keys, falsitude\n",
          {"words decyphering view now set to: krone, two keys, falsitude"}),
      opt("vi", "vi\n4\nмш\n1\n", "words_output_view_flag: 1\nwords_output_view_name: two keys\n",
          {"set to: krone, two keys, falsitude", "words decyphering view now set to: two keys"}),
      opt("vi", "vi\n3\nви\n0\n", "words_output_view_flag: 1\n", {"set to: krone, two keys", "no such option", "now set to: two keys"}),
      opt("vi", "vi\n3\ndb\n5\n", "words_output_view_flag: 1\n", {"set to: krone, two keys", "no such option", "now set to: two keys"}),
      opt("vi", "впр\n3\n", "words_output_view_flag: 3\n", {"words decyphering view now set to: krone, two keys"}),
      opt("vi", "dgh\n2\n", "words_output_view_flag: 2\n", {"words decyphering view now set to: two keys, code"}),
      opt("vi", "vi\n\n2\n", "words_output_view_flag: 2\n", {"words decyphering view now set to: two keys, code"}),
      opt("vi", "vi\n" + line_of('4', 31), "words_output_view_flag: 1\n", {dropped(30)}, {"words decyphering view"}),
      opt("vi", "vi\n3\nvi\ndef\n", "words_output_view_flag: 1\nwords_output_view_name: two keys\n",
          {"set to: krone, two keys", "no such option", "words decyphering view now set to: two keys"}),
      // The view throwlet of '44' and '45' says nothing but a refusal.
      at("vi", "44\nvi3\nb\n", "words_output_view_flag: 3\nwords_output_view_name: krone, two keys\n", {}),
      at("vi", "45\nви4\nb\n", "words_output_view_flag: 4\n", {}),
      at("vi", "44\ndb2\nb\n", "words_output_view_flag: 2\n", {}),
      at("vi", "45\nмш2\nb\n", "words_output_view_flag: 2\n", {}),
      at("vi", "44\nvi7\nb\n", "words_output_view_flag: 1\n", {"no such view option."}),
      at("vi", "44\nvi0\nb\n", "words_output_view_flag: 1\n", {"no such view option."}),
      at("vi", "44\nvi\n3\nb\n", "words_output_view_flag: 3\n", {"words decyphering view now set to: krone, two keys"}),
      // Without a digit the line is no view shortcut: '44' takes it as words, the view stays.
      at("vi", "44\nvi3\nvi def\nb\n", "words_output_view_flag: 3\n", {}, {"no such view option"}),

      // 'nis': '>1' the console, '>2' the sample file, '>3' the file used before, '>' and a name, or a number of the tree.
      opt("nis", "nis\n>2\n", "words_input_source_flag: 2\nwords_input_source_name: read from:\nfilename_words_to_read: molk_to_read\n",
          {"source of words now is: molk_to_read"}),
      opt("nis", "nis\n>2\nтшы\n>1\n", "words_input_source_flag: 1\nwords_input_source_name: console\n",
          {"now is: molk_to_read", "source of words now is: console"}),
      opt("nis", "ипи\n>  my words.txt  \n", "words_input_source_flag: 2\nfilename_words_to_read: my words.txt\n",
          {"source of words now is: my words.txt"}),
      // The refusal says the part of the rule the path breaks.
      opt("nis", "bgb\n>../x\n", "words_input_source_flag: 1\nfilename_words_to_read: molk_to_read\n",
          {"does not fit: '../x' a file's path leads inside its folder: no '.' or '..'"},
          {"source of words now is", "a plain name"}),
      opt("nis", "nis\n>/x\n", "words_input_source_flag: 1\n",
          {"does not fit: '/x' a file's path leads inside its folder: no leading '/'"}, {"source of words now is"}),
      opt("nis", "nis\n>a//x\n", "words_input_source_flag: 1\n",
          {"does not fit: 'a//x' a file's path is plain names joined by single '/', no '/' at the end"},
          {"source of words now is"}),
      opt("nis", "nis\n>words/list\n", "words_input_source_flag: 2\nfilename_words_to_read: words/list\n", {"source of words now is: words/list"}),
      opt("nis", "nis\n>mine\nnis\n>1\nnis\n>3\n", "words_input_source_flag: 2\nfilename_words_to_read: mine\n",
          {"now is: mine", "now is: console", "source of words now is: mine"}),
      opt("nis", "nis\n9\n", "words_input_source_flag: 1\n", {"no such entry in shown files tree!", "source of words now is: console"}),
      opt("nis", "nis\n>\n", "words_input_source_flag: 1\n", {"does not fit: '' a file name is never empty"},
          {"source of words now is"}),
      opt("nis", "nis\n\n>2\n", "words_input_source_flag: 2\n", {"source of words now is: molk_to_read"}),
      opt("nis", "nis\n>" + line_of('x', 1024), "words_input_source_flag: 1\n", {dropped(1024)}, {"source of words now is"}),
      // An answer without '>' is a number of the tree: the default keyword is none, and the source stays.
      opt("nis", "nis\n>other\nnis\ndef\n",
          "words_input_source_flag: 2\nwords_input_source_name: read from:\nfilename_words_to_read: other\n",
          {"now is: other", "no such entry in shown files tree!", "source of words now is: other"}, {"now is: console"}),

      // 'cpl': 1 or 2; anything else says so and gives 1.
      opt("cpl", "cpl\n2\n", "w_stream__capital_letters_mng: 2\nw_stream__capital_letters_mng_name: are to keep\n",
          {"words with capital letters: are to keep"}),
      opt("cpl", "cpl\n2\nсзд\n1\n", "w_stream__capital_letters_mng: 1\nw_stream__capital_letters_mng_name: convert to lo-case\n",
          {"letters: are to keep", "words with capital letters: convert to lo-case"}),
      opt("cpl", "cpl\n2\nсзг\n0\n", "w_stream__capital_letters_mng: 1\n",
          {"letters: are to keep", "wrong, set to default value", "words with capital letters: convert to lo-case"}),
      opt("cpl", "cpl\n2\ncpu\n3\n", "w_stream__capital_letters_mng: 1\n",
          {"letters: are to keep", "wrong, set to default value", "words with capital letters: convert to lo-case"}),
      opt("cpl", "cpl\n\n2\n", "w_stream__capital_letters_mng: 2\n", {"words with capital letters: are to keep"}),
      opt("cpl", "cpl\n" + line_of('2', 9), "w_stream__capital_letters_mng: 1\n", {dropped(8)}, {"words with capital letters"}),
      opt("cpl", "cpl\n2\ncpl\ndef\n", "w_stream__capital_letters_mng: 1\n",
          {"letters: are to keep", "wrong, set to default value", "words with capital letters: convert to lo-case"}),

      // The dictionaries: an existing file gives its alphabet, a missing one is made with the stamp chosen.
      opt("al1", "dt1\n>my-dict\n54\n", "filename_dict_1: my-dict\nalphabet_for_dict_1: 54\n",
          {"empty dict will be created with estamp 'russian old restored alphabet'", "'1' dict is chosen: > my-dict"}),
      opt("al1", "ве1\n>my-dict\n1\n", "filename_dict_1: my-dict\nalphabet_for_dict_1: 1\n",
          {"with estamp 'russian modern alphabet'", "'1' dict is chosen: > my-dict"}),
      opt("al1", "сл1\n>my-dict\n55\n", "filename_dict_1: my-dict\nalphabet_for_dict_1: 1\n",
          {"no such estamp, current is to be added instead: 'russian modern alphabet'", "'1' dict is chosen: > my-dict"}),
      opt("al1", "ck1\n>my-dict\n0\n", "filename_dict_1: my-dict\nalphabet_for_dict_1: 1\n",
          {"no such estamp", "'1' dict is chosen: > my-dict"}),
      opt("al1", "dt1\n>a/b\n", "filename_dict_1: molk-russian-modern-dict\n", {"does not fit"}, {"dict is chosen"}),
      // A name the file system cannot take is refused before the stamp is asked for, saying the limit.
      opt("al1", "dt1\n>" + line_of('d', 256), "filename_dict_1: molk-russian-modern-dict\n",
          {"does not fit: 'dddddddd", "' a name of 256 bytes; a file name holds at most 255"},
          {"which estamp", "dict is chosen", "could not be created"}),
      opt("al1", "dt1\n>" + line_of('d', 255) + "1\n", "filename_dict_1: " + line_of('d', 255),
          {"which estamp is to add into dict", "'1' dict is chosen: > ddddddddd"}),
      opt("al2", "dt2\n>" + std::string(254, 'd') + "ж\n", "filename_dict_2: molk-latin-mod-dict\n",
          {"does not fit", "ж' a name of 256 bytes; a file name holds at most 255"}, {"which estamp", "dict is chosen"}),
      opt("al1", "dt1\n7\n", "filename_dict_1: molk-russian-modern-dict\n",
          {"no such entry in shown files tree!", "'1' dict is chosen: > molk-russian-modern-dict"}),
      opt("al1", "dt1\n\n>my-dict\n2\n", "filename_dict_1: my-dict\nalphabet_for_dict_1: 2\n", {"'1' dict is chosen: > my-dict"}),
      opt("al1", "dt1\n>" + line_of('x', 1024), "filename_dict_1: molk-russian-modern-dict\n", {dropped(1024)}, {"dict is chosen"}),
      opt("al1 bk1", "bk1\n>greek\n3\ndt1\n>greek\n", "filename_dict_1: greek\nalphabet_for_dict_1: 3\n",
          {"alphabet switched based on the estamp 'greek alphabet' found in file", "'1' dict is chosen: > greek"}),
      opt("al1", "dt1\n>my-dict\n1\ndt1\ndef\n1\n", "filename_dict_1: molk-russian-modern-dict\n",
          {"'1' dict is chosen: > my-dict", "'1' dict is chosen: > molk-russian-modern-dict"}),
      opt("al2", "dt2\n>other\n3\n", "filename_dict_2: other\nalphabet_for_dict_2: 3\n", {"'2' dict is chosen: > other"}),
      opt("al2", "сл2\n>other\n54\n", "filename_dict_2: other\nalphabet_for_dict_2: 54\n", {"'2' dict is chosen: > other"}),
      opt("al2", "dt2\n>my-other\n2\ndt2\nисх\n2\n", "filename_dict_2: molk-latin-mod-dict\n",
          {"'2' dict is chosen: > my-other", "'2' dict is chosen: > molk-latin-mod-dict"}),
      opt("bk1", "bk1\n>readable-1\n1\n", "filename_readonly_dict_1: readable-1\n", {"'1' dict is chosen: > readable-1"}),
      opt("bk1", "ил1\n7\n", "filename_readonly_dict_1: molk-russian-modern-dict\n",
          {"no such entry in shown files tree!", "'1' dict is chosen: > molk-russian-modern-dict"}),
      opt("bk1", "bk1\n>my-readable\n1\nbk1\ndef\n1\n", "filename_readonly_dict_1: molk-russian-modern-dict\n",
          {"'1' dict is chosen: > my-readable", "'1' dict is chosen: > molk-russian-modern-dict"}),
      opt("bk2", "чт2\n>readable-2\n2\n", "filename_readonly_dict_2: readable-2\n", {"'2' dict is chosen: > readable-2"}),
      opt("bk2", "xn2\n>a/b\n", "filename_readonly_dict_2: molk-latin-mod-dict\n", {"does not fit"}, {"dict is chosen"}),
      opt("bk2", "bk2\n>my-other-readable\n2\nbk2\ndef\n2\n", "filename_readonly_dict_2: molk-latin-mod-dict\n",
          {"'2' dict is chosen: > my-other-readable", "'2' dict is chosen: > molk-latin-mod-dict"}),

      // The file names of the writers: plain names, cut to the 100 bytes read.
      opt("wst", "wst\nstream\n", "filename_words_stream: stream\n", {"filename to write out words stream now is: stream"}),
      opt("wst", "цыь\n>x\n", "filename_words_stream: >x\n", {"filename to write out words stream now is: >x"}),
      opt("wst", "цые\nx\n", "filename_words_stream: x\n", {"filename to write out words stream now is: x"}),
      opt("wst", "njr\na/b\n", "filename_words_stream: molk-names-stream\n", {"does not fit"}, {"words stream now is"}),
      opt("wst", "ток\n..\n", "filename_words_stream: molk-names-stream\n", {"does not fit"}, {"words stream now is"}),
      opt("wst", "wst\n" + line_of('x', 100), "filename_words_stream: " + line_of('x', 100),
          {"filename to write out words stream now is: xxxxxxxx"}),
      opt("wst", "wst\n" + line_of('x', 100) + "wst\n" + std::string(100, 'y') + "z\n", "filename_words_stream: " + line_of('y', 100),
          {"words stream now is: xxxxxxxx", "words stream now is: yyyyyyyy"}),
      opt("wst", "wst\n\nmine\n", "filename_words_stream: mine\n", {"filename to write out words stream now is: mine"}),
      opt("wst", "wst\nstream\nwst\ndef\n", "filename_words_stream: molk-names-stream\n",
          {"now is: stream", "filename to write out words stream now is: molk-names-stream"}),
      opt("wfi", "wfi\nfound\n", "filename_words_found: found\n", {"filename to write out words found now is: found"}),
      opt("wfi", "цаш\nx\n", "filename_words_found: x\n", {"filename to write out words found now is: x"}),
      opt("wfi", "най\n/x\n", "filename_words_found: molk-names-found\n", {"does not fit"}, {"words found now is"}),
      opt("wfi", "yfq\nx\n", "filename_words_found: x\n", {"filename to write out words found now is: x"}),
      opt("wfi", "wfi\n\n" + std::string(100, 'f') + "g\n", "filename_words_found: " + line_of('f', 100),
          {"filename to write out words found now is: ffffffff"}),
      opt("wfi", "wfi\nfound\nwfi\ndef\n", "filename_words_found: molk-names-found\n",
          {"now is: found", "filename to write out words found now is: molk-names-found"}),
      opt("pts", "pts\nall\n", "filename_decyph_1by1: all\n", {"filename to write out single portraits now is: all"}),
      opt("pts", "зеы\nx\n", "filename_decyph_1by1: x\n", {"filename to write out single portraits now is: x"}),
      opt("pts", "коб\na/\n", "filename_decyph_1by1: molk-all-portraits\n", {"does not fit"}, {"single portraits now is"}),
      opt("pts", "rj,\nx\n", "filename_decyph_1by1: x\n", {"filename to write out single portraits now is: x"}),
      opt("pts", "pts\n\n" + std::string(100, 'p') + "q\n", "filename_decyph_1by1: " + line_of('p', 100),
          {"filename to write out single portraits now is: pppppppp"}),
      opt("pts", "pts\nи\n", "filename_decyph_1by1: molk-all-portraits\n", {}, {"single portraits now is"}),
      opt("pts", "pts\nall\npts\ndef\n", "filename_decyph_1by1: molk-all-portraits\n",
          {"now is: all", "filename to write out single portraits now is: molk-all-portraits"}),

      // 'ctq': '>' and a name, or a number of the tree; going back keeps '77' on its tables.
      opt("ctq", "ctq\n>mine\n", "filename_list: mine\n", {"list for read from and write dates to: mine"}),
      opt("ctq", "ctq\n>mine\nсей\n1\n", "filename_list: molk-examplary-cartotheque\n",
          {"dates to: mine", "list for read from and write dates to: molk-examplary-cartotheque"}),
      opt("ctq", "ктк\n2\n", "filename_list: molk-examplary-cartotheque\n",
          {"no such entry in shown files tree!", "list for read from and write dates to: molk-examplary-cartotheque"}),
      opt("ctq", "ctq\n0\n", "filename_list: molk-examplary-cartotheque\n",
          {"no such entry in shown files tree!", "list for read from and write dates to: molk-examplary-cartotheque"}),
      opt("ctq", "rnr\n>\n", "filename_list: molk-examplary-cartotheque\n",
          {"does not fit: '' a file name is never empty", "list for read from and write dates to: molk-examplary-cartotheque"}),
      opt("ctq", "ctq\n> a/b\n", "filename_list: molk-examplary-cartotheque\n", {"does not fit"}),
      opt("ctq", "ctq\nb\n", "filename_list: molk-examplary-cartotheque\n", {}, {"list for read from"}),
      opt("ctq", "ctq\n\n>mine\n", "filename_list: mine\n", {"list for read from and write dates to: mine"}),
      opt("ctq", "ctq\n>" + line_of('x', 256), "filename_list: molk-examplary-cartotheque\n", {dropped(256)}, {"list for read from"}),
      opt("ctq", "ctq\n>mine\nctq\ndef\n", "filename_list: molk-examplary-cartotheque\n",
          {"dates to: mine", "list for read from and write dates to: molk-examplary-cartotheque"}),

      // 'ppm' and 'fmt': one shared file is only written as text, a PDF holds one portrait.
      opt("ppm", "ppm\n1\n", "writing_style: 1\nwriting_style_name: together\nwrite_fmt: txt\n",
          {"style of writing portraits is set to: together"}),
      opt("ppm", "ppm\n1\nззь\n3\n", "writing_style: 3\nwriting_style_name: separately\n",
          {"set to: together", "style of writing portraits is set to: separately"}),
      opt("ppm", "ppm\n1\nзап\n2\n", "writing_style: 3\nwriting_style_name: separately\n",
          {"set to: together", "no such option", "style of writing portraits is set to: separately"}),
      opt("ppm", "ppm\n1\npfg\n0\n", "writing_style: 3\n", {"set to: together", "no such option", "is set to: separately"}),
      opt("ppm", "ppm\n1\nppm\n4\n", "writing_style: 3\n", {"set to: together", "no such option", "is set to: separately"}),
      opt("ppm", "ppm\n\n1\n", "writing_style: 1\n", {"style of writing portraits is set to: together"}),
      opt("ppm", "ppm\n" + line_of('1', 11), "writing_style: 3\n", {dropped(10)}, {"style of writing portraits"}),
      opt("ppm", "ppm\n1\nppm\ndef\n", "writing_style: 3\nwriting_style_name: separately\n",
          {"set to: together", "no such option", "style of writing portraits is set to: separately"}),
      opt("ppm", "fmt\n2\n", "write_fmt: pdf\nwriting_style: 3\n", {"format of portraits writing is set to: pdf"}),
      opt("ppm", "fmt\n2\nppm\n1\n", "writing_style: 1\nwrite_fmt: txt\n", {"set to: pdf", "is set to: together"}),
      opt("ppm", "ppm\n1\nfmt\n2\n", "writing_style: 3\nwriting_style_name: separately\nwrite_fmt: pdf\n",
          {"set to: together", "format of portraits writing is set to: pdf"}),
      opt("ppm", "fmt\n2\nф\n1\n", "write_fmt: txt\n", {"set to: pdf", "format of portraits writing is set to: txt"}),
      opt("ppm", "fmt\n2\nfmt\n0\n", "write_fmt: txt\n", {"set to: pdf", "no such option", "format of portraits writing is set to: txt"}),
      opt("ppm", "fmt\n2\nfmt\n3\n", "write_fmt: txt\n", {"set to: pdf", "no such option", "format of portraits writing is set to: txt"}),
      opt("ppm", "fmt\n\n2\n", "write_fmt: pdf\n", {"format of portraits writing is set to: pdf"}),
      opt("ppm", "агь\n", "write_fmt: txt\n", {"wrong input. try again."}, {"format of portraits"}),
      opt("ppm", "a\n", "write_fmt: txt\n", {"wrong input. try again."}, {"format of portraits"}),
      opt("ppm", "fmt\n" + line_of('2', 11), "write_fmt: txt\n", {dropped(10)}, {"format of portraits"}),
      opt("ppm", "fmt\n2\nfmt\ndef\n", "write_fmt: txt\n", {"set to: pdf", "no such option", "format of portraits writing is set to: txt"}),
      opt("clr", "clr\n3\n", "pdf__color_scheme_flag: 3\npdf__color_scheme_name: white on black\n", {"chosen color scheme: white on black"}),
      opt("clr", "цвет\n2\n", "pdf__color_scheme_flag: 2\npdf__color_scheme_name: black on white\n", {"chosen color scheme: black on white"}),
      opt("clr", "clr\n3\nclr\n0\n", "pdf__color_scheme_flag: 1\n", {"scheme: white on black", "no such option", "chosen color scheme: in full colors"}),
      opt("clr", "clr\n3\nclr\n4\n", "pdf__color_scheme_flag: 1\n", {"scheme: white on black", "no such option", "chosen color scheme: in full colors"}),
      opt("clr", "clr\n\n2\n", "pdf__color_scheme_flag: 2\n", {"chosen color scheme: black on white"}),
      opt("clr", "сдк\n", "pdf__color_scheme_flag: 1\n", {"wrong input. try again."}, {"chosen color scheme"}),
      opt("clr", "wdtn\n", "pdf__color_scheme_flag: 1\n", {"wrong input. try again."}, {"chosen color scheme"}),
      opt("clr", "clr\n" + line_of('3', 11), "pdf__color_scheme_flag: 1\n", {dropped(10)}, {"chosen color scheme"}),
      opt("clr", "clr\n3\nclr\ndef\n", "pdf__color_scheme_flag: 1\npdf__color_scheme_name: in full colors\n",
          {"scheme: white on black", "no such option", "chosen color scheme: in full colors"}),

      // The dictionaries writer and the reloads of the saved settings take no value of a setter.
      opt("wdd", "wdd\nb\n", "", {"b — do nothing and go back"}),
      opt("wdd", "цвв\nb\n", "", {"b — do nothing and go back"}),
      opt("wdd", "зис\nb\n", "", {"b — do nothing and go back"}),
      opt("wdd al1", "pbc\ndef\nb\n", "alphabet_for_dict_1: 1\n", {"b — do nothing and go back", "> does not fit"}),
      alone(opt("reload", "vid\n1\nrbs\n", "view_flag: 6\n", {"quantive linear view"}, {"wrong input"})),
      alone(opt("reload", "vid\n1\nкиы\n", "view_flag: 6\n", {"quantive linear view"})),
      alone(opt("reload", "vid\n1\nзау\n", "view_flag: 6\n", {"quantive linear view"})),
      alone(opt("reload", "vid\n1\npfe\n", "view_flag: 6\n", {"quantive linear view"})),
      // Before the first exit there is no user configuration to reload: every setting keeps its value.
      alone(opt("reload", "vid\n1\nrcs\n", "view_flag: 1\n",
                {"quantive linear view", "no file or no rights to read it", "parameter 'menu_lang_flag:' not found"})),
      alone(opt("reload", "rbs\ndef\n", "view_flag: 6\n", {"wrong input. try again."})),
      alone(opt("reload", "rcs\ndef\n", "view_flag: 6\n", {"wrong input. try again."})),

      // The setters typed alone at the command prompts that run them, as at '11'.
      at("vid", "66\nvid\n5\nb\n", "view_flag: 5\n", {"overall view of portraits now is: compressed view"}),
      at("ppl", "55\nppl\n0\nb\n", "portrait_planes:  /:0 \n", {"chosen compute options: /:0"}),
      at("ppl", "66\nззд\n12\nb\n", "portrait_planes:  /:1 /:2 \n", {"chosen compute options: /:1 /:2"}),
      at("ppl", "77\ncnh\n3\nb\n", "portrait_planes:  /:3 \n", {"chosen compute options: /:3"}),
      at("psd", "66\nзыв\n> tr-2\nb\nb\n", "portrait_sides: tr-2  \n", {}),
      at("psd", "77\nxhn\n> tnm-1\nb\nb\n", "portrait_sides: tnm-1  \n", {}),
      at("ssn", "55\nssn\n+2\nb\nb\n", "portrait_dicts: 2\n", {"chosen source to take names for portraits: 2"}),
      at("ssn", "66\nыыт\n+14\nb\nb\n", "portrait_dicts: 14\n", {"chosen source to take names for portraits: 14"}),
      at("ssn", "77\nиви\n+3\nb\nb\n", "portrait_dicts: 3\n", {"chosen source to take names for portraits: 3"}),
      at("wxm", "55\nwxm\n2\nb\n", "portrait_dict_meth_flag: 2\n", {"method of words extraction for portraits now is: chained random"}),
      at("wxm", "66\nцчь\n3\nb\n", "portrait_dict_meth_flag: 3\n", {"method of words extraction for portraits now is: full random"}),
      at("wxm", "77\nспв\n2\nb\n", "portrait_dict_meth_flag: 2\n", {"method of words extraction for portraits now is: chained random"}),
      at("wn", "55\nwn\n7\nb\n", "portrait_dict_extract_noumer: 7\n", {"chosen precise noumer to extract word: 7"}),
      at("wn", "66\nцт\n2147483648\nb\n", "portrait_dict_extract_noumer: 2147483647\n",
         {"chosen precise noumer to extract word: 2147483647"}),
      at("wn", "77\nпч\n5\nb\n", "portrait_dict_extract_noumer: 5\n", {"chosen precise noumer to extract word: 5"}),
      at("ord", "55\nord\n3\nb\n", "clndr_name_order_fmt_flag: 3\n", {"chosen calendaric name units order: year.month.day"}),
      at("ord", "66\nщкв\n2\nb\n", "clndr_name_order_fmt_flag: 2\n", {"chosen calendaric name units order: day.month.year"}),
      at("cdr", "66\ncdr\n4\nb\n", "calendar_flag: 4\n", {"chosen calendar: Coptic Calendar"}),
      at("al1", "44\nal1\n5\nb\n", "alphabet_for_dict_1: 5\n", {"for dict 'first'", "chosen alphabet: sweden modern alphabet"}),
      at("al2", "44\nфд2\n7\nb\n", "alphabet_for_dict_2: 7\n", {"for dict 'second'", "chosen alphabet: dutch alphabet"}),
      at("vi", "45\nvi\n3\nb\n", "words_output_view_flag: 3\n", {"words decyphering view now set to: krone, two keys"}),
      at("al1", "44\ndt1\n>my-dict\n54\nb\n", "filename_dict_1: my-dict\nalphabet_for_dict_1: 54\n",
         {"'1' dict is chosen: > my-dict"}),
      at("al1", "45\nве1\n>my-dict\n1\nb\n", "filename_dict_1: my-dict\nalphabet_for_dict_1: 1\n",
         {"'1' dict is chosen: > my-dict"}),
      at("al2", "44\ndt2\n>other\n3\nb\n", "filename_dict_2: other\nalphabet_for_dict_2: 3\n", {"'2' dict is chosen: > other"}),
      at("al2", "45\nсл2\n>other\n54\nb\n", "filename_dict_2: other\nalphabet_for_dict_2: 54\n",
         {"'2' dict is chosen: > other"}),
      at("bk1", "45\nbk1\n>readable-1\n1\nb\n", "filename_readonly_dict_1: readable-1\n", {"'1' dict is chosen: > readable-1"}),
      at("bk2", "45\nxn2\n>readable-2\n2\nb\n", "filename_readonly_dict_2: readable-2\n", {"'2' dict is chosen: > readable-2"}),
      at("ctq", "77\nctq\n>mine\nb\n", "filename_list: mine\n", {"list for read from and write dates to: mine"}),
      at("wdd", "45\nwdd\nb\nb\n", "", {"b — do nothing and go back"}),
      // The forms and answers of the dictionaries' setters not typed above.
      opt("al2", "ве2\n>other\n2\n", "filename_dict_2: other\nalphabet_for_dict_2: 2\n", {"'2' dict is chosen: > other"}),
      opt("al2", "ck2\n\n>other\n2\n", "filename_dict_2: other\n", {"'2' dict is chosen: > other"}),
      opt("al2", "dt2\n>" + line_of('x', 1024), "filename_dict_2: molk-latin-mod-dict\n", {dropped(1024)}, {"dict is chosen"}),
      opt("al2", "al2\n" + std::string(96, '0') + "7\n", "alphabet_for_dict_2: 2\n", {dropped(96)}, {"chosen alphabet:"}),
      opt("bk1", "чт1\n>readable-1\n1\n", "filename_readonly_dict_1: readable-1\n", {"'1' dict is chosen: > readable-1"}),
      opt("bk1", "xn1\n\n>readable-1\n1\n", "filename_readonly_dict_1: readable-1\n", {"'1' dict is chosen: > readable-1"}),
      opt("bk1", "bk1\n>" + line_of('x', 1024), "filename_readonly_dict_1: molk-russian-modern-dict\n", {dropped(1024)},
          {"dict is chosen"}),
      opt("bk2", "ил2\n>readable-2\n2\n", "filename_readonly_dict_2: readable-2\n", {"'2' dict is chosen: > readable-2"}),
      opt("bk2", "bk2\n\n>readable-2\n2\n", "filename_readonly_dict_2: readable-2\n", {"'2' dict is chosen: > readable-2"}),
      opt("bk2", "bk2\n>" + line_of('x', 1024), "filename_readonly_dict_2: molk-latin-mod-dict\n", {dropped(1024)},
          {"dict is chosen"}),
      opt("wdd", "wdd\n\nb\n", "", {"b — do nothing and go back"}),
      opt("wdd", "wdd\n" + line_of('x', 255) + "b\n", "", {dropped(254)}),
      // The shortcuts' forms, prompts and long lines not typed above.
      at("ppl", "55\nстр6\nb\n", "portrait_planes:  /:6 \n", {"chosen compute options: /:6"}),
      at("ppl", "66\nстр4" + line_of('x', 1020) + "b\n", kDefaultPlanes, {dropped(1023)}, {"chosen compute options"}),
      at("ppl", "66\npsd5\nb\n", "portrait_planes:  /:5 \n", {"chosen compute options: /:5"}),
      at("cdr", "55\ncdr1" + line_of('x', 1020) + "b\n", "calendar_flag: 2\n", {dropped(1023)}, {"chosen calendar"}),
      // '23' cuts a long line to its 127 bytes, and the shortcut takes its digit.
      at("cdr", "23\ncdr1" + line_of('x', 1020) + "b\n", "calendar_flag: 1\n", {"chosen calendar: Julian Calendar"}),
      // '44' reads a line of any length: a long one led by a shortcut is that shortcut.
      at("al1", "44\nal15" + line_of('x', 1020) + "b\n", "alphabet_for_dict_1: 5\n", {"chosen alphabet: sweden modern alphabet"}),
      at("al2", "44\nал23\nb\n", "alphabet_for_dict_2: 3\n", {"chosen alphabet: greek alphabet"}),
      at("al2", "22\nfk27\nb\n", "alphabet_for_dict_2: 7\n", {"chosen alphabet: dutch alphabet"}),
      at("al2", "22\nal25\nal2 ВУА\nb\n", "alphabet_for_dict_2: 5\n", {"sweden modern alphabet", "me has no such option"},
         {"chosen alphabet: latin modern alphabet"}),
      at("al2", "44\nal27" + line_of('x', 1020) + "b\n", "alphabet_for_dict_2: 7\n", {"chosen alphabet: dutch alphabet"}),
      at("vi", "44\nvi3" + line_of('x', 1021) + "b\n", "words_output_view_flag: 3\n", {}),

      // 'sw': 1, 2 or 3 exactly, else the wrong-input line and nothing changed.
      opt("sw", "sw\n1\n", "screen_mode: 1\nscreen_mode_name: narrow-panel\n", {"now set to: narrow-panel"}),
      opt("sw", "ыц\n3\n", "screen_mode: 3\nscreen_mode_name: extended-screen\n", {"now set to: extended-screen"}),
      opt("sw", "ши\n0\n", "screen_mode: 2\nscreen_mode_name: classic-page\n", {"wrong input. try again."}, {"now set to"}),
      opt("sw", "ib\n4\n", "screen_mode: 2\n", {"wrong input. try again."}, {"now set to"}),
      opt("sw", "sw\n3 \n", "screen_mode: 2\n", {"wrong input. try again."}, {"now set to"}),
      opt("sw", "sw\n\n   \n3\n", "screen_mode: 3\n", {"now set to: extended-screen"}),
      opt("sw", "sw\n" + line_of('3', 10), "screen_mode: 2\n", {"wrong input. try again."}, {"now set to"}),
      opt("sw", "sw\n" + line_of('3', 11), "screen_mode: 2\n", {dropped(10)}, {"now set to"}),
      // The default keyword is a wrong input: the width stays.
      opt("sw", "sw\n3\nsw\ndef\n", "screen_mode: 3\nscreen_mode_name: extended-screen\n",
          {"now set to: extended-screen", "wrong input. try again."}, {"now set to: classic-page"}),
      at("sw", "sw1\n", "screen_mode: 1\nscreen_mode_name: narrow-panel\n", {"chosen width: narrow-panel"}),
      at("sw", "ши3\n", "screen_mode: 3\n", {"chosen width: extended-screen"}),
      at("sw", "ыц3\n", "screen_mode: 3\n", {"chosen width: extended-screen"}),
      at("sw", "ib1\n", "screen_mode: 1\n", {"chosen width: narrow-panel"}),
      at("sw", "sw\n", "screen_mode: 2\n", {"chosen width: classic-page"}),
      at("sw", "sw4\n", "screen_mode: 2\n", {"chosen width: classic-page"}),
      at("sw", "sw0\n", "screen_mode: 2\n", {"chosen width: classic-page"}),
      at("sw", "sw32\n", "screen_mode: 2\n", {"chosen width: classic-page"}),
      // The shortcut takes the default keyword as a value without a digit: the width in force, confirmed.
      at("sw", "sw3\nswdef\n", "screen_mode: 3\n", {"chosen width: extended-screen", "chosen width: extended-screen"},
         {"chosen width: classic-page"}),
      at("sw", "sw def\n", "screen_mode: 2\n", {"chosen width: classic-page"}),
      at("sw", "44\nsw3\nb\n", "screen_mode: 3\n", {"chosen width: extended-screen"}),
      at("sw", "21\nши1\nb\n", "screen_mode: 1\n", {"chosen width: narrow-panel"}),
      at("sw", "33\nib3\nb\n", "screen_mode: 3\n", {"chosen width: extended-screen"}),
      at("sw", "77\nsw1\nb\n", "screen_mode: 1\n", {"chosen width: narrow-panel"}),
      at("sw", "sw3" + line_of('x', 125), "screen_mode: 2\n", {dropped(127), "wrong input"}, {"chosen width"}),
      at("sw", "sw3" + line_of('x', 124), "screen_mode: 3\n", {"chosen width: extended-screen"}),
  };
  // The first start's prompt takes the width throwlet too, and redraws its screen without a word.
  for (const auto& [typed, saved] : {std::pair{"sw3\n", "screen_mode: 3\n"}, {"ib1\n", "screen_mode: 1\n"},
                                     {"ыц3\nsw def\n", "screen_mode: 3\n"}, {"sw4\n", "screen_mode: 2\n"}}) {
    answer_row first = alone(at("sw", "", saved, {"choose language to operate MOLK", "choose language to operate MOLK"},
                                {"chosen width"}));
    first.first_run = std::string(typed) + kEnglishFirstRun;
    r.push_back(first);
  }
  // After a first run that connected the noun sets: the default keyword of the portrait dictionaries keeps
  // them, and a portrait draws its words from them; that of the alphabet keeps the English set's, and '44'
  // still reads its dictionary.
  const std::string sets_kept = "portrait_dicts: 12\nfilename_portrait_dict_1: clean-russian-nouns\n"
                                "filename_portrait_dict_2: english-nouns\n";
  answer_row dicts = alone(opt("ssn", "ssn\ndef\nb\n0\n55\n01.02.2003 Ivan\nb\n11\n", sets_kept,
                               {"no such there.", "(i.2|s.5)-'purpose'"},
                               {"chosen source to take names", "no file or no rights to read it", "dict was not loaded"}));
  dicts.prior = "2\ntk 1 3\n+\nb\n\n0\n";
  dicts.first_run = "\n";
  r.push_back(dicts);
  answer_row alphabet = alone(opt("al1", "al1\ndef\n0\n44\nrose\nb\n11\n",
                                  "alphabet_for_dict_1: 2\nfilename_dict_1: english-nouns\n",
                                  {"no such option", "chosen alphabet: latin modern alphabet", "'rose' is added to dictionary"},
                                  {"russian modern alphabet' was not found"}));
  alphabet.prior = "2\ntk 3 1\n+\nb\n\n0\n";
  alphabet.first_run = "\n";
  r.push_back(alphabet);
  // The reloads read the saved files: the base one a first start writes, the user one the last exit wrote.
  const std::string user_saved = kEnglishFirstRun + "11\nvid\n2\n0\n0\n";
  for (const char* key : {"rcs", "ксы", "зан", "pfy"}) {
    answer_row reload = alone(opt("reload", std::string("vid\n1\n") + key + "\n", "view_flag: 2\n",
                                  {"overall view of portraits now is: quantive linear view"}, {"wrong input"}));
    reload.prior = user_saved;
    reload.first_run = "b\n\n";  // the dictionaries writer again (there are still none), the ENTER pause
    r.push_back(reload);
  }
  return r;
}

// The mark typed after each row: an answer to 'ppl' without a plane digit, which the setter echoes.
std::string mark(size_t i) { return std::string("mk") + char('a' + i / 26) + char('a' + i % 26); }
// Where the echo of row i's mark begins on the flat screen (in either language), and where it ends.
size_t mark_at(const std::string& screen, size_t i, size_t from) {
  const size_t at = screen.find("'" + mark(i) + "'", from);
  if (at == std::string::npos) return at;
  for (const std::string lead : {"> no nothing in ", "> в строке "})
    if (at >= lead.size() && screen.compare(at - lead.size(), lead.size(), lead) == 0) return at - lead.size();
  return at;
}
size_t mark_end(const std::string& screen, size_t i) { return screen.find("'" + mark(i) + "'") + mark(i).size() + 2; }

std::vector<std::string> groups_of(const answer_row& r) {
  std::istringstream in(r.groups);
  std::vector<std::string> out;
  for (std::string g; in >> g;) out.push_back(g);
  return out;
}

// Rows that share no option go in one session, in table order.
std::vector<std::vector<const answer_row*>> sessions_of(const std::vector<answer_row>& rows) {
  std::vector<std::vector<const answer_row*>> sessions;
  std::vector<std::vector<std::string>> taken;
  for (const answer_row& r : rows) {
    const std::vector<std::string> groups = groups_of(r);
    size_t s = 0;
    for (; s < sessions.size() && !r.alone; ++s) {
      if (sessions[s].front()->alone) continue;
      bool shared = false;
      for (const std::string& g : groups)
        shared = shared || std::find(taken[s].begin(), taken[s].end(), g) != taken[s].end();
      if (!shared) break;
    }
    if (r.alone || s == sessions.size()) {
      s = sessions.size();
      sessions.emplace_back();
      taken.emplace_back();
    }
    sessions[s].push_back(&r);
    taken[s].insert(taken[s].end(), groups.begin(), groups.end());
  }
  return sessions;
}

// The input of a session: each row, then its mark typed in '11'.
std::string session_input(const std::vector<const answer_row*>& rows) {
  std::string in = rows.front()->first_run;
  bool in_options = false;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i]->in_options != in_options) in += in_options ? "0\n" : "11\n";
    in += rows[i]->lines;
    if (!rows[i]->in_options) in += "11\n";
    in += "ppl\n" + mark(i) + "\n";
    in_options = true;
  }
  return in + "0\n0\n";
}

// A row as its failures name it: its lines on one line, long runs of one sign counted.
std::string row_name(const answer_row& r) {
  std::string out = r.groups + ": ";
  const std::string& t = r.lines;
  for (size_t i = 0; i < t.size();) {
    size_t j = i;
    while (j < t.size() && t[j] == t[i]) ++j;
    if (t[i] == '\n')
      out += " / ";
    else if (j - i > 8)
      out += std::string(1, t[i]) + "×" + std::to_string(j - i);
    else
      out.append(t, i, j - i);
    i = j;
  }
  return out;
}

struct session_result {
  run_result run;
  std::string saved;
};

session_result run_session(const std::vector<const answer_row*>& rows) {
  program_folder pf(MOLK_PLAIN_EXE);
  session_result s;
  if (!rows.front()->prior.empty()) pf.run(rows.front()->prior);
  s.run = pf.run(session_input(rows));
  s.saved = pf.exists(kUserConfig) ? pf.read(kUserConfig) : pf.read(kRussianUserConfig);
  return s;
}

// Checks each row of a session on its own stretch of the screen and in the configuration saved at exit.
void check_session(const std::vector<const answer_row*>& rows, const session_result& got) {
  ASSERT_EQ(got.run.exit_code, 0) << got.run.out;
  const std::string screen = flat(got.run.out);
  // No setter stores the default keyword itself but 'mod', whose answer is stored as typed.
  for (const char* word : {"def", "DEF", "исх", "ИСХ", "вуа", "ВУА", "bc[", "BC["})
    for (size_t at = got.saved.find(std::string(": ") + word + "\n"); at != std::string::npos;
         at = got.saved.find(std::string(": ") + word + "\n", at + 1))
      EXPECT_EQ(got.saved.rfind("\nmolk_workmods", at), got.saved.rfind('\n', at)) << word << "\n" << got.saved;
  for (size_t i = 0; i < rows.size(); ++i) {
    const answer_row& r = *rows[i];
    const std::string name = row_name(r);
    // The row's stretch: from the mark of the row before (or the start) to its own.
    const size_t from = i == 0 ? 0 : mark_end(screen, i - 1);
    const size_t to = mark_at(screen, i, from);
    ASSERT_NE(to, std::string::npos) << name << " is not followed by its mark:\n" << got.run.out;
    const std::string segment = screen.substr(from, to - from);
    size_t at = 0;
    for (const std::string& text : r.screen) {
      const size_t found = segment.find(flat(text), at);
      EXPECT_NE(found, std::string::npos) << name << " says no '" << text << "' here:\n" << segment.substr(at);
      if (found != std::string::npos) at = found + flat(text).size();
    }
    for (const char* notice : kNotices) {
      bool expected = false;
      for (const std::string& text : r.screen) expected = expected || has(text, notice);
      if (!expected) {
        EXPECT_FALSE(has(segment, notice)) << name << " says '" << notice << "':\n" << segment;
      }
    }
    for (const std::string& text : r.absent) EXPECT_FALSE(has(segment, flat(text))) << name << " says '" << text << "'";
    std::istringstream saved(r.saved);
    for (std::string line; std::getline(saved, line);)
      EXPECT_TRUE(has("\n" + got.saved, "\n" + line + "\n")) << name << " saves no '" << line << "':\n" << got.saved;
  }
}

// Every setter of '11' and every throwlet: each valid extreme and the name it sets,
// the first invalid value on either side, an empty answer, the default keyword,
// the other keyboard layout and an over-long answer. The sessions run at once.
TEST(Setters, EveryAnswerComesToWhatTheScreenSaysAndTheConfigurationSaves) {
  const std::vector<answer_row> table = rows();
  const std::vector<std::vector<const answer_row*>> sessions = sessions_of(table);
  std::vector<std::future<session_result>> running;
  for (const auto& rows : sessions) running.push_back(std::async(std::launch::async, run_session, std::cref(rows)));
  for (size_t s = 0; s < sessions.size(); ++s) check_session(sessions[s], running[s].get());
}

// Where a key is typed in the rows above, and what follows it.
struct typed_key {
  option_key key;
  key_prompt at;
  bool alone;          // the key typed alone (its setter asks); else its shortcut with the value on the line
  std::string form;    // the typing, or the shortcut's lead
  std::string answer;  // the next line for a key typed alone; the rest of the line for a shortcut
  size_t bytes;        // of the line that types the key
  const answer_row* row;
};

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::string trimmed_blanks(std::string t) {
  t.erase(0, t.find_first_not_of(' '));
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}

// The shortcut of some key that line types at place p, else null.
const option_key_row* shortcut_at(const std::string& line, key_prompt p) {
  const bool command_prompt = p != key_prompt::options_menu && p != key_prompt::first_run;
  for (const option_key_row& k : option_key_table()) {
    const prompt_set at_p = at(p) | (command_prompt ? kAtAnyPrompt : 0);
    if (k.shortcut.run == nullptr || !(k.shortcut.at & at_p) || !shortcut_typed(line, k.key)) continue;
    // A dictionary's shortcut is told from the other's by the digit after its lead.
    const size_t lead = shortcut_lead(line, k.key);
    if (k.shortcut.kind != shortcut_kind::dict_value || (lead < line.size() && line[lead] == k.forms[kLatin].back())) return &k;
  }
  return nullptr;
}

// Every key typed in the rows: at '11', at the prompt a row's first line opens, at the
// main menu, at the first start's prompt.
std::vector<typed_key> typed_keys(const std::vector<answer_row>& table) {
  const std::pair<const char*, key_prompt> commands[] = {
      {"21", key_prompt::cmd21}, {"22", key_prompt::cmd22}, {"23", key_prompt::cmd23},
      {"33", key_prompt::cmd33}, {"44", key_prompt::cmd44}, {"45", key_prompt::cmd45},
      {"55", key_prompt::cmd55}, {"66", key_prompt::cmd66}, {"77", key_prompt::cmd77}};
  std::vector<typed_key> out;
  for (const answer_row& r : table) {
    std::vector<std::string> lines = lines_of(r.lines);
    key_prompt p = r.in_options ? key_prompt::options_menu : key_prompt::any_prompt;
    if (r.first_run != kEnglishFirstRun && r.first_run.ends_with(kEnglishFirstRun)) {
      p = key_prompt::first_run;
      lines = lines_of(r.first_run.substr(0, r.first_run.size() - kEnglishFirstRun.size()));
    }
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      if (p == key_prompt::any_prompt && i == 0)
        for (const auto& [code, prompt] : commands)
          if (line == code) p = prompt;
      if (p != key_prompt::any_prompt && i == 0 && !r.in_options && p != key_prompt::first_run) continue;
      const std::string next = i + 1 < lines.size() ? lines[i + 1] : "";
      if (const option_key_row* k = option_key_typed(line, p)) {
        out.push_back({k->key, p, true, line, next, line.size(), &r});
      } else if (const option_key_row* s = shortcut_at(line, p)) {
        std::string rest = line.substr(shortcut_lead(line, s->key));
        if (s->shortcut.kind == shortcut_kind::dict_value && !rest.empty()) rest.erase(0, 1);
        out.push_back({s->key, p, false, line.substr(0, shortcut_lead(line, s->key)), trimmed_blanks(rest), line.size(), &r});
      }
    }
  }
  return out;
}

bool says_dropped(const answer_row& r) {
  return std::any_of(r.screen.begin(), r.screen.end(), [](const std::string& t) { return has(t, "dropped whole"); });
}

// The table above is checked against the options' own key table, so that a key
// added there, or a form or prompt it is taken at, cannot be left untyped: each
// key typed in every form it is taken in at '11', answered with nothing, with the
// default keyword and with a line too long; each prompt that runs it alone or takes
// its shortcut; each form of its shortcut, with the default keyword and too long.
TEST(Setters, TheTableTypesEveryKeyInEveryFormAndPromptAndCase) {
  const std::vector<answer_row> table = rows();
  const std::vector<typed_key> typed = typed_keys(table);
  // Keys that read no answer: the switches flip at once, the reloads read their files.
  const option_key reads_nothing[] = {option_key::logger,      option_key::zi_sign,      option_key::dictionarist,
                                      option_key::no_1_letters, option_key::no_2_letters, option_key::pdf_cover,
                                      option_key::pdf_contents, option_key::reload_base_config,
                                      option_key::reload_user_config};
  // Keys that cut a long answer to the bytes their field keeps, rather than drop it.
  const std::pair<option_key, size_t> cutting[] = {{option_key::work_modes, 9},
                                                   {option_key::words_stream_file, 100},
                                                   {option_key::words_found_file, 100},
                                                   {option_key::portraits_file, 100}};
  auto any = [&](auto pred) { return std::any_of(typed.begin(), typed.end(), pred); };
  for (const option_key_row& k : option_key_table()) {
    const std::string name(k.forms[kLatin]);
    for (const std::string& form : option_key_typings(k, key_prompt::options_menu))
      EXPECT_TRUE(any([&](const typed_key& t) { return t.key == k.key && t.alone && t.form == form; }))
          << name << ": no row types '" << form << "' at '11'";
    const bool answers = std::find(std::begin(reads_nothing), std::end(reads_nothing), k.key) == std::end(reads_nothing);
    auto at_11 = [&](auto pred) {
      return any([&](const typed_key& t) { return t.key == k.key && t.at == key_prompt::options_menu && pred(t); });
    };
    EXPECT_TRUE(at_11([](const typed_key& t) { return do_deft(t.answer) != 0; })) << name << ": no default keyword";
    if (!answers) continue;
    EXPECT_TRUE(at_11([](const typed_key& t) { return t.answer.empty(); })) << name << ": no empty answer";
    size_t keeps = 0;
    for (const auto& [key, bytes] : cutting)
      if (key == k.key) keeps = bytes;
    EXPECT_TRUE(at_11([&](const typed_key& t) {
      if (keeps == 0) return says_dropped(*t.row);
      const std::vector<std::string> lines = lines_of(t.row->lines);
      return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.size() > keeps; });
    })) << name << ": no answer too long";
    // The prompts that run the key alone.
    for (int p = 0; p <= static_cast<int>(key_prompt::first_run); ++p) {
      const key_prompt prompt = static_cast<key_prompt>(p);
      if (prompt == key_prompt::options_menu || !(k.alone_at & at(prompt))) continue;
      EXPECT_TRUE(any([&](const typed_key& t) { return t.key == k.key && t.alone && t.at == prompt; }))
          << name << ": not typed alone at prompt " << p;
    }
  }
  for (const option_key_row& k : option_key_table()) {
    if (k.shortcut.run == nullptr) continue;
    const std::string name(k.forms[kLatin]);
    auto shortcut = [&](auto pred) {
      return any([&](const typed_key& t) { return t.key == k.key && !t.alone && pred(t); });
    };
    for (int f = 0; f < 4; ++f) {
      if (!(k.shortcut.forms >> f & 1u) || k.forms[f].empty()) continue;
      std::string lead(k.forms[f]);
      if (k.shortcut.kind == shortcut_kind::dict_value) lead.pop_back();
      EXPECT_TRUE(shortcut([&](const typed_key& t) { return t.form == lead; })) << name << ": no shortcut '" << lead << "'";
    }
    for (int p = 0; p <= static_cast<int>(key_prompt::first_run); ++p) {
      const key_prompt prompt = static_cast<key_prompt>(p);
      if (!(k.shortcut.at & at(prompt))) continue;
      EXPECT_TRUE(shortcut([&](const typed_key& t) { return t.at == prompt; })) << name << ": no shortcut at prompt " << p;
    }
    if (k.shortcut.kind == shortcut_kind::alone) continue;  // a longer line is no such shortcut
    EXPECT_TRUE(shortcut([](const typed_key& t) { return do_deft(t.answer) != 0; })) << name << ": no shortcut default";
    // Longer than the main menu reads; some prompts drop such a line, some cut it, '44' takes it whole.
    EXPECT_TRUE(shortcut([](const typed_key& t) { return t.bytes > 127; })) << name << ": no shortcut too long";
  }
}

// A setter that shows a tree of files takes a file by any number the tree shows, the
// last one included, and no number after it. After a first run writing two sets,
// the program folder's tree shows four files and the dictionaries' two.
TEST(Setters, AFileOfAShownTreeIsTakenByItsLastNumberAndNoneAfter) {
  struct Case {
    const char* setter;
    std::string typed;       // the number after the last, then the last
    std::string last_shown;  // the tree's last line
    std::string saved;       // what the last number set
  };
  const Case cases[] = {
      {"nis", "nis\n5\nnis\n4\n", ":   4. : |——— molk-examplary-cartotheque",
       "filename_words_to_read: molk-cartotheques/molk-examplary-cartotheque"},
      {"dt2", "dt2\n3\ndt2\n2\n", ":   2. : clean-russian-nouns", "filename_dict_2: clean-russian-nouns"},
      {"ssn", "ssn\n2:3\n2:2\nb\n", ":   2. : clean-russian-nouns", "filename_portrait_dict_2: clean-russian-nouns"},
      {"ctq", "ctq\n2\nctq\n1\n", ":   1. : molk-examplary-cartotheque", "filename_list: molk-examplary-cartotheque"},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
    const run_result r = pf.run("\n11\n" + c.typed + "b\n0\n");
    ASSERT_EQ(r.exit_code, 0) << c.setter;
    const std::string screen = flat(r.out);
    EXPECT_TRUE(has(screen, flat(c.last_shown) + " - - -")) << c.setter << ": the tree does not end so\n" << r.out;
    EXPECT_EQ(count_of(r.out, "no such entry in shown files tree!"), 1u) << c.setter;
    EXPECT_TRUE(has(pf.read("molk-setups/molk-user-config"), "\n" + c.saved + "\n")) << c.setter;
  }
}

// folders folders of 47 letters each, one after the other, ending in '/'.
std::string folders_of_47(int folders) {
  std::string path;
  for (int i = 0; i < folders; ++i) path += std::string(47, static_cast<char>('a' + i)) + "/";
  return path;
}

// The words file's setting keeps a path of 383 bytes (its field holds 384 with the
// end): a longer one, there on disk or not, is refused when typed, saying the
// length and the limit, and nothing changes; the longest is taken whole, and the
// next start reads it back whole, and '44' the file at it.
TEST(Setters, AWordsPathLongerThanItsSettingHoldsIsRefusedAndTheLongestIsReadBackWhole) {
  const std::string deep = folders_of_47(9) + "w.txt";                      // 437 bytes
  const std::string longest = folders_of_47(7) + std::string(45, 'l') + "ж";  // 383 bytes
  const std::string one_more = folders_of_47(7) + std::string(48, 'm');       // 384 bytes
  const std::string across = folders_of_47(7) + std::string(46, 'n') + "ж";   // the sign's last byte is the 384th
  program_folder pf(MOLK_PLAIN_EXE);
  pf.write(deep, "deep\n");
  pf.write(longest, "longest\n");
  run_result r = pf.run(kEnglishFirstRun + "11\nnis\n>" + deep + "\nnis\n>" + one_more + "\nnis\n>" + across + "\n0\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string screen = unwrapped(r.out);
  for (const auto& [path, bytes] : {std::pair{deep, 437}, {one_more, 384}, {across, 384}})
    EXPECT_TRUE(has(screen, unwrapped("> does not fit: '" + path + "' it is " + std::to_string(bytes) +
                                      " bytes long; the setting holds at most 383")))
        << bytes << r.out;
  EXPECT_FALSE(has(r.out, "source of words now is")) << r.out;
  EXPECT_EQ(saved_line(pf, "filename_words_to_read"), "filename_words_to_read: molk_to_read");
  EXPECT_EQ(saved_line(pf, "words_input_source_flag"), "words_input_source_flag: 1");

  r = pf.run("b\n\n11\nnis\n>" + longest + "\n0\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_TRUE(has(unwrapped(r.out), unwrapped("source of words now is: " + longest))) << r.out;
  EXPECT_EQ(saved_line(pf, "filename_words_to_read"), "filename_words_to_read: " + longest);
  r = pf.run("b\n\n44\nfile\n>3\n\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_FALSE(has(flat(r.out), "out of its range")) << r.out;
  EXPECT_TRUE(has(unwrapped(r.out), unwrapped("all words from file '" + longest + "' were read"))) << r.out;
  EXPECT_FALSE(has(r.out, "can't read a file")) << r.out;
  EXPECT_EQ(saved_line(pf, "filename_words_to_read"), "filename_words_to_read: " + longest);
}

// A words file in a folder of the program folder, typed at 'nis', is a path the
// settings keep: the next start reads it back as it was typed, in the setup of
// either language; a path longer than the setting holds is refused in either.
TEST(Setters, AWordsPathTypedAtNisIsReadBackAtTheNextStartInEitherLanguage) {
  const std::string too_long = folders_of_47(7) + std::string(48, 'x');  // 384 bytes
  struct Case {
    std::string first_run, config, taken, refused, out_of_range;
  };
  const Case cases[] = {
      {kEnglishFirstRun, kUserConfig, "source of words now is: sub/w.txt",
       "> does not fit: '" + too_long + "' it is 384 bytes long; the setting holds at most 383", "out of its range"},
      {"1\nb\n", kRussianUserConfig, "источник слов теперь: sub/w.txt",
       "> не подходит: '" + too_long + "' длина в байтах: 384; настройка вмещает не больше 383", "в файле настроек вне"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    program_folder pf(MOLK_PLAIN_EXE);
    pf.write("sub/w.txt", "rose\n");
    run_result r = pf.run(c.first_run + "11\nnis\n>" + too_long + "\nnis\n>sub/w.txt\n0\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_TRUE(has(unwrapped(r.out), unwrapped(c.refused))) << r.out;
    EXPECT_TRUE(has(flat(r.out), c.taken)) << r.out;
    EXPECT_TRUE(has(pf.read(c.config), "\nfilename_words_to_read: sub/w.txt\n"));
    r = pf.run("b\n\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_FALSE(has(flat(r.out), c.out_of_range)) << r.out;
    const std::string saved = pf.read(c.config);
    EXPECT_TRUE(has(saved, "\nfilename_words_to_read: sub/w.txt\n")) << saved;
    EXPECT_TRUE(has(saved, "\nwords_input_source_flag: 2\n")) << saved;
  }
}

}  // namespace
