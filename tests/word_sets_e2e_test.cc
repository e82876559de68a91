// End-to-end tests of the embedded word sets as dictionaries: written by the
// initial dictionaries writer, then met again by words deciphering ('44') and
// the dictionary search ('45').
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_util.h"
#include "words/word_sets.h"

namespace fs = std::filesystem;

namespace {

// The words of the key records of set n, as they stand between the quotes.
std::vector<std::string> words_of_set(int n) {
  std::string_view text = ddset_text(ddset_by_number(n));
  std::vector<std::string> out;
  for (size_t p = text.find(")--'"); p != std::string_view::npos; p = text.find(")--'", p)) {
    p += 4;
    size_t q = text.find('\'', p);
    out.emplace_back(text.substr(p, q - p));
  }
  return out;
}

std::string dict_path(int set) { return std::string("molk-dicts/") + ddset_by_number(set)->file_name_en; }

// A first start in English that writes two sets and makes them the writable dictionaries.
void write_sets(const program_folder& pf, int first, int second) {
  run_result r = pf.run("2\nsee\ntk " + std::to_string(first) + " " + std::to_string(second) + "\n+\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out.substr(0, 4000);
}

TEST(WordSetsAsDictionaries, WordsDecipheringFindsEveryWordOfTheSetsPresent) {
  struct Case {
    int first, second;     // the sets written and made active
    std::vector<int> fed;  // the sets whose words go through '44'
  } cases[] = {
      {4, 6, {4, 5, 6, 7}},
      {5, 7, {4, 5, 6, 7}},
      {1, 3, {1, 3}},
      {2, 3, {2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("sets " + std::to_string(c.first) + " and " + std::to_string(c.second));
    program_folder pf(MOLK_PLAIN_EXE);
    write_sets(pf, c.first, c.second);
    const std::string dict1 = pf.read(dict_path(c.first)), dict2 = pf.read(dict_path(c.second));
    ASSERT_FALSE(dict1.empty());
    ASSERT_FALSE(dict2.empty());
    size_t fed = 0;
    {
      std::ofstream words(pf.path("molk_to_read"), std::ios::binary);
      for (int n : c.fed)
        for (const std::string& w : words_of_set(n)) {
          words << w << ' ';
          ++fed;
        }
    }
    run_result r = pf.run("\n44\nfile\n>2\nb\n0\n");
    ASSERT_EQ(r.exit_code, 0);
    EXPECT_NE(r.out.find("were read by alphabets"), std::string::npos);
    EXPECT_EQ(count_of(r.out, "is added to dictionary"), 0u);
    EXPECT_EQ(count_of(r.out, "is already in dictionary"), fed);
    EXPECT_EQ(pf.read(dict_path(c.first)), dict1);
    EXPECT_EQ(pf.read(dict_path(c.second)), dict2);
  }
}

TEST(WordSetsAsDictionaries, SearchFindsGreekLexiconWordsByTheLettersThatWordsDecipheringWrites) {
  program_folder pf(MOLK_PLAIN_EXE);
  write_sets(pf, 4, 6);
  run_result r = pf.run("\n45\n(ςοφια)\n(λογος)\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0);
  const size_t sophia = r.out.find("> (ςοφια)"), logos = r.out.find("> (λογος)");
  ASSERT_NE(sophia, std::string::npos);
  ASSERT_NE(logos, std::string::npos);
  ASSERT_LT(sophia, logos);
  const std::string first = r.out.substr(sophia, logos - sophia), second = r.out.substr(logos);
  EXPECT_NE(first.find("(ε.1|π.7)--'ςοφια'\n"), std::string::npos) << first;
  EXPECT_NE(first.find("--'φιλοςοφια'\n"), std::string::npos);
  EXPECT_NE(second.find("(ε.8|π.5)--'λογος'\n"), std::string::npos) << second;
  EXPECT_NE(second.find("--'αλογος'\n"), std::string::npos);
}

}  // namespace
