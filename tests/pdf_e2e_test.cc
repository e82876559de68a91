// End-to-end: PDF documents written from the information menu and from the dictionary search.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "e2e_util.h"
#include "numerology/alphabet.h"
#include "words/dict_files.h"

namespace fs = std::filesystem;

namespace {

// Runs poppler's pdfinfo on the file and reports only whether it exited with status 0; both of its
// output streams are thrown away.
bool pdfinfo_opens(const std::string& path) {
  std::string cmd = "pdfinfo '" + path + "' > /dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

TEST(PdfFiles, InformationTextAndFoundWordsOpenInPdfinfo) {
  program_folder pf(MOLK_PLAIN_EXE);
  // The first dictionary gets one entry line after its header, while the second holds only its
  // header.
  pf.write("molk-dicts/molk-russian-modern-dict", dictionarist__dict_header(1, alphabet_by_number(1), 1) + "(я.6|в.8)--'абв'\n");
  pf.write("molk-dicts/molk-latin-mod-dict", dictionarist__dict_header(1, alphabet_by_number(2), 2));
  run_result r = pf.run("2\n7\n2+\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  ASSERT_TRUE(pf.exists("molk-texts/molk-text-72.pdf")) << r.out;
  EXPECT_TRUE(pdfinfo_opens(pf.path("molk-texts/molk-text-72.pdf")));

  // The second run reuses the folder and config left by the first run, and its write format is
  // switched from txt to pdf before it starts.
  std::string config = pf.read("molk-setups/molk-user-config");
  size_t at = config.find("write_fmt: txt");
  ASSERT_NE(at, std::string::npos);
  // 14 is the length of "write_fmt: txt" (11 for the key and blank, 3 for the value), so exactly
  // that setting is overwritten.
  config.replace(at, 14, "write_fmt: pdf");
  pf.write("molk-setups/molk-user-config", config);
  run_result s = pf.run("\n45+\n6-8\nb\n0\n");
  ASSERT_EQ(s.exit_code, 0) << s.out;
  ASSERT_TRUE(pf.exists("molk-name-founds/molk-names-found-1.pdf")) << s.out;
  EXPECT_TRUE(pdfinfo_opens(pf.path("molk-name-founds/molk-names-found-1.pdf")));
  EXPECT_NE(s.out.find("file was written successfully"), std::string::npos);
}

// What a poppler tool writes to its standard error (its warnings) for the document.
std::string poppler_warnings(const std::string& tool, const std::string& path) {
  const std::string err = path + ".err";
  // Without an output name, pdftotext writes a .txt beside the PDF, so /dev/null is given instead;
  // the other tools print to standard output, which the command drops.
  const std::string out = tool == "pdftotext" ? " /dev/null" : "";
  std::string cmd = tool + " '" + path + "'" + out + " 2> '" + err + "' > /dev/null";
  // EXPECT rather than ASSERT, because gtest's ASSERT macros work only in functions returning
  // void.
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream f(err, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // The .err file is removed so it does not stay in the program's folder beside the PDF.
  fs::remove(err);
  return text;
}

std::string pdf_text(const std::string& path) {
  const std::string txt = path + ".txt";
  // -layout keeps each printed line's words on one text line, so the phrases searched for below
  // are not broken apart.
  std::string cmd = "pdftotext -layout '" + path + "' '" + txt + "' 2>/dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream f(txt, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  fs::remove(txt);
  return text;
}

TEST(PdfFiles, EveryKindOpensWithoutReaderWarningsAndFoundWordsNameTheSearchedDictionary) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run("2\ntk 1 3\n+\nb\n11\nfmt\n2\n0\n7\n2+\nb\n44+\nλόγος мир world\nb\n45+\n2.\n4-5\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const char* const kFiles[] = {"molk-texts/molk-text-72.pdf", "molk-name-streams/molk-names-stream-1.pdf",
                                "molk-name-founds/molk-names-found-1.pdf"};
  for (const char* f : kFiles) {
    ASSERT_TRUE(pf.exists(f)) << f << r.out;
    // Each of the three files must open in all three tools with nothing written to standard error.
    for (const char* tool : {"pdfinfo", "pdftotext", "pdffonts"})
      EXPECT_EQ(poppler_warnings(tool, pf.path(f)), "") << tool << " " << f;
  }
  // The names stream keeps the Cyrillic word from the mixed-script line that was typed.
  EXPECT_NE(pdf_text(pf.path(kFiles[1])).find("мир"), std::string::npos);
  std::string found = pdf_text(pf.path(kFiles[2]));
  EXPECT_NE(found.find("in dictionary 2: 'english-nouns'"), std::string::npos) << found;
  EXPECT_NE(found.find("latin modern alphabet"), std::string::npos) << found;
  // Only the dictionary actually searched is named in the found-words file.
  EXPECT_EQ(found.find("clean-russian-nouns"), std::string::npos);
}

}  // namespace
