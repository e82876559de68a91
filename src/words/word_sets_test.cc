/*
 * Checks the embedded word sets against the program's own word working. It checks that the sets
 * are numbered in menu order with their counts and kinds, and that each key record's digits are
 * what fill_one_word_encyph gives its word. It also checks that words-only sets keep one group per
 * key pair in key order, that each word comes back unchanged through clean_words_stream, and that
 * sample lexicon annotations are present. worked_signs runs the working for one word, survey walks
 * a set text line by line into a set_survey, and words_of pulls the quoted words out of a text.
 */
#include "words/word_sets.h"

#include "numerology/alphabet.h"
#include "numerology/word_encyph.h"
#include "base/config.h"
#include "options/config_defaults.h"
#include "words/stream_filters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The program's own working of a word in an alphabet: (subjective, objective)
// sign characters, or zeros when a sign of the word is not in the alphabet.
std::pair<char, char> worked_signs(const std::string& word, int alphabet) {
  static auto cfg = std::make_unique<molk_config>();  // empty alphabet table: the embedded ones
  static auto w = std::make_unique<word_encyph>();
  // The record is reused from call to call, so it is zeroed first and no field of the previous
  // word carries into the next working.
  std::memset(w.get(), 0, sizeof(word_encyph));
  copy_to_field(w->word, sizeof w->word, word);
  w->alphabet_number = static_cast<uint16_t>(alphabet);
  // Any result other than 1 counts as not worked; the zero pair never equals two digit characters,
  // so survey counts such a record as wrong.
  if (fill_one_word_encyph(cfg.get(), w.get()) != 1) return {0, 0};
  // The working is also rejected when its digit string is not one digit per sign or the word came
  // back altered; this is how "a-b" in alphabet 2 yields zeros.
  if (std::strlen(w->sifers) != w->sign_count || std::strcmp(w->word, word.c_str()) != 0) return {0, 0};
  return {w->subj_sign, w->obj_sign};
}

// Indexed by language id 1..4, with row 0 empty. Each row holds the subjective and objective key
// letters that open a record, so alphabet 1 records begin "(я." with "|в." in the middle.
const char* const kKeyLetters[5][2] = {{"", ""}, {"я", "в"}, {"i", "s"}, {"ε", "π"}, {"מ", "ד"}};

// groups is indexed [d1][d2] with only 1..9 used. border_pairs counts closing border lines, and
// records counts every line that parsed as a key record.
struct set_survey {
  int records = 0;
  int groups[10][10] = {};
  int wrong_keys = 0;
  int out_of_group = 0;  // words-only sets: a record outside the group of its key pair
  int border_pairs = 0;
  std::string first_wrong;
};

// Reads every key record of a set text: its key digits and the group it lies in.
set_survey survey(std::string_view text, int alphabet, bool words_only) {
  set_survey s;
  // An opening border starts the next group, and a closing border is only counted; no other lines
  // affect the group index.
  const std::string open(".-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.");
  const std::string close("`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`");
  const std::string head = std::string("(") + kKeyLetters[alphabet][0] + ".";
  const std::string mid = std::string("|") + kKeyLetters[alphabet][1] + ".";
  // Starts at -1 so that the first opening border makes it 0.
  int group = -1;  // index of the group being read, 0..80
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(pos, end - pos));
    // Skipping the newline; on a last line without one, pos passes the end and the loop stops.
    pos = end + 1;
    if (line == open) {
      ++group;
      continue;
    }
    if (line == close) {
      ++s.border_pairs;
      continue;
    }
    // Lines that do not open with this language's key letter are annotation text and are skipped.
    if (line.compare(0, head.size(), head) != 0) continue;
    size_t p = head.size();
    // Each key digit is taken as one byte right after its key letter and dot.
    char d1 = line[p];
    if (line.compare(p + 1, mid.size(), mid) != 0) continue;
    p += 1 + mid.size();
    char d2 = line[p];
    // A record's word opens after ")--'"; the 5 skips the second digit and these four characters.
    if (line.compare(p + 1, 4, ")--'") != 0) continue;
    p += 5;
    size_t q = line.find('\'', p);
    // If the word has no closing quote, it runs to the end of the line.
    if (q == std::string::npos) q = line.size();
    std::string word = line.substr(p, q - p);
    ++s.records;
    // Only digit pairs 1..9 are tallied; other bytes still count as records and then fail the key
    // check.
    if (d1 >= '1' && d1 <= '9' && d2 >= '1' && d2 <= '9') ++s.groups[d1 - '0'][d2 - '0'];
    if (worked_signs(word, alphabet) != std::make_pair(d1, d2)) {
      // The post-increment keeps only the first wrong line for the failure message.
      if (!s.wrong_keys++) s.first_wrong = line;
    }
    // Key d1.d2 belongs to group (d1-1)*9+(d2-1). For example, 6.8 gives 5*9+7 = 52, which is the
    // 53rd opening border.
    if (words_only && group != (d1 - '1') * 9 + (d2 - '1')) ++s.out_of_group;
  }
  return s;
}

