// End-to-end tests of the guides of command '45' at every screen width.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "e2e_util.h"

namespace {

size_t signs_of(std::string_view line) {
  size_t n = 0;
  for (unsigned char c : line) n += (c & 0xC0) != 0x80;
  return n;
}

// The lines of text from the line holding first up to the line holding last.
std::string block(const std::string& out, const std::string& first, const std::string& last) {
  size_t a = out.find(first);
  if (a == std::string::npos) return "";
  a = out.rfind('\n', a) + 1;
  size_t b = out.find(last, a);
  if (b == std::string::npos) return "";
  return out.substr(a, out.find('\n', b) - a + 1);
}

TEST(SearchGuides, StayWithinTheScreenWidthWithTheMarginAndKeepWordsWhole) {
  struct language {
    const char* key;
    const char* forms_first;
    const char* forms_last;
    const char* forms_words;  // one item, whole on its line
    const char* main_first;
    const char* main_last;
  };
  const language languages[] = {
      {"1", "* Роды поисковых запросов", "надо:", "(8)(258) — несколько в-ключей;", "* Управы для поиска в словарях",
       "роды запросов разъяснены"},
      {"2", "* Format for search queries", "right:", "(8)(258) — several s-keys;", "* Dictionary search-commands",
       "query forms are explained"},
  };
  const size_t widths[] = {50, 85, 121};  // the main width of screen modes 1, 2, 3
  for (const language& l : languages)
    for (int mode = 1; mode <= 3; ++mode) {
      program_folder pf(MOLK_PLAIN_EXE);
      run_result r = pf.run(std::string(l.key) + "\nb\nsw" + std::to_string(mode) + "\n45\nfm\nsg\nb\n0\n");
      ASSERT_EQ(r.exit_code, 0);
      const std::string what = std::string("language ") + l.key + " mode " + std::to_string(mode);
      const std::string forms = block(r.out, l.forms_first, l.forms_last);
      const std::string guide = block(r.out, l.main_first, l.main_last);
      ASSERT_FALSE(forms.empty()) << what;
      ASSERT_FALSE(guide.empty()) << what;
      EXPECT_NE(forms.find(l.forms_words), std::string::npos) << what << "\n" << forms;
      for (const std::string& text : {forms, guide}) {
        size_t start = 0;
        for (size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start)) {
          const std::string_view line(text.data() + start, end - start);
          EXPECT_LE(signs_of(line), widths[mode - 1]) << what << ": [" << line << "]";
        }
      }
    }
}

// The forms guide's wrong query does what the guide says: the line is read in the
// form of its first query, so the bracketed one finds nothing; its right form finds both.
TEST(SearchGuides, TheWrongQueryOfTheFormsGuideFindsWhatTheGuideSays) {
  struct language {
    const char* first_run;
    const char* says;
  };
  const language languages[] = {
      {"1\ntk 1 3\n+\nb\n", "4-5, (3)(2) — смешаны роды: вся строка читается родом первого запроса, и (3)(2) так не "
                            "найдёт ничего; надо: (4)(5), (3)(2)"},
      {"2\ntk 1 3\n+\nb\n", "4-5, (3)(2) — mixed forms: the whole line is read in the form of its first query, so "
                            "(3)(2) finds nothing; right: (4)(5), (3)(2)"},
  };
  for (const language& l : languages) {
    program_folder pf(MOLK_PLAIN_EXE);
    const run_result r = pf.run(std::string(l.first_run) + "45\nfm\n4-5, (3)(2)\n(4)(5), (3)(2)\nb\n0\n");
    ASSERT_EQ(r.exit_code, 0);
    EXPECT_TRUE(has(flat(r.out), flat(l.says))) << l.first_run;
    const size_t wrong = r.out.find("> (3)(2) \n"), right = r.out.find("> (4)(5) \n");
    ASSERT_NE(wrong, std::string::npos);
    ASSERT_NE(right, std::string::npos);
    const std::string first = r.out.substr(wrong, right - wrong), second = r.out.substr(right);
    EXPECT_TRUE(has(first, "(я.4|в.5)--'")) << first;
    EXPECT_FALSE(has(first, "(я.3|в.2)--'")) << first;
    EXPECT_TRUE(has(second, "(я.4|в.5)--'"));
    EXPECT_TRUE(has(second, "(я.3|в.2)--'"));
  }
}

}  // namespace
