// Golden sessions: a fixed script of whole sessions of both executables, each
// in a fresh program folder, compared byte for byte with its recording in
// tests/golden/ (see golden_record.h). Any change of what the program shows or
// writes fails here; record again with MOLK_GOLDEN_UPDATE=1 when it is meant.
#include <gtest/gtest.h>

#include <string>

#include "golden_record.h"

namespace {

// First runs writing the Russian set 1 and the English set 3 as the two dictionaries.
const std::string kEnglishWithSets = "2\ntk 1 3\n+\nb\n";
// Differs from kEnglishWithSets only in its first line. Editing either string, or kPortraitDicts,
// changes the script of every session built on it, so each of those sessions must be recorded
// anew.
const std::string kRussianWithSets = "1\ntk 1 3\n+\nb\n";
// Both dictionaries become the portraits' dictionaries 1 and 2 (typed in the options).
const std::string kPortraitDicts = "11\nssn\n+12\nb\n0\n";
// Later than golden_run's default now. Sessions pass it to a second run so that run sees a later
// clock than the first, which keeps the default.
const char* kNextDay = "2026-12-13 08:00:00";

// The session name gives both the recording file, name plus .gz in the golden folder, and the
// golden-diff subfolder for failures. A renamed session reports that there is no recording until
// MOLK_GOLDEN_UPDATE=1 records it. The two runs share one program folder, so 2/ only holds files
// whose recorded forms changed.
TEST(GoldenSessions, FirstRunInEnglishWithQuotationsHelpAndInformation) {
  check_golden_session({"first-run-english",
                        MOLK_PLAIN_EXE,
                        {{kEnglishWithSets +
                          "vr\n\n"                               // a quotation waits for ENTER
                          "?\n\nh 21 23\n\n??\n\n?11\n\nhq\n\n"  // the whole guidebook, then sections
                          "7\n1\n2\n3\n4\n72\nb\n"               // the four documents; the whole key is wrong
                          "0\n"},
                         {"\nvr\n\n0\n", kNextDay}}});  // a later start waits for ENTER after its quotation
}

// The second run works in the folder the first left. Files renamed there count as new paths, so
// they are recorded under 2/ even when their bytes are unchanged.
TEST(GoldenSessions, FirstRunInRussianThenEnglishByShortcut) {
  check_golden_session({"first-run-russian",
                        MOLK_EXE,
                        {{kRussianWithSets + "мк\n\nч 44\n\nр 55 66\n\n7\n2\n2+\nи\n11\nи\n0\n"},
                         {"\nmlk2\n0\n", kNextDay}}});  // renames the working folders and files
}

// A single run, so every artifact is named under 1/. A change on any console line fails with that
// line and up to three lines on each side of it shown.
TEST(GoldenSessions, EveryCommandInRussianWithRussianKeys) {
  check_golden_session({"russian-commands",
                        MOLK_PLAIN_EXE,
                        {{kRussianWithSets +
                          "21\n1-12\nи\n22\nа-г\nи\n23\n2020--2022\nи\n33\n12345\nм\n12345\nи\n"
                          "44\nмир слово\nи\n45\n1.\n4-5\nи\n"
                          "55+\nвид\n1\n05.03.1990 анна\nи\n66+\nвид\n3\n01.01.2000--02.01.2000\nи\n"
                          "77\nп\nсв\nзс\nсвс\nсс 1: 2\nнс: Проба\nдб 4\n03 11 1987 Анна\nи\nотм 4: 1\n1: 2\nи\n"
                          "0\n"}}});
}

// Any PDF written here is compared through its pdftotext, pdfinfo and page-digest forms rather
// than its bytes. On failure its raw bytes are also written under now/ for opening.
TEST(GoldenSessions, RussianPortraitsAndInformationAsPdfWithoutColours) {
  check_golden_session({"russian-pdf",
                        MOLK_PLAIN_EXE,
                        {{kRussianWithSets + "11\nиви\n+12\nи\nф\n2\n0\n" +
                          "55+\nвид\n4\n05.03.1990 анна\nвид\n6\nстр\n45\n21.12.2012 боб\nи\n" + "7\n1+\n3+\nи\n0\n"}}});
}

// The second run gives no clock, so it gets golden_run's default now, the same as the first run.
TEST(GoldenSessions, ScreenModesFromTheLanguageScreenAndShortcuts) {
  check_golden_session({"screen-modes",
                        MOLK_PLAIN_EXE,
                        {{"sw1\n?\n2\ntk 3\n+\nb\n"  // narrow panel chosen before the language
                          "21\n1-12\nb\n22\na-z\nb\n23\n2020--2024\nb\n44\nworld\nb\n11\n0\n"
                          "sw3\n"  // the extended screen, from the main menu
                          "21\n1-12\nb\n22\na-z\nb\n23\n2020--2024\nb\n44\nworld\nb\n11\n0\n"
                          "11\nsw\n2\n0\n0\n"},
                         {"\n0\n"}}});
}

// One long run. When more than five artifacts differ, only the first five differing ones are shown
// in full and the rest are only named.
TEST(GoldenSessions, ExplanatoryCommands) {
  check_golden_session({"explain",
                        MOLK_EXE,
                        {{"2\nb\n"
                          "21\n495-520\n345699\n9223372036854775802+\n12.\nb\n"
                          // The first dictionary's alphabet is Russian until "al12" takes the Latin one.
                          "22\na-ad\nal12\na-ad\nforest\nzzzzzzzzzzzzzzzzzx+\nad.\nal11\nа-г\nb\n"
                          "23\n2020--2030\n40:06/22.07.2024\n999990+\n5.\n22.07.2022--05.08.2022\n"
                          "ord2\n22.07.2022|10--22.07.2022|12\nord3\n2022.07.22--2022.07.24\nord1\n"
                          "cns8\n1.1.1.1.01.01.2000--3.1.1.1.01.01.2000\ncns7\n"
                          "cdr3\n28.02.2800--01.03.2800\ncdr2\n28.02.2800--01.03.2800\ncdr4\n01.13.2000--05.13.2000\n"
                          "cdr2\nb\n"
                          "11\nmeta\n30:12/21.03.1990 Ivan\n0\n"
                          "33\nm0\nm9\nm3\nm\n1234567\nm\n05031990\nb\n"
                          "0\n"}}});
}

// Every typed line is part of the recording's input, so adding or reordering a line changes the
// recorded console from that point on and needs a new recording.
TEST(GoldenSessions, WordsDecipheringAndDictionarySearch) {
  check_golden_session({"words",
                        MOLK_PLAIN_EXE,
                        {{kEnglishWithSets +
                          "44\nλόγος мир world Привет, don't\nмир\n12a\n305\nd\nvi3\nмир world\nvi4\nмир world\nvi1\nb\n"
                          "44+\nрозы tree\nb\n"
                          "44+\nрозы\nb\n"
                          "11\nnis\n>3\n0\n44\nb\n11\nnis\n>1\n0\n"  // the words file, then the console again
                          "45\n2.\n()(4)\n('re)\n(re')\nfm\nsg\n4-5\n1.\n'мир'\n('мир')\n-1234\nb\n"
                          "45+\n1.\n4-5\nb\n"
                          "45\nwdd\ntk 4\n+\nb\nbk1\n>greek-dict-new-testament\n3.\n(λογος)\nb\n"
                          "0\n"}}});
}

// Each PDF written in this run is recorded under 1/pdftotext/, 1/pdfinfo/ and 1/pdf-pages/,
// followed by its path in the program folder.
TEST(GoldenSessions, WordsAndInformationAsPdf) {
  check_golden_session({"words-pdf",
                        MOLK_EXE,
                        {{kEnglishWithSets + "11\nfmt\n2\n0\n" + "7\n2+\n4+\nb\n" +
                          "44+\nλόγος мир world\nb\n" + "45+\n2.\n4-5\nb\n" +
                          "11\nclr\n2\n0\n44+\nword\nb\n11\nclr\n3\n0\n45+\n1.\n1-1\nb\n0\n"}}});
}

// The script is kEnglishWithSets, then kPortraitDicts, then this session's own lines, all typed in
// one first run.
TEST(GoldenSessions, PortraitViewsAndPromptKeys) {
  check_golden_session({"portrait-views",
                        MOLK_EXE,
                        {{kEnglishWithSets + kPortraitDicts + "11\nnsd\n2\n0\n" +
                          "55+\nso\n"
                          "vid\n1\n05.03.1990 v1\nvid\n2\n05.03.1990 v2\nvid\n3\n05.03.1990 v3\n"
                          "vid\n4\n05.03.1990 v4\nvid\n5\n05.03.1990 v5\nvid\n6\n05.03.1990 v6\n"
                          "05.03.1990 v6\n"  // the taken name is indexed
                          "rl\nrl+3\nrl-2\nd\n1\n"
                          "wxm\n2\n21.12.2012 chained\nwxm\n3\n21.12.2012 random\nwxm\n1\n"
                          "wn\n12\n21.12.2012 twelve\n"
                          "ord\n3\n1990.03.05 order\nord\n1\nzi\n05.03.1990 nozi\nzi\n"
                          "b\n0\n"}}});
}

// The console and every non-PDF file are masked for the mkdtemp part of the folder path, including
// places where the program wraps that path, so the recording does not depend on the temporary
// name.
TEST(GoldenSessions, PortraitTrinesSetsAndPlanes) {
  check_golden_session({"portrait-planes",
                        MOLK_PLAIN_EXE,
                        {{kEnglishWithSets + kPortraitDicts +
                          "55+\nvid\n6\nppl\n3\npsd\n> tr-1 tr-2 tr-3 tr-4 tr-1s tr-2s tr-3s\nb\n"
                          "05.03.1990 simple\nb\n"
                          "11\ntrn\n2\n0\n55+\n05.03.1990 all\nb\n"
                          "11\ntrn\n> 012 345, 6-7-8\n0\n55+\n05.03.1990 manual\nzi\n05.03.1990 nozi\nzi\n"
                          "ppl\n45\npsd\n> tmrk-1 tmrk-named tmrk-note tnm-1 tnm-vr-nm tnm-kr-nm tnm-note tnm-hor tnm-vert\nb\n"
                          "sw1\n05.03.1990 narrow\n5 x\n12 x\nsw2\n5 x\n12 x\n"
                          "ppl\n0126\npsd\n> inns-1 inns-2 inns-names inns-stag-tab inns-stag-mtx tw-1 tw-note tw-charge\nb\n"
                          "989.59:59:19/05.03.1990 full\n"
                          "b\n0\n"}}});
}

// Every side of every plane, "put-all", in the three screen modes of one language.
std::string put_all_in_every_mode(int language, const std::string& name) {
  // Example: language 2 and name "en" add three blocks, each typing mlk 2 and the mode, and each
  // ending in a portrait named en1, en2 or en3. All three blocks run within run 1.
  std::string input;
  for (int mode = 1; mode <= 3; ++mode)
    input += "11\nmlk\n" + std::to_string(language) + "\nsw\n" + std::to_string(mode) +
             "\n0\n55+\nvid\n6\nppl\n0123456\npsd\n> put-all\nb\n989.59:59:19/05.03.1990 " + name +
             std::to_string(mode) + "\nb\n";
  return input;
}

// Differs from the Russian session below only in executable, language number and name prefix. Both
// begin with kEnglishWithSets and kPortraitDicts.
TEST(GoldenSessions, EverySideInEnglishInEveryScreenMode) {
  check_golden_session(
      {"put-all-english", MOLK_PLAIN_EXE, {{kEnglishWithSets + kPortraitDicts + put_all_in_every_mode(2, "en") + "0\n"}}});
}

// Language 1 with prefix "ru" types the names ru1, ru2 and ru3.
TEST(GoldenSessions, EverySideInRussianInEveryScreenMode) {
  check_golden_session(
      {"put-all-russian", MOLK_EXE, {{kEnglishWithSets + kPortraitDicts + put_all_in_every_mode(1, "ru") + "0\n"}}});
}

// All of these steps share one run, so a PDF rewritten with unchanged forms adds nothing, while
// each new path adds its three PDF forms under 1/.
TEST(GoldenSessions, PortraitsAsPdfFrom55And66And77) {
  check_golden_session({"portrait-pdf",
                        MOLK_EXE,
                        {{kEnglishWithSets + "11\nssn\n+12\nb\nfmt\n2\n0\n" +
                          "55+\nppl\n0123456\npsd\n> put-all\nb\n05.03.1990 anna\nb\n" +
                          "11\ncv\ncn\nclr\n2\n0\n55+\nppl\n15\n21.12.2012 bob\nb\n" +
                          "11\ncv\ncn\nclr\n3\n0\n66+\n01.01.2000--02.01.2000\nb\n77+\n1: 2 5\nb\n0\n"}}});
}

// The run's exit code is recorded as 1/exit-code and compared like any other artifact, so a
// different way of leaving the program fails as well.
TEST(GoldenSessions, RangesOf66) {
  check_golden_session({"range-66",
                        MOLK_EXE,
                        {{kEnglishWithSets + kPortraitDicts +
                          "66+\nso\nvid\n1\n01.01.2000--03.01.2000\n999998+\n2020+\nn\n3.\n05.03.1990\n"
                          "01.01.2000--02.01.2000+\nvid\n3\ncns\n8\ncdr\n3\n1.1.1.1.01.01.2000--2.1.1.1.01.01.2000\n"
                          "cns\n7\ncdr\n2\nord\n3\n2000.01.01--2000.01.02\nord\n1\nb\n"
                          "11\nppm\n1\n0\n66+\nvid\n2\n01.01.2000--02.01.2000\nb\n"
                          "дд\nb\nll\nb\n0\n"}}});
}

// The second run starts at kNextDay in the folder the first run left. Files whose bytes it leaves
// alone are not recorded again under 2/, though its tree lists them.
TEST(GoldenSessions, CartothequeQueriesAndEditing) {
  check_golden_session({"cartotheque",
                        MOLK_PLAIN_EXE,
                        {{kEnglishWithSets + kPortraitDicts +
                          "77\nh\nlh\nalc\ncc 1: 2 99, 3\nso\nvid\n2\n1: 2 5 1\nvid\n3\n1-2\n2 3\n1: 3-5\n"
                          "nl: Test\nad 4\nh\n03 11 1987 Anna\n03.11.1987 : Anna\n03/11/1987 Anna\ntl 1\n"
                          "25 12 1642 Isaac\nnl: Second\n01 01 2001 First\nb\n"
                          "del 4: 3 1\ndel 1: 99\nlh\ncc 4 5\n"
                          "ctq\n>mine\nnl: Mine\nad\n01 02 2003 one\nbb\n"
                          "77+\nvid\n1\n1: 1\nctq\ndef\n4: 1\nb\n"
                          "11\nppm\n1\n0\n77+\nvid\n1\n1: 2 5 1\n++\nb\n0\n"},
                         {"\n77\nlh\nb\n0\n", kNextDay}}});
}

// The settings changed in the first run are still in the program folder when the second run starts
// at kNextDay. The renaming the comment names shows up in 2/tree and as new paths recorded under
// 2/.
TEST(GoldenSessions, OptionsMenuEverySetter) {
  check_golden_session({"options",
                        MOLK_EXE,
                        {{"2\nb\n11\n"
                          "mod\n1456\nlog\nlog\nmeta\n30:12/21.03.1990 Ivan\n"
                          "vid\n3\nppl\n0135\npsd\n+ tw-1 tr-4\n- tr-1s\ndetails\nb\n"
                          "ssn\n3:>greek\n+123\nb\nwxm\n2\nwn\n7\ntrn\n> 147 258\nnsd\n3\nfnk\nmy-names\n"
                          "zi\nord\n2\ncns\n8\ncdr\n3\nal1\n5\nal2\n2\nvi\n2\nnis\n>2\ndic\nlt1\nlt2\ncpl\n2\n"
                          "dt1\n>my-dict\ndt2\n>my-other-dict\nbk1\n>my-readable\nbk2\ndef\nwst\nstream\nwfi\nfound\n"
                          "pts\nall\nctq\n>mine\nppm\n1\nwdd\nb\nfmt\n2\nclr\n3\ncv\ncn\n"
                          "xyz\n"
                          "mlk\n1\n"  // Russian: the working folders and files are renamed
                          "0\n0\n"},
                         {"\n11\nзау\nзан\nторп\n2\n0\n0\n", kNextDay}}});
}

}  // namespace