// One known word per alphabet with its key pair, plus a word with a sign outside its alphabet that
// must give zeros.
TEST(WordSets, WorkingGivesTheKeysOfKnownWords) {
  EXPECT_EQ(worked_signs("цветы", 1), std::make_pair('1', '1'));
  EXPECT_EQ(worked_signs("абв", 1), std::make_pair('6', '8'));
  EXPECT_EQ(worked_signs("Α", 3), std::make_pair('1', '1'));
  EXPECT_EQ(worked_signs("אב", 4), std::make_pair('3', '3'));
  EXPECT_EQ(worked_signs("a-b", 2), std::make_pair('\0', '\0'));  // a sign outside the alphabet
}

// In menu order the sets run Russian twice, English once, Greek twice and Hebrew twice; only sets
// 5 and 7 are full-entry kind.
TEST(WordSets, TableNumbersSevenSetsInLanguageOrder) {
  const int langs[] = {1, 1, 2, 3, 3, 4, 4};
  const int counts[] = {972, 972, 972, 5523, 5523, 8674, 8674};
  const uint64_t kinds[] = {1, 1, 1, 1, 2, 1, 2};
  for (int n = 1; n <= kDdsetTotal; ++n) {
    const ddset_record* set = ddset_by_number(n);
    ASSERT_NE(set, nullptr) << n;
    EXPECT_EQ(set->lang_id, langs[n - 1]) << n;
    EXPECT_EQ(set->entry_count, counts[n - 1]) << n;
    EXPECT_EQ(set->kind, kinds[n - 1]) << n;
    EXPECT_FALSE(ddset_text(set).empty()) << n;
  }
  // Numbers outside 1..7 give null.
  EXPECT_EQ(ddset_by_number(0), nullptr);
  EXPECT_EQ(ddset_by_number(8), nullptr);
  EXPECT_STREQ(ddset_by_number(3)->file_name_en, "english-nouns");
  EXPECT_STREQ(ddset_by_number(1)->file_name_ru, "чист-русск-существ");
  // The language table is indexed by language id, so index 2 is English and slots 0 and 5 hold no
  // sets.
  EXPECT_STREQ(molk_def_dict_by_lang[2].name_en, "english modern language");
  EXPECT_EQ(molk_def_dict_by_lang[0].set_count, 0);
  EXPECT_EQ(molk_def_dict_by_lang[5].set_count, 0);
}

TEST(WordSets, EveryRecordCarriesTheKeysOfItsWordAndTheGroupsHoldTheirCounts) {
  for (int n = 1; n <= kDdsetTotal; ++n) {
    const ddset_record* set = ddset_by_number(n);
    const bool words_only = set->kind == kDdsetWordsOnly;
    set_survey s = survey(ddset_text(set), set->lang_id, words_only);
    SCOPED_TRACE(set->name_en);
    EXPECT_EQ(s.records, set->entry_count);
    EXPECT_EQ(s.wrong_keys, 0) << s.first_wrong;
    EXPECT_EQ(s.out_of_group, 0);
    // A words-only set closes each of its 81 groups, while a full-entry set has a single closing
    // border.
    EXPECT_EQ(s.border_pairs, words_only ? 81 : 1);
    for (int d1 = 1; d1 <= 9; ++d1)
      for (int d2 = 1; d2 <= 9; ++d2) {
        EXPECT_LE(s.groups[d1][d2], kDdsetGroupMax);
        // The first three sets hold exactly 12 words per key pair, which gives 81*12 = 972, their
        // entry_count.
        if (n <= 3) {
          EXPECT_EQ(s.groups[d1][d2], 12) << d1 << "." << d2;
        }
      }
  }
}

TEST(WordSets, LexiconRecordsCarryTheirAnnotation) {
  std::string_view greek = ddset_text(ddset_by_number(4));
  // A Greek short record carries its number, capital form and transliteration inline after the
  // word.
  EXPECT_NE(greek.find("\n(ε.1|π.1)--'α'-«< (G1)-«Α»-[A] >»-\n"), std::string_view::npos);
  std::string_view hebrew = ddset_text(ddset_by_number(7));
  // A Hebrew full record opens a block of entry lines right after "«< " and a newline.
  EXPECT_NE(hebrew.find("(מ.3|ד.3)--'אב'-«< \n/: pvr-entry /:\n——: |H1| אָב [ʼâb] /:\n"
                        "/: рвп-русский-смысл /:\n——: |объяснение| — /:\n"),
            std::string_view::npos);
}

// The words of a set's key records, in file order.
std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> out;
  // Every ")--'" in the text is taken as a record's word, wherever it falls on a line.
  for (size_t p = text.find(")--'"); p != std::string_view::npos; p = text.find(")--'", p)) {
    p += 4;
    size_t q = text.find('\'', p);
    out.emplace_back(text.substr(p, q - p));
  }
  return out;
}

