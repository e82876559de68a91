/*
 * Holds the built-in dictionary sets, grouped by language slot. Each language record gives its
 * names in Russian and English, how many sets it has, and the sets themselves, whose descriptions
 * are the constants above. existent_dicts lists, in order, the language slots that hold sets and
 * ends at the first zero. ddset_by_number walks the languages in that order and numbers their sets
 * from one across all of them, and ddset_text gives a set's text from the embedded file its symbol
 * names.
 */
#include "words/word_sets.h"

#include "base/embedded.h"

namespace {

// Descriptions of the sets, each a Russian and English pair, referenced by the sets that use them
// in the table below.
constexpr char kModernRuDesc1[] =
    "только существительные, старые и совсем новые слова вместе, простые и "
    "составные, почти без иноречных корней";
constexpr char kModernEnDesc1[] =
    "only nouns, old and very new words together, simple and compound, "
    "almost no foreign roots";
constexpr char kModernRuDesc2[] =
    "только существительные с иноречными корнями, некоторые из них почти не "
    "употребляются";
constexpr char kModernEnDesc2[] =
    "only nouns with foreign roots, some of them hardly ever used";
constexpr char kEnglishRuDesc[] =
    "существительные и простые глагольные существительные; возможны и "
    "несуществующие слова и буквенные сочетания";
constexpr char kEnglishEnDesc[] =
    "nouns and primitive verb-nouns; possibly also non-existent words and "
    "letter sequences";
constexpr char kGreekLexRuDesc[] =
    "все части речи, личные имена и названия мест рукописей Нового Завета "
    "на греческом, по порядку ключей";
constexpr char kGreekLexEnDesc[] =
    "all parts of speech, personal names and place names of the Greek New "
    "Testament manuscripts, ordered by keys";
// Shared by the Greek and Hebrew full-entry sets: both of their records point to this pair.
constexpr char kConcordRuDesc[] =
    "те же слова, каждое со своей статьёй общедоступного нумерованного "
    "конкорданса по-английски: произношение, объяснение, происхождение и "
    "переводы английской Библии 1611 года, у еврейских слов и часть речи; в "
    "русском объяснении стоит «—»: русского перевода конкорданса здесь нет; "
    "по порядку номеров конкорданса";
constexpr char kConcordEnDesc[] =
    "the same words, each with its entry of a public-domain numbered "
    "concordance in English: pronunciation, explanation, etymology and the "
    "renderings of the English Bible of 1611, for Hebrew words also the part "
    "of speech; the Russian explanation holds \"—\", as no Russian translation "
    "of the concordance is at hand; ordered by concordance number";
constexpr char kHebrewLexRuDesc[] =
    "все части речи, личные имена и названия мест рукописей Старого Завета "
    "на еврейском, по порядку ключей";
constexpr char kHebrewLexEnDesc[] =
    "all parts of speech, personal names and place names of the Hebrew Old "
    "Testament manuscripts, ordered by keys";

}  // namespace

// Indexed by the language slot numbers in existent_dicts. Slot 0 stays empty because a zero in
// that list ends it rather than naming a slot. Each record's count says how many of its sets are
// filled.
const def_dict_lang_record molk_def_dict_by_lang[kDdsetLangSlots] = {
    {},
    {"русское современное наречие",
     "russian modern language",
     2,
     {{1, "чистые русские существительные", "clean russian nouns", "чист-русск-существ",
       "clean-russian-nouns", kDdsetWordsOnly, "molk_ddset__russian_modern__clean_nouns", 972,
       "27.01.2025", kModernRuDesc1, kModernEnDesc1},
      {1, "иноречные русские существительные", "foreign russian nouns",
       "инореч-русск-существ", "foreign-russian-nouns", kDdsetWordsOnly,
       "molk_ddset__russian_modern__foreign_nouns", 972, "21.01.2025", kModernRuDesc2,
       kModernEnDesc2}}},
    {"английского современное наречие",
     "english modern language",
     1,
     {{2, "английские существительные", "english nouns", "англ-существ", "english-nouns",
       kDdsetWordsOnly, "molk_ddset__english_modern__mixed_nouns", 972, "01.12.2023",
       kEnglishRuDesc, kEnglishEnDesc}}},
    {"греческое наречие",
     "greek language",
     2,
     {{3, "греческий лексикон Нового Завета", "greek lexicon of New Testament",
       "греческ-словарь-нов-завета", "greek-dict-new-testament", kDdsetWordsOnly,
       "molk_ddset__greek__new_testament_lexicon", 5523, "30.01.2025", kGreekLexRuDesc,
       kGreekLexEnDesc},
      {3, "ПВР словарь Нового Завета", "PVR lexicon of New Testament",
       "греческ-конкорданс-нов-завета", "greek-concordance-new-testament", kDdsetFullEntries,
       "molk_ddset__greek__pvr_rus_eng_dictionary", 5523, "20.03.2025", kConcordRuDesc,
       kConcordEnDesc}}},
    {"еврейское наречие",
     "hebrew language",
     2,
     {{4, "еврейский лексикон Старого Завета", "hebrew lexicon of Old Testament",
       "еврейск-словарь-стар-завета", "hebrew-dict-old-testament", kDdsetWordsOnly,
       "molk_ddset__hebrew__old_testament_lexicon", 8674, "21.03.2025", kHebrewLexRuDesc,
       kHebrewLexEnDesc},
      {4, "ПВР словарь Старого Завета", "PVR lexicon of Old Testament",
       "еврейск-конкорданс-стар-завета", "hebrew-concordance-old-testament", kDdsetFullEntries,
       "molk_ddset__hebrew__pvr_rus_eng_dictionary", 8674, "11.03.2025", kConcordRuDesc,
       kConcordEnDesc}}},
};

// The language slots in the order ddset_by_number numbers their sets; the walk stops at the first
// zero.
const int16_t existent_dicts[kDdsetLangSlots] = {1, 2, 3, 4, 0};

// A null set or a set without a text symbol gives an empty view, so callers can test for emptiness
// instead of for null.
std::string_view ddset_text(const ddset_record* set) {
  if (!set || !set->text_symbol) return {};
  return embedded_file(set->text_symbol);
}

// Numbers start at one and run through each language's sets in turn. With the two Russian sets
// first, n=3 gives the English set. An n of zero or less, or one past the last set, gives nullptr.
const ddset_record* ddset_by_number(int n) {
  // Counts every set passed so far; it is incremented before the comparison, so the first set
  // matches n=1.
  int k = 0;
  // Also bounded by the slot count, so the walk stops even if the list holds no zero.
  for (int i = 0; i < kDdsetLangSlots && existent_dicts[i] != 0; ++i) {
    const def_dict_lang_record& lang = molk_def_dict_by_lang[existent_dicts[i]];
    // The count is capped at the record's capacity, so a count larger than kDdsetsPerLang cannot
    // index past the sets array.
    for (int j = 0; j < lang.set_count && j < kDdsetsPerLang; ++j)
      if (++k == n) return &lang.sets[j];
  }
  return nullptr;
}
