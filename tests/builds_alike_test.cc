// The two builds show the same screens: long sessions through every command, in
// both languages and every screen mode, give molk's output with its colour
// escapes removed exactly as molk-plain prints it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/colors.h"
#include "e2e_util.h"

namespace fs = std::filesystem;

namespace {

// Each occurrence of from replaced by to.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
    text.replace(p, from.size(), to);
  return text;
}

// Every command with its prompts, guides and file notices, in the screen mode typed first.
std::string every_command(int mode) {
  const std::string m = std::to_string(mode);
  return "sw" + m + "\n" +
         "21\n1-12\n345699\nb\n22\na-ad\nforest\nb\n23\n2020--2022\n22.07.2022--05.08.2022\nb\n"
         "33\n12345\nm\n05031990\nb\n"
         "44\nмир world Привет\nvi4\nмир world\nvi1\nb\n44+\nрозы tree\nb\n"
         "45\nfm\nsg\n2.\n()(4)\n4-5\nb\n45+\n1.\n4-5\nb\n"
         "55+\nvid\n1\n05.03.1990 v1\nvid\n3\n05.03.1990 v3\nvid\n6\nppl\n0123456\npsd\n> put-all\nb\n"
         "989.59:59:19/05.03.1990 all" + m + "\nvid\n2\nb\n"
         "66+\nvid\n1\n01.01.2000--02.01.2000\nb\n"
         "77\nh\nlh\nvid\n2\n1: 2 5\nb\n"
         "11\n0\n7\n1\nb\nh 21\n\nvr\n\nxyz\n";
}

// One whole session: the first run in the language, the two dictionaries written
// and taken for portraits, then every command in each screen mode.
std::string session(int language) {
  std::string input = std::to_string(language) + "\ntk 1 3\n+\nb\n11\nssn\n+12\nb\n0\n";
  for (int mode = 1; mode <= 3; ++mode) input += every_command(mode);
  return input + "0\n";
}

// The session's screen in a fresh folder, the folder's path taken out; both
// executables are started under one name, as the screens show it.
std::string screen_of(const char* executable, const std::string& input) {
  program_folder pf(executable);
  const std::string exe = pf.dir + "/molk";
  if (pf.exe != exe) {
    fs::remove(pf.exe);
    if (link(executable, exe.c_str()) != 0) fs::copy_file(executable, exe);
    pf.exe = exe;
  }
  run_result r = pf.run(input);
  EXPECT_EQ(r.exit_code, 0);
  return replaced(r.out, pf.dir, "<folder>");
}

// The lines of a screen that hold one of the texts, one after another.
std::string lines_with(const std::string& screen, std::initializer_list<const char*> texts) {
  std::string out;
  size_t start = 0;
  while (start < screen.size()) {
    size_t end = screen.find('\n', start);
    if (end == std::string::npos) end = screen.size();
    const std::string line = screen.substr(start, end - start);
    for (const char* t : texts)
      if (line.find(t) != std::string::npos) {
        out += line + "\n";
        break;
      }
    start = end + 1;
  }
  return out;
}

// Prompts and notices that close with a line end and then the colour reset stand
// where molk-plain puts them, not one indent further.
TEST(BuildsAlike, PromptsOf45And7AndTheWordsFileNoticeStandAtOneColumn) {
  for (int language : {1, 2})
    for (int mode = 1; mode <= 3; ++mode) {
      const std::string input = std::to_string(language) + "\ntk 1 3\n+\nb\nsw" + std::to_string(mode) +
                                "\n45\nb\n7\nb\n44+\nрозы tree\nb\n0\n";
      const auto markers = {"your input:", "твой выбор:", "Choose :", "Выбирай :", "> file '", "> файл '"};
      const std::string plain = lines_with(screen_of(MOLK_PLAIN_EXE, input), markers);
      const std::string colour = lines_with(without_escapes(screen_of(MOLK_EXE, input)), markers);
      for (const char* shown : {language == 1 ? "твой выбор:" : "your input:", language == 1 ? "Выбирай :" : "Choose :",
                                language == 1 ? "> файл '" : "> file '"})
        EXPECT_NE(plain.find(shown), std::string::npos) << shown;
      EXPECT_EQ(colour, plain) << "language " << language << " mode " << mode;
    }
}

TEST(BuildsAlike, EveryScreenOfTheColourBuildWithoutEscapesIsThePlainOne) {
  for (int language : {1, 2}) {
    const std::string input = session(language);
    const std::string colour = screen_of(MOLK_EXE, input);
    const std::string plain = screen_of(MOLK_PLAIN_EXE, input);
    EXPECT_NE(colour.find(kEsc), std::string::npos);
    EXPECT_EQ(plain.find(kEsc), std::string::npos);
    const std::string stripped = without_escapes(colour);
    EXPECT_TRUE(stripped == plain) << "language " << language << ": "
                                   << first_difference(stripped, plain, "molk", "molk-plain");
  }
}

}  // namespace
