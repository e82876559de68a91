// The information-text book and its printer, and every book read by poppler.
#include "guide/info_pdf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "base/buffers.h"
#include "base/colors.h"
#include "base/config.h"
#include "guide/info_print.h"
#include "pdf/pdf_test_util.h"
#include "words/words_pdf.h"
#include "base/config_test_util.h"
#include "base/text_args_test_util.h"

namespace fs = std::filesystem;

// Each of the three makers writes one file. Each poppler tool must exit with 0 and leave its error
// stream empty, and pdftotext must return the body with its Greek, Cyrillic and Latin words and
// the ᴪ sign.
TEST_F(PdfTest, PopplerReadsEveryDocumentWithoutWarningsAndExtractsItsText) {
  auto cfg = make_cfg(1, 1);
  const std::string body = "λόγος мир world ᴪ\n";
  const std::string files[] = {tmp.file("stream.pdf"), tmp.file("found.pdf"), tmp.file("text.pdf")};
  // The word makers report success as 1, the text maker as 0.
  ASSERT_EQ(1, pdf__make_pdf_of_words_stream(0, body, cfg.get(), files[0]));
  ASSERT_EQ(1, pdf__make_pdf_of_words_found("for query 1 2", "1", body, cfg.get(), files[1]));
  ASSERT_EQ(0, pdf__make_pdf_of_text("answering questions", "72", "", body, cfg.get(), files[2]));
  for (const std::string& pdf : files) {
    for (const char* tool : {"pdfinfo", "pdffonts", "pdftotext"}) {
      const std::string err = tmp.file("tool.err");
      // pdftotext is given /dev/null as its output file; the other tools print to stdout, which is
      // dropped too.
      std::string cmd = std::string(tool) + " '" + pdf + "'" + (std::string(tool) == "pdftotext" ? " /dev/null" : "") +
                        " > /dev/null 2> '" + err + "'";
      EXPECT_EQ(0, std::system(cmd.c_str())) << cmd;
      EXPECT_EQ("", read_file(err)) << cmd;
    }
    EXPECT_NE(std::string::npos, run_tool("pdftotext '" + pdf + "' -", tmp).find("λόγος мир world ᴪ")) << pdf;
  }
}

TEST_F(PdfTest, InformationTextDocument) {
  auto cfg = make_cfg(1, 1);
  const std::string pdf = tmp.file("text.pdf");
  // A coloured dated line: the subject keeps its spacing and bars without the escapes, and the
  // cover shows only its digits and points.
  const std::string dated = C_MAGENTA " || " C_RED "last edited " C_GREEN "16" C_RED "." C_GREEN "10" C_RED
                            "." C_GREEN "2025" C_MAGENTA " || ";
  ASSERT_EQ(0, pdf__make_pdf_of_text("answering questions", "72", dated, "body of the text\n", cfg.get(), pdf));
  std::string info = run_tool("pdfinfo '" + pdf + "'", tmp);
  EXPECT_NE(std::string::npos, info.find("Title:           MOLK : text 72. «answering questions»\n")) << info;
  EXPECT_NE(std::string::npos, info.find("Subject:          || last edited 16.10.2025 || \n")) << info;
  // Four pages: cover, text, contents and back cover.
  EXPECT_NE(std::string::npos, info.find("Pages:           4\n"));
  std::string text = run_tool("pdftotext '" + pdf + "' -", tmp);
  EXPECT_NE(std::string::npos, text.find("written at 16.10.2025"));
  EXPECT_NE(std::string::npos, text.find("<< ᴪ >>"));
  EXPECT_NE(std::string::npos, text.find("answering questions"));
  EXPECT_NE(std::string::npos, text.find("order of all texts"));
}

TEST_F(PdfTest, FailuresLeaveNoFile) {
  auto cfg = make_cfg(1, 1);
  // A folder that does not exist: the save fails.
  const std::string missing = tmp.file("no-such-folder/x.pdf");
  // On a failed save the word maker returns 0 and the text maker 1, and neither leaves a file.
  EXPECT_EQ(0, pdf__make_pdf_of_words_stream(0, "x\n", cfg.get(), missing));
  EXPECT_EQ(1, pdf__make_pdf_of_text("t", "72", "", "x\n", cfg.get(), missing));
  EXPECT_FALSE(fs::exists(missing));
  // A part that needs more than 300 pages is refused whole.
  const std::string big = tmp.file("big.pdf");
  // The limit lies between 55 * 300 and 55 * 300 + 1 lines: 16501 lines are refused whole with no
  // file written, while 16500 lines are written.
  EXPECT_EQ(0, pdf__make_pdf_of_words_stream(0, lines_of(55 * 300 + 1, "x"), cfg.get(), big));
  EXPECT_FALSE(fs::exists(big));
  EXPECT_EQ(1, pdf__make_pdf_of_words_stream(0, lines_of(55 * 300, "x"), cfg.get(), big));
  EXPECT_TRUE(fs::exists(big));
}

TEST_F(PdfTest, InformationTextPrinterWritesIntoTheTextsFolder) {
  // The printer works on the configuration it is given; the global one stays as it is.
  auto cfg = std::make_unique<molk_config>(test_c0);
  // The file is written under exec_path joined with texts_folder and named molk-text- plus the
  // key.
  std::strcpy(cfg->exec_path, tmp.path.c_str());
  std::strcpy(cfg->texts_folder, "molk-texts");
  cfg->menu_lang_flag = 1;
  cfg->pdf__color_scheme_flag = 1;
  global_buf.clear();
  testing::internal::CaptureStdout();
  int r = molk_info__print_molk_text_to_pdf("72", "answering questions", " || 16.10.2025 || ", "some text\n", cfg.get());
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(0, r);
  const std::string pdf = tmp.file("molk-texts/molk-text-72.pdf");
  EXPECT_TRUE(fs::exists(pdf));
  EXPECT_NE(std::string::npos, out.find("file was written successfully"));
  // The printer reports the write on stdout and leaves global_buf empty.
  EXPECT_EQ(0u, global_buf.len());
  // Page 2 is the text part.
  std::string text = run_tool("pdftotext -f 2 -l 2 '" + pdf + "' -", tmp);
  EXPECT_NE(std::string::npos, text.find("some text"));

  // The text may come from the output buffer itself.
  global_buf.clear();
  global_buf.append("buffered text\n");
  testing::internal::CaptureStdout();
  // Here the text is built from global_buf's own contents with test_composed, and page 2 must
  // still hold it.
  EXPECT_EQ(0, molk_info__print_molk_text_to_pdf("73", "history", "", test_composed(global_buf.str()), cfg.get()));
  testing::internal::GetCapturedStdout();
  text = run_tool("pdftotext -f 2 -l 2 '" + tmp.file("molk-texts/molk-text-73.pdf") + "' -", tmp);
  EXPECT_NE(std::string::npos, text.find("buffered text"));
}
