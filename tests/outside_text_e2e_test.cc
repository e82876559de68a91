// End-to-end tests of text from outside the program: hostile bytes in a
// cartotheque, a dump, a typed name or a setting reach the screen only as
// blanks (molk) or '?' (molk-plain); the only escapes on the screen are the
// program's own colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "base/colors.h"
#include "e2e_util.h"

namespace {

// One hostile piece and how the screen shows it, '#' standing for the mark.
struct hostile {
  const char* what;
  std::string bytes;
  std::string shown;
};

const std::string kEscByte(1, kEsc);

const std::vector<hostile>& hostiles() {
  static const std::vector<hostile> table = {
      {"OSC clipboard write", kEscByte + "]52;c;SGk=\a", "#]52;c;SGk=#"},
      {"CSI clear screen", kEscByte + "[2J", "#[2J"},
      {"bell", "\a", "#"},
      {"backspace", "\b", "#"},
      {"carriage return", "\r", "#"},
      {"delete", "\x7F", "#"},
      {"C1 CSI byte", "\x9B" "1m", "#1m"},
      {"C1 CSI sign", "\xC2\x9B" "1m", "#1m"},
      {"invalid lead byte", "\xF8", "#"},
      {"stray continuation byte", "\x80", "#"},
      {"two-byte sign cut short", "\xD0", "#"},
      {"three-byte sign cut short", "\xE2\x82", "##"},
  };
  return table;
}

// The text around the i-th hostile piece: letters that tell the cases apart.
std::string before(size_t i) { return "q" + std::string(1, static_cast<char>('a' + i)) + "x"; }
const std::string kAfter = "yk";

std::string hostile_text(size_t i) { return before(i) + hostiles()[i].bytes + kAfter; }

std::string shown_text_of(size_t i, char mark) {
  std::string s = hostiles()[i].shown;
  for (char& c : s)
    if (c == '#') c = mark;
  return before(i) + s + kAfter;
}

// Every hostile piece in every place a text can hold it: right after a sign of
// one, two, three or four bytes, at the very start and at the very end of the
// text. The first letters of each text tell it apart ("q", the piece, the place).
struct placed_piece {
  std::string what;
  std::string bytes;
  std::string shown;  // '#' standing for the mark
};

std::vector<placed_piece> placed_pieces() {
  struct place {
    const char* what;
    const char* sign;  // right before the piece; "" at the start, null at the end
  };
  static const place kPlaces[] = {{"after a one-byte sign", "a"},   {"after a two-byte sign", "ж"},
                                  {"after a three-byte sign", "ᴪ"}, {"after a four-byte sign", "𐌰"},
                                  {"at the very start", ""},        {"at the very end", nullptr}};
  std::vector<placed_piece> out;
  for (size_t i = 0; i < hostiles().size(); ++i)
    for (size_t j = 0; j < std::size(kPlaces); ++j) {
      const hostile& h = hostiles()[i];
      const place& at = kPlaces[j];
      const std::string tag = "q" + std::string(1, static_cast<char>('a' + i)) + static_cast<char>('a' + j);
      const std::string what = std::string(h.what) + " " + at.what;
      if (!at.sign)
        out.push_back({what, tag + "k" + h.bytes, tag + "k" + h.shown});
      else if (*at.sign == '\0')
        out.push_back({what, h.bytes + "k" + tag, h.shown + "k" + tag});
      else
        out.push_back({what, tag + at.sign + h.bytes + "k", tag + at.sign + h.shown + "k"});
    }
  return out;
}

std::string with_mark(std::string shown, char mark) {
  std::replace(shown.begin(), shown.end(), '#', mark);
  return shown;
}

// The two executables and the mark each shows.
struct build {
  const char* exe;
  char mark;
  bool colours;
};
const build kBuilds[] = {{MOLK_EXE, ' ', true}, {MOLK_PLAIN_EXE, '?', false}};

// Every colour escape of the program, as the colour build writes them.
const char* const kOwnEscapes[] = {C_RESET,        C_RED,         C_GREEN,         C_YELLOW,       C_BLUE,
                                   C_MAGENTA,      C_CYAN,        C_BOLD_RED,      C_BOLD_GREEN,   C_BOLD_YELLOW,
                                   C_BOLD_BLUE,    C_BOLD_MAGENTA, C_BOLD_CYAN};

// The screen without the program's own colour escapes.
std::string without_own_escapes(std::string text) {
  for (const char* e : kOwnEscapes) {
    const std::string esc(e);
    for (size_t at = text.find(esc); at != std::string::npos; at = text.find(esc, at)) text.erase(at, esc.size());
  }
  return text;
}

// A description of the first sign a terminal would take as a command (the
// program's own backspaces allowed where it draws them), or "" when none.
std::string first_foreign_control(const std::string& screen, bool backspaces_allowed) {
  const std::string t = without_own_escapes(screen);
  for (size_t p = 0; p < t.size();) {
    const unsigned char b = static_cast<unsigned char>(t[p]);
    size_t n = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    bool bad = n == 0 || p + n > t.size();
    for (size_t k = 1; !bad && k < n; ++k) bad = (static_cast<unsigned char>(t[p + k]) & 0xC0) != 0x80;
    if (!bad && n == 1) bad = (b < 0x20 && b != '\n' && !(b == '\b' && backspaces_allowed)) || b == 0x7F;
    if (!bad && n == 2) bad = b == 0xC2 && static_cast<unsigned char>(t[p + 1]) <= 0x9F;
    if (bad) {
      const size_t from = p > 40 ? p - 40 : 0;
      return "byte " + std::to_string(b) + " after: " + t.substr(from, p - from);
    }
    p += n;
  }
  return "";
}

// Checks a screen: no foreign control sign, and every hostile case shown as expected.
void expect_shown(const run_result& r, const build& b, bool backspaces_allowed = false) {
  EXPECT_EQ(r.exit_code, 0);
  if (!b.colours) {
    EXPECT_EQ(r.out.find(kEsc), std::string::npos);
  }
  EXPECT_EQ(first_foreign_control(r.out, backspaces_allowed), "");
  const std::string screen = without_own_escapes(r.out);
  for (size_t i = 0; i < hostiles().size(); ++i)
    EXPECT_TRUE(has(screen, shown_text_of(i, b.mark))) << hostiles()[i].what << " in " << b.exe;
}

// A cartotheque shared by someone else: one list of the name holding a record of
// each text.
void write_cartotheque(const program_folder& pf, const std::string& list_name, const std::vector<std::string>& texts) {
  std::string text = "* dates schedule --- [" + list_name + "]:\n~ ~ ~ ~ ~ ~ ~ \n";
  for (const std::string& t : texts) text += "- 05.03.1990 : " + t + " \n";
  pf.write("molk-cartotheques/molk-examplary-cartotheque", text + "---- ---- ----\n:::: :::: ::::\n\n");
}

// A fresh program folder holding a cartotheque whose list name and records carry
// the hostile pieces.
void hostile_cartotheque(const program_folder& pf) {
  std::vector<std::string> texts;
  for (size_t i = 0; i < hostiles().size(); ++i) texts.push_back(hostile_text(i));
  // A ']' ends a list name: the name carries the pieces without one.
  write_cartotheque(pf, "list " + hostile_text(1) + hostile_text(2), texts);
}

// The numbers of every record of that list, as '77' takes them after "1: ".
std::string every_record() {
  std::string numbers;
  for (size_t i = 1; i <= hostiles().size(); ++i) numbers += " " + std::to_string(i);
  return numbers;
}

// The name of that cartotheque's list as the build shows it.
std::string shown_list_name(const build& b) { return "list " + shown_text_of(1, b.mark) + shown_text_of(2, b.mark); }

TEST(OutsideText, CartothequeListsShowRecordsAsText) {
  for (const build& b : kBuilds) {
    for (const std::string& keys : {std::string("alc"), std::string("cc 1"), "cc 1:" + every_record()}) {
      program_folder pf(b.exe);
      hostile_cartotheque(pf);
      run_result r = pf.run(kEnglishFirstRun + "77\n" + keys + "\nb\n0\n");
      SCOPED_TRACE(keys);
      expect_shown(r, b);
    }
  }
}

TEST(OutsideText, CartothequeListNamesShowAsText) {
  for (const build& b : kBuilds) {
    program_folder pf(b.exe);
    hostile_cartotheque(pf);
    run_result r = pf.run(kEnglishFirstRun + "77\nlh\nb\n0\n");
    EXPECT_EQ(first_foreign_control(r.out, false), "");
    EXPECT_TRUE(has(without_own_escapes(r.out), "\"" + shown_list_name(b) + "\"")) << b.exe;
  }
}

TEST(OutsideText, TheFillingLoopShowsItsListAsText) {
  for (const build& b : kBuilds) {
    program_folder pf(b.exe);
    hostile_cartotheque(pf);
    run_result r = pf.run(kEnglishFirstRun + "77\nad 1\ntl 1\nb\nb\n0\n");
    expect_shown(r, b);
    EXPECT_TRUE(has(without_own_escapes(r.out), "list changed to (1) - '" + shown_list_name(b) + "'")) << b.exe;
  }
}

TEST(OutsideText, TheDeletionMessageShowsTheRecordsAsText) {
  for (const build& b : kBuilds) {
    program_folder pf(b.exe);
    hostile_cartotheque(pf);
    run_result r = pf.run(kEnglishFirstRun + "77\ndel 1:" + every_record() + "\nb\n0\n");
    expect_shown(r, b);
    EXPECT_EQ(count_of(r.out, "was deleted"), hostiles().size()) << b.exe;
  }
}

TEST(OutsideText, PortraitsOfACartothequeShowTheirNamesAsText) {
  for (const build& b : kBuilds) {
    program_folder pf(b.exe);
    hostile_cartotheque(pf);
    run_result r = pf.run(kEnglishFirstRun + "77\nvid\n3\n1\nb\n0\n");
    expect_shown(r, b, true);
  }
}

TEST(OutsideText, TheTimeMarksDumpShowsItsLinesAsText) {
  for (const build& b : kBuilds) {
    program_folder pf(b.exe);
    std::filesystem::create_directories(pf.path("molk-logs"));
    std::string dump;
    for (size_t i = 0; i < hostiles().size(); ++i) dump += "- 05.03.1990 : " + hostile_text(i) + "\n";
    pf.write("molk-logs/molk-timelets-dump", dump);
    run_result r = pf.run(kEnglishFirstRun + "55\nd\n1\nb\n0\n");
    expect_shown(r, b, true);
  }
}

TEST(OutsideText, ATypedNameShowsAsTextInItsPortrait) {
  for (const build& b : kBuilds) {
    program_folder pf(b.exe);
    std::string input = kEnglishFirstRun + "55\nvid\n3\n";
    for (size_t i = 0; i < hostiles().size(); ++i) input += "05.03.1990 " + hostile_text(i) + "\n";
    run_result r = pf.run(input + "b\n0\n");
    expect_shown(r, b, true);
    for (size_t i = 0; i < hostiles().size(); ++i)
      EXPECT_TRUE(has(without_own_escapes(r.out), "[ 05.03.1990 ]  " + shown_text_of(i, b.mark) + " :")) << hostiles()[i].what;
  }
}

// Names typed at '44' and '55' go to the daily log and the dumps as the screen shows
// them: a log printed on a terminal never drives it, and the rest of each name is kept.
TEST(OutsideText, TypedNamesReachTheLogsAndDumpsAsTheScreenShowsThem) {
  for (const build& b : kBuilds) {
    program_folder pf(b.exe);
    std::string input = kEnglishFirstRunWithSets + "44\n";
    for (size_t i = 0; i < hostiles().size(); ++i) input += hostile_text(i) + "\n";
    // A C1 sign and a C1 byte in a name '44' takes: it refuses one with a digit.
    const std::string c1_names[] = {"qsign\xC2\x85yk", "qbyte\x9Byk"};
    for (const std::string& name : c1_names) input += name + "\n";
    input += "b\n55\nvid\n3\n";
    for (size_t i = 0; i < hostiles().size(); ++i) input += "05.03.1990 " + hostile_text(i) + "\n";
    ASSERT_EQ(pf.run(input + "b\n0\n").exit_code, 0);
    std::string logs;
    for (const auto& e : std::filesystem::directory_iterator(pf.path("molk-logs"))) {
      const std::string text = pf.read("molk-logs/" + e.path().filename().string());
      EXPECT_EQ(first_foreign_control(text, false), "") << e.path() << " " << b.exe;
      logs += text;
    }
    EXPECT_EQ(logs.find(kEsc), std::string::npos);
    const std::string daily = pf.read("molk-logs/molk-log-2026-12-12");
    const std::string marks = pf.read("molk-logs/molk-timelets-dump");
    const std::string names = pf.read("molk-logs/molk-names-dump");
    for (size_t i = 0; i < hostiles().size(); ++i) {
      SCOPED_TRACE(std::string(hostiles()[i].what) + " in " + b.exe);
      const std::string shown = shown_text_of(i, b.mark);
      EXPECT_TRUE(has(marks, "- 05.03.1990 : " + shown + "\n"));
      EXPECT_TRUE(has(daily, "\n05.03.1990 " + shown + "\n"));
      // '44' refuses a line with an escape or a digit in it: nothing of it is logged.
      if (hostiles()[i].bytes.find_first_of(kEscByte + "0123456789") == std::string::npos) {
        EXPECT_TRUE(has(names, shown + "\n"));
        EXPECT_TRUE(has(daily, "\n" + shown + "\n"));
      }
    }
    for (const std::string& shown : {"qsign" + std::string(1, b.mark) + "yk", "qbyte" + std::string(1, b.mark) + "yk"}) {
      EXPECT_TRUE(has(names, shown + "\n")) << shown << " in " << b.exe;
      EXPECT_TRUE(has(daily, "\n" + shown + "\n")) << shown << " in " << b.exe;
    }
  }
}

TEST(OutsideText, ATypedFileNameThatDoesNotFitIsShownAsText) {
  for (const build& b : kBuilds) {
    program_folder pf(b.exe);
    std::string input = kEnglishFirstRun + "11\n";
    for (size_t i = 0; i < hostiles().size(); ++i) input += "ctq\n>" + hostile_text(i) + "\n";
    run_result r = pf.run(input + "0\n0\n");
    expect_shown(r, b);
    EXPECT_EQ(count_of(r.out, "> does not fit: '"), hostiles().size()) << b.exe;
  }
}

TEST(OutsideText, FileNamesInAFolderAreListedAsText) {
  for (const build& b : kBuilds) {
    program_folder pf(b.exe);
    std::filesystem::create_directories(pf.path("molk-cartotheques"));
    for (size_t i = 0; i < hostiles().size(); ++i) pf.write("molk-cartotheques/" + hostile_text(i), "");
    run_result r = pf.run(kEnglishFirstRun + "11\nctq\nb\n0\n0\n");
    expect_shown(r, b);
  }
}

TEST(OutsideText, LinesTypedAtTheCommandsComeBackAsText) {
  for (const build& b : kBuilds) {
    for (const char* command : {"21", "22", "23", "33", "44", "45"}) {
      program_folder pf(b.exe);
      std::string input = kEnglishFirstRunWithSets + command + "\n";
      for (const placed_piece& p : placed_pieces()) input += p.bytes + "\n12" + p.bytes + "\n";
      run_result r = pf.run(input + "b\nb\n0\n0\n");
      SCOPED_TRACE(command);
      EXPECT_EQ(first_foreign_control(r.out, false), "") << b.exe;
    }
  }
}

TEST(OutsideText, StrayBytesAndLongWordsTypedAtCommand44ShowNoBrokenSigns) {
  std::string long_word = "a";
  for (int i = 0; i < 400; ++i) long_word += "ж";
  std::string echo = "a";  // the echo stops at the last whole sign inside 504 bytes
  for (int i = 0; i < 251; ++i) echo += "ж";
  for (const build& b : kBuilds) {
    program_folder pf(b.exe);
    run_result r = pf.run(kEnglishFirstRunWithSets + "44\npre\x9B" "Jpost\n" + long_word + "\nb\nb\n0\n0\n");
    EXPECT_EQ(r.exit_code, 0);
    if (!b.colours) {
      EXPECT_EQ(r.out.find(kEsc), std::string::npos);
    }
    EXPECT_EQ(first_foreign_control(r.out, false), "") << b.exe;
    std::string screen = without_own_escapes(r.out);
    // The stray byte goes as any control sign does: the word closes over it.
    EXPECT_TRUE(has(screen, "'prejpost'")) << b.exe;
    EXPECT_FALSE(has(screen, "mixed letters")) << b.exe;
    // The notice wraps the long word across lines.
    std::erase_if(screen, [](char c) { return c == ' ' || c == '\n'; });
    EXPECT_TRUE(has(screen, "lettersequence'" + echo + "'istoolong;canceled.")) << b.exe;
  }
}

TEST(OutsideText, KronalNamesShowAsTextInTheirBoxes) {
  for (const build& b : kBuilds) {
    for (size_t i = 0; i < hostiles().size(); ++i) {
      program_folder pf(b.exe);
      std::filesystem::create_directories(pf.path("molk-setups"));
      std::string names;
      for (int node = 1; node <= 36; ++node) {
        names.append(node < 10 ? "[0" : "[").append(std::to_string(node)).append("]---'");
        names.append(hostile_text(i)).append("'\n");
      }
      pf.write("molk-setups/molk-kronal-names", names);
      run_result r = pf.run(kEnglishFirstRun + "55\nppl\n4\npsd\n>tmrk-named \nb\n05.03.1990 anna\nb\n0\n");
      SCOPED_TRACE(hostiles()[i].what);
      EXPECT_EQ(r.exit_code, 0);
      EXPECT_EQ(first_foreign_control(r.out, false), "") << b.exe;
      EXPECT_TRUE(has(without_own_escapes(r.out), "kronal deias of time name, described"));
      // The narrowest box holds 16 signs a row.
      if (hostiles()[i].shown.size() <= 11) {
        EXPECT_TRUE(has(without_own_escapes(r.out), shown_text_of(i, b.mark))) << b.exe;
      }
    }
  }
}

// Sets the value of key in the user configuration, as a text editor would.
void edit_config(const program_folder& pf, const std::string& key, const std::string& value) {
  std::string config = pf.read("molk-setups/molk-user-config");
  const size_t at = config.find("\n" + key + ": ");
  ASSERT_NE(at, std::string::npos) << key;
  const size_t end = config.find('\n', at + 1);
  config.replace(at + key.size() + 3, end - (at + key.size() + 3), value);
  pf.write("molk-setups/molk-user-config", config);
}

TEST(OutsideText, SettingsOfAHandEditedConfigurationShowAsText) {
  for (const build& b : kBuilds) {
    program_folder pf(b.exe);
    ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
    std::string name;
    for (size_t i = 0; i < hostiles().size(); ++i) name += hostile_text(i) + " ";
    edit_config(pf, "molk_username", name);
    edit_config(pf, "write_fmt", hostiles()[1].bytes);
    run_result r = pf.run("b\n\n11\nmeta\n\nfmt\nb\n0\n0\n");
    expect_shown(r, b);
    EXPECT_TRUE(has(without_own_escapes(r.out), shown_text_of(1, b.mark).substr(3, 4))) << b.exe;
  }
}

// The cartotheque and the configuration files are read back: a record and a list
// name typed at '77' and a setting typed at the options keep every typed byte,
// control signs and bytes outside UTF-8 too, and a later session saves them back
// as they stand; the screen shows them as text all the while.
TEST(OutsideText, TheCartothequeAndTheConfigurationKeepWhatWasTyped) {
  for (const build& b : kBuilds) {
    SCOPED_TRACE(b.exe);
    program_folder pf(b.exe);
    std::string name, shown;
    for (size_t i = 0; i < hostiles().size(); ++i) {
      name += (i ? " " : "") + hostile_text(i);
      shown += (i ? " " : "") + shown_text_of(i, b.mark);
    }
    const std::string list = "list " + hostile_text(1);
    const run_result r = pf.run(kEnglishFirstRun + "77\nnl: " + list + "\nad 1\n03 11 1987 " + name + "\nb\nb\n11\nmeta\n" +
                                "25.08.2025 " + name + "\n0\n0\n");
    expect_shown(r, b);
    const std::string screen = flat(without_own_escapes(r.out));
    EXPECT_TRUE(has(screen, flat("03.11.1987 : " + shown)));
    EXPECT_TRUE(has(screen, flat("hotshot time-name now is: 25.08.2025 " + shown)));
    const std::string cartotheque = "molk-cartotheques/molk-examplary-cartotheque";
    const std::string records = pf.read(cartotheque);
    EXPECT_TRUE(has(records, "\n- 03.11.1987 : " + name + " \n")) << records;
    EXPECT_TRUE(has(records, "* dates schedule --- [" + list + "]:\n")) << records;
    EXPECT_EQ(saved_line(pf, "molk_username"), "molk_username: " + name);

    // The next session reads them back as they were and saves them so.
    const std::string config = pf.read("molk-setups/molk-user-config");
    const run_result again = pf.run("b\n\n77\nalc\nb\n11\nmeta\nb\n0\n0\n");
    expect_shown(again, b);
    const std::string later = flat(without_own_escapes(again.out));
    EXPECT_TRUE(has(later, flat("03.11.1987 : " + shown)));
    EXPECT_TRUE(has(later, flat("25.08.2025 " + shown)));
    EXPECT_EQ(pf.read(cartotheque), records);
    EXPECT_EQ(pf.read("molk-setups/molk-user-config"), config);
  }
}

TEST(OutsideText, TheVersionOfAHandEditedConfigurationShowsAsText) {
  for (const build& b : kBuilds) {
    program_folder pf(b.exe);
    ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
    edit_config(pf, "molk_version", "1" + kEscByte + "]2;x\a\x9B" "2J");
    run_result r = pf.run("b\n\n0\n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(first_foreign_control(r.out, false), "") << b.exe;
    const std::string m(1, b.mark);
    EXPECT_TRUE(has(without_own_escapes(r.out), "version 1" + m + "]2;x" + m + m)) << b.exe;
  }
}

TEST(OutsideText, DictionariesShownWholeShowTheirLinesAsText) {
  for (const build& b : kBuilds) {
    program_folder pf(b.exe);
    ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
    // Lines added by hand to the dictionary searched first.
    std::ofstream dict(pf.path("molk-dicts/clean-russian-nouns"), std::ios::binary | std::ios::app);
    for (size_t i = 0; i < hostiles().size(); ++i) dict << "(i.1|s.1)--'" << hostile_text(i) << "'\n";
    dict.close();
    run_result r = pf.run("b\n\n45\n()\nb\n0\n");
    expect_shown(r, b);
  }
}

// Moves the program of pf into a folder called name inside its temporary folder.
void move_program_into(program_folder& pf, const std::string& name) {
  const std::string folder = pf.root + "/" + name;
  std::filesystem::create_directories(folder);
  const std::string exe = folder + "/" + std::filesystem::path(pf.exe).filename().string();
  std::filesystem::copy_file(pf.exe, exe);
  pf.dir = folder;
  pf.exe = exe;
}

TEST(OutsideText, TheProgramFolderPathShowsAsText) {
  for (const build& b : kBuilds) {
    program_folder pf(b.exe);
    // The program moved into a folder whose name carries every hostile piece.
    std::string name = "p";
    for (size_t i = 0; i < hostiles().size(); ++i) name += hostile_text(i);
    move_program_into(pf, name);
    run_result r = pf.run(kEnglishFirstRun + "55\n05.03.1990 anna\nb\n0\n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(first_foreign_control(r.out, true), "") << b.exe;
    EXPECT_TRUE(has(without_own_escapes(r.out), "path : " + pf.root)) << b.exe;
  }
}

// Every notice that names a path, a file or a word goes through one door: a
// program folder whose name would set the terminal's title (OSC ... BEL), start
// a control sequence (the C1 byte 0x9B) and break a sign in two never reaches
// the terminal, on the paths that once printed it raw: the dictionaries writer,
// '7' "2+", '44' with a full disk and the '44' stream notices.
TEST(OutsideText, AHostileProgramFolderNeverDrivesTheTerminal) {
  const std::string name = "p" + kEscByte + "]0;PWNED\a" "q\x9B" "2Jr\xD0" "s";
  std::string long_word = "a";
  for (int i = 0; i < 400; ++i) long_word += "ж";
  for (const build& b : kBuilds) {
    program_folder pf(b.exe);
    move_program_into(pf, name);
    const std::string m(1, b.mark);
    const std::string shown_name = "p" + m + "]0;PWNED" + m + "q" + m + "2Jr" + m + "s";
    const run_result first =
        pf.run(kEnglishFirstRunWithSets + "7\n2+\nb\n44\npre\x9BJpost " + long_word + "\nb\n0\n");
    pf.env = "MOLK_FAKE_FILE_LIMIT=20000";  // room for settings and logs, none for a dictionary
    const run_result full = pf.run("\n44\nzqnewword\nb\n0\n");
    struct Case {
      const char* what;
      const run_result* run;
      const char* notice;
    } cases[] = {
        {"dictionaries writer", &first, "words were written"},
        {"'7' 2+", &first, "file was written successfully"},
        {"'44' stream", &first, "is too long"},
        {"'44' full disk", &full, "failed: File too large"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " in " + b.exe);
      EXPECT_EQ(c.run->exit_code, 0);
      EXPECT_EQ(first_foreign_control(c.run->out, false), "");
      if (!b.colours) {
        EXPECT_EQ(c.run->out.find(kEsc), std::string::npos);
      }
      EXPECT_TRUE(has(flat(without_own_escapes(c.run->out)), c.notice)) << c.run->out;
    }
    const std::string screen = flat(without_own_escapes(first.out));
    EXPECT_GE(count_of(screen, flat(shown_name)), 4u) << b.exe;
    EXPECT_TRUE(has(flat(without_own_escapes(full.out)), flat(shown_name))) << b.exe;
  }
}

// The two word sets written as dictionaries by a first run in English, with
// records keyed (я.1|в.1) of the texts added to the Russian one by a text
// editor; then the input that opens '45'.
std::string dictionary_records(const program_folder& pf, const std::vector<std::string>& texts) {
  EXPECT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
  std::ofstream dict(pf.path("molk-dicts/clean-russian-nouns"), std::ios::binary | std::ios::app);
  for (const std::string& t : texts) dict << "(я.1|в.1)--'" << t << "'\n";
  return "b\n\n45\n";
}

// A way outside text reaches the screen: what puts the texts where a user or
// another program leaves them, and what is typed then.
struct input_path {
  const char* name;
  // Sets the program folder up with the texts; returns the input of the run that shows them.
  std::string (*setup)(const program_folder& pf, const std::vector<std::string>& texts);
  size_t per_run = 0;  // the texts one screen shows (0: all)
  // The screen's bytes on either side of a text as it is shown; null where the
  // screen shows the words read out of a text, not the text.
  const char* before = nullptr;
  const char* after = nullptr;
  // What the screen shows once the texts were read, where it does not show them.
  const char* read = nullptr;
  bool ends_line = false;   // the text ends its line in a file: a CR at its end goes with the line end
  bool keeps_order = true;  // the screen lists the texts in their order (a folder lists its files by bytes)
  bool backspaces = false;  // the screen draws backspaces of its own (portraits)
};

const input_path kInputPaths[] = {
    {.name = "TypedNames",
     .setup = [](const program_folder&, const std::vector<std::string>& texts) {
       std::string input = kEnglishFirstRun + "55\nvid\n3\n";
       for (const std::string& t : texts) input += "05.03.1990 " + t + "\n";
       return input + "b\n0\n";
     },
     .before = "]  ",
     .after = " :",
     .backspaces = true},
    {.name = "CartothequeRecordsListed",
     .setup = [](const program_folder& pf, const std::vector<std::string>& texts) {
       write_cartotheque(pf, "list one", texts);
       return kEnglishFirstRun + "77\nalc\nb\n0\n";
     },
     .before = "05.03.1990 : ",
     .after = " \n"},
    {.name = "CartothequeRecordsDrawn",
     .setup = [](const program_folder& pf, const std::vector<std::string>& texts) {
       write_cartotheque(pf, "list one", texts);
       return kEnglishFirstRun + "77\nvid\n3\n1\nb\n0\n";
     },
     .before = "]  ",
     .after = " :",
     .backspaces = true},
    {.name = "DumpLines",
     .setup = [](const program_folder& pf, const std::vector<std::string>& texts) {
       std::string dump;
       for (const std::string& t : texts) dump += "- 05.03.1990 : " + t + "\n";
       pf.write("molk-logs/molk-timelets-dump", dump);
       return kEnglishFirstRun + "55\nd\n1\nb\n0\n";
     },
     .per_run = 20,  // the newest lines only
     .before = "05.03.1990 ",
     .after = "\n",
     .ends_line = true,
     .backspaces = true},
    {.name = "FileNames",
     .setup = [](const program_folder& pf, const std::vector<std::string>& texts) {
       for (const std::string& t : texts) pf.write("molk-cartotheques/" + t, "");
       return kEnglishFirstRun + "11\nctq\nb\n0\n0\n";
     },
     .before = ". : ",
     .after = " \n",
     .keeps_order = false},
    {.name = "WordsFileContents",
     .setup = [](const program_folder& pf, const std::vector<std::string>& texts) {
       std::string words;
       for (const std::string& t : texts) words += (words.empty() ? "" : "\n") + t;
       pf.write("molk_to_read", words);  // the last text ends the file
       return kEnglishFirstRunWithSets + "11\nnis\n>2\nb\n44\nb\n0\n";
     },
     .read = "all words from file 'molk_to_read' were read by alphabets"},
    {.name = "DictionaryRecordsShownWhole",
     .setup = [](const program_folder& pf, const std::vector<std::string>& texts) {
       return dictionary_records(pf, texts) + "()\nb\n0\n";
     },
     .before = "--'",
     .after = "'\n"},
    {.name = "DictionaryRecordsFound",
     .setup = [](const program_folder& pf, const std::vector<std::string>& texts) {
       return dictionary_records(pf, texts) + "1-1\nb\n0\n";
     },
     .before = "--'",
     .after = "'\n"},
    {.name = "DictionaryRecordsFoundWithTheirKrones",
     .setup = [](const program_folder& pf, const std::vector<std::string>& texts) {
       return dictionary_records(pf, texts) + "vi\n4\n1-1\nb\n0\n";
     },
     .before = "'",
     .after = "'\n"},
};

// A path by its name, in the test's name and messages.
void PrintTo(const input_path& path, std::ostream* os) { *os << path.name; }

class OutsideTextEverywhere : public ::testing::TestWithParam<input_path> {};

// Each hostile piece, in each place, through each input path and in both builds:
// no control sign or broken sign reaches the terminal, each text shows as the rule
// shows it, and molk-plain's screen is, byte for byte, the screen of the same texts
// given already shown ('?' is no letter, as a control sign is none; molk's blank
// would part words where a control sign does not).
TEST_P(OutsideTextEverywhere, EveryHostilePieceInEveryPlaceShowsAsText) {
  const input_path& path = GetParam();
  const std::vector<placed_piece> all = placed_pieces();
  const size_t per_run = path.per_run ? path.per_run : all.size();
  for (size_t from = 0; from < all.size(); from += per_run) {
    const std::vector<placed_piece> pieces(all.begin() + static_cast<long>(from),
                                           all.begin() + static_cast<long>(std::min(all.size(), from + per_run)));
    std::vector<std::string> texts, shown, plain_shown;
    for (const placed_piece& p : pieces) {
      texts.push_back(p.bytes);
      shown.push_back(path.ends_line && p.bytes.back() == '\r' ? p.shown.substr(0, p.shown.size() - 1) : p.shown);
      plain_shown.push_back(with_mark(shown.back(), '?'));
    }
    for (const build& b : kBuilds) {
      SCOPED_TRACE(b.exe);
      auto screen_of = [&](const std::vector<std::string>& given) {
        program_folder pf(b.exe);
        const run_result r = pf.run(path.setup(pf, given));
        EXPECT_EQ(r.exit_code, 0);
        std::string out = r.out;
        for (size_t at = out.find(pf.root); at != std::string::npos; at = out.find(pf.root, at))
          out.replace(at, pf.root.size(), "<folder>");
        return out;
      };
      const std::string out = screen_of(texts);
      if (!b.colours) {
        EXPECT_EQ(out.find(kEsc), std::string::npos);
      }
      EXPECT_EQ(first_foreign_control(out, path.backspaces), "");
      const std::string screen = without_own_escapes(out);
      if (path.read) {
        EXPECT_TRUE(has(screen, path.read));
      }
      for (size_t i = 0; path.before && i < pieces.size(); ++i) {
        EXPECT_TRUE(has(screen, path.before + with_mark(shown[i], b.mark) + path.after)) << pieces[i].what;
      }
      if (!b.colours && path.keeps_order) {
        const std::string reference = screen_of(plain_shown);
        EXPECT_TRUE(out == reference) << first_difference(out, reference, "given", "given shown");
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(InputPaths, OutsideTextEverywhere, ::testing::ValuesIn(kInputPaths),
                         [](const ::testing::TestParamInfo<input_path>& info) { return std::string(info.param.name); });

}  // namespace