TEST(WordSets, EveryWordIsStoredInTheFormThatWordsDecipheringGivesIt) {
  // The alphabets a set's words meet in '44' when the writer makes it active beside its neighbour.
  const int companion[5] = {0, 2, 1, 4, 3};
  auto cfg = std::make_unique<molk_config>();
  init_molk_config_to_default(cfg.get());
  for (int n = 1; n <= kDdsetTotal; ++n) {
    const ddset_record* set = ddset_by_number(n);
    SCOPED_TRACE(set->name_en);
    const std::vector<std::string> words = words_of(ddset_text(set));
    std::string stream;
    for (const std::string& w : words) stream += w + " ";
    // The words are cleaned in place, as one space-separated stream, with the set's alphabet and
    // its companion.
    clean_words_stream(cfg.get(), stream, alphabet_by_number(set->lang_id),
                       alphabet_by_number(companion[set->lang_id]));
    std::vector<std::string> formed;
    for (size_t p = stream.find_first_not_of(' '); p != std::string::npos; p = stream.find_first_not_of(' ', p)) {
      size_t q = stream.find(' ', p);
      formed.push_back(stream.substr(p, q - p));
      p = q;
    }
    // Counts must match before the words are compared by position.
    ASSERT_EQ(formed.size(), words.size());
    int differ = 0;
    for (size_t i = 0; i < words.size(); ++i)
      if (formed[i] != words[i] && differ++ < 3) ADD_FAILURE() << "'" << words[i] << "' is formed as '" << formed[i] << "'";
    EXPECT_EQ(differ, 0);
  }
}

TEST(WordSets, LexiconWordsAreInSmallLettersWithOneFormPerLetter) {
  struct row {
    int set;
    const char* record;
  } rows[] = {
      {4, "\n(ε.1|π.7)--'ςοφια'-«< (G4678)-«"},
      {4, "\n(ε.8|π.5)--'λογος'-«< (G3056)-«"},
      {4, "\n(ε.1|π.3)--'αρειοςπαγος'-«< (G697)-«"},
      {5, "\n(ε.1|π.7)--'ςοφια'-«< \n/: pvr-entry /:\n——: |G4678| "},
      {6, "\n(מ.5|ד.9)--'אברהמ'-«< (H85)-«"},
      {7, "--'מלכ'-«< \n/: pvr-entry /:\n——: |H4428| "},
  };
  for (const row& r : rows) EXPECT_NE(ddset_text(ddset_by_number(r.set)).find(r.record), std::string_view::npos) << r.record;
}

TEST(WordSets, GreekEtymologyIsNotCutInsideAParenthesis) {
  std::string_view greek = ddset_text(ddset_by_number(5));
  struct row {
    const char* number;
    const char* explanation;
    const char* etymology;
  } rows[] = {
      {"G23", "to be greatly afflicted, i.e. (figuratively) indignant",
       "from ἄγαν (much) and ἄχθος (grief; akin to the base of G43);"},
      {"G1537", "—",
       "a primary preposition denoting origin (the point whence action or motion proceeds), from, out (of "
       "place, time, or cause; literal or figurative; direct or remote)"},
      {"G852", "non-apparent", "from G1 (as a negative particle) and G5316;"},
  };
  for (const row& r : rows) {
    const std::string head = std::string("——: |") + r.number + "| ";
    size_t p = greek.find(head);
    ASSERT_NE(p, std::string_view::npos) << r.number;
    // An entry ends at its " >»-", so both fields must lie inside one record.
    std::string_view entry = greek.substr(p, greek.find(" >»-", p) - p);
    EXPECT_NE(entry.find(std::string("——: |explanation| ") + r.explanation + " /:\n"), std::string_view::npos) << entry;
    EXPECT_NE(entry.find(std::string("——: |etymology| ") + r.etymology + " /:\n"), std::string_view::npos) << entry;
  }
}

TEST(WordSets, NoWordIsBothCleanAndForeign) {
  auto words = [](std::string_view text) {
    std::map<std::string, int> m;
    for (size_t p = text.find(")--'"); p != std::string_view::npos; p = text.find(")--'", p)) {
      p += 4;
      size_t q = text.find('\'', p);
      // Counting each word lets a repeat inside one set show up as fewer keys than records.
      m[std::string(text.substr(p, q - p))]++;
    }
    return m;
  };
  auto clean = words(ddset_text(ddset_by_number(1)));
  auto foreign = words(ddset_text(ddset_by_number(2)));
  // 972 distinct keys for 972 records means that neither set repeats a word.
  EXPECT_EQ(clean.size(), 972u);
  EXPECT_EQ(foreign.size(), 972u);
  for (const auto& [w, c] : clean) EXPECT_EQ(foreign.count(w), 0u) << w;
}

}  // namespace
