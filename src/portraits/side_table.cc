/*
 * Holds the single table of portrait sides and derives the key list for the overview from it at
 * compile time. Static asserts keep keys on planes 1..5 only and unique across rows and languages.
 * Lookup by key, the drawing order (rows flagged kDrawnFirst first) and the setter's listing order
 * (rows flagged kListedLast last, undescribed rows dropped) all read the same rows. Moving a row
 * therefore changes every order built from the table.
 */
#include "portraits/side_table.h"

#include <array>
#include <iterator>

#include "base/colors.h"
#include "portraits/planes/express.h"
#include "portraits/planes/inns.h"
#include "portraits/planes/krone.h"
#include "portraits/planes/timename.h"
#include "portraits/planes/trines.h"
#include "portraits/planes/twines.h"

namespace {

// Fixed texts for the rows whose composer is null; such a row shows its message instead of a
// composed view.
constexpr own_text kTrines5 = C_RED "\n\n\n  < trines :: view-5 :: is not implemented yet >  \n\n\n" C_RESET;
constexpr own_text kTrines6 = C_RED "\n\n\n  < trines :: view-6 :: is not implemented yet >  \n\n\n" C_RESET;
constexpr own_text kTmrkNote =
    C_RED "\n\n\n  < plane 4 :: time-mark note view :: temporarily unavailable >  \n\n\n" C_RESET;

// Descriptions that several sides share.
constexpr own_text kTrSortedRu = "тр-1, тр-2, тр-3, упорядоченные по росту количества";
// The three sorted trine rows point at these same texts, so the setter describes them in one line.
// The horizontal and vertical chain rows share a line the same way.
constexpr own_text kTrSortedEn = "tr-1, tr-2, tr-3 ordered by growing count";
constexpr own_text kChainsRu = "4 ряда речевых имён на одной цепи знаков, по горизонтали и по вертикали";
constexpr own_text kChainsEn = "4 sequences of speech names on one chain of signs, horizontal and vertical";

// The side's page is recorded for the PDF contents, and the short initials are drawn before it.
constexpr unsigned kBoundInitials = kBound | kShortInitials;

// The row order is the order of the sides in the saved setting and in the setter's details.
constexpr portrait_side kSides[] = {
    {6, "", "", 0, prtrt_constr___all_express__square_view, "", ""},

    {1, "ины-1", "inns-1", kBound, prtrt_constr___inns__3_names_direct_list,
     "10 знаков кроны времени в прямом порядке, список из 5 полей: 3 речевых имени, количество знака, число знаков в кроне",
     "the 10 signs of the time krone in straight order, a list of 5 fields: 3 of speech names, sign quantity, number of "
     "signs in the krone"},
    {1, "ины-2", "inns-2", kBound, prtrt_constr___inns__3_names_indirect_list,
     "то же, знаки даны парами противоположных инов", "the same, signs given in pairs of opposite inns"},
    {1, "ины-имена", "inns-names", kBound | kListedLast, prtrt_constr___inns__name_tablets,
     "5 блоков по 2 списка: речевые имена каждого знака, его количество и число; имён в списке — по настройке 'чдн'",
     "5 blocks of 2 lists: speech names per sign, its quantity and number; names per list = option 'nsd'"},
    {1, "ины-табл-стад", "inns-stag-tab", kBoundInitials, prtrt_constr___inns__growth_table,
     "10 знаков с 2 полями: речевое имя и рост количества знака вдоль свёртки кроны к одному ину",
     "the 10 signs with 2 fields: speech name and the growth of the sign's quantity along the krone's reduction to one inn"},
    {1, "ины-матр-стад", "inns-stag-mtx", kBound, prtrt_constr___inns__growth_list,
     "10 знаков, по строке на знак: где знак отсутствует вдоль этой свёртки",
     "the 10 signs, one line each: where the sign is absent along that reduction"},

    {2, "пары-1", "tw-1", kBoundInitials, prtrt_constr___twine__all_twines_by_inn,
     "9 табличек, по одной на каждые 5 пар инов, сводящихся к одному ину",
     "9 tablets, one for each 5 inn pairs that reduce to the same inn"},
    {2, "пары-общ", "tw-note", kBoundInitials, prtrt_constr___twine__twines_summary,
     "частые и редкие потворы по всем табличкам пары-1, по росту количества",
     "frequent and rare symbols over all tablets of tw-1, by growing quantity"},
    {2, "пары-пп", "tw-charge", kBoundInitials, prtrt_constr___twine__tablets_of_overloads,
     "таблички перегруза инов, по одной на ин", "inn overcharge tablets, one per inn"},

    {3, "тр-1", "tr-1", kBound, side__trines_view_1, "по строке на трин: ключ, знаки, количество в кроне, речевое имя",
     "one line per trine: key, signs, count in the krone, speech name"},
    {3, "тр-1с", "tr-1s", kBound | kListedLast, side__trines_view_1s, kTrSortedRu, kTrSortedEn},
    {3, "тр-2", "tr-2", kBound, side__trines_view_2,
     "по блоку на трин: трин в малом квадрате, имена по инам, 3 ключа и 3 имени, количество",
     "one block per trine: trine in a small square, names per inn, 3 keys and 3 names, count"},
    {3, "тр-2с", "tr-2s", kBound | kListedLast, side__trines_view_2s, kTrSortedRu, kTrSortedEn},
    {3, "тр-3", "tr-3", kBound, side__trines_view_3,
     "трин в 6 порядках с их потворами, количество, 3 ключа с полями имён (настройка 'чдн')",
     "trine in its 6 orders with their symbols, count, 3 keys with name fields (option 'nsd')"},
    {3, "тр-3с", "tr-3s", kBound | kListedLast, side__trines_view_3s, kTrSortedRu, kTrSortedEn},
    {3, "тр-4", "tr-4", kBound, side__trines_view_4,
     "трины, собранные по равному количеству, с 3 ключами и полями имён (настройка 'чдн')",
     "trines grouped by equal count, with 3 keys and name fields (option 'nsd')"},
    {3, "тр-5", "tr-5", 0, nullptr, "", "", kTrines5},
    {3, "тр-6", "tr-6", 0, nullptr, "", "", kTrines6},

    {4, "времь-1", "tmrk-1", kBound, side__kronal_signs_view_1, "полная крона знаков времи, по речевому имени на знак",
     "the full krone of the time-mark's signs, one speech name per sign"},
    {4, "времь-назв", "tmrk-named", kBound, side__kronal_names_tree,
     "полная крона, каждый знак назван из файла 'торп-имена-кроны'; без речевых имён",
     "the full krone, each sign named from the kronal names file 'molk-kronal-names'; no speech names"},
    {4, "времь-прим", "tmrk-note", 0, nullptr, "заметка о чтении кроны времи", "a note on reading the time-mark krone",
     kTmrkNote},

    {5, "врмн-1", "tnm-1", kBound | kDrawnFirst, prtrt_constr___vremen__complete_symbolisation,
     "все действительные потворы времени имени и его кроны с речевыми именами",
     "all actual symbols of the time-name and of its krone with speech names"},
    {5, "врмн-им-вр", "tnm-vr-nm", kBound, side__vremen_words_blob_name,
     "все речевые имена, найденные на знаке времени имени, вперемешку",
     "all speech names found on the sign of the time-name, mixed"},
    {5, "врмн-им-кр", "tnm-kr-nm", kBound, side__vremen_words_blob_krone,
     "все речевые имена, найденные на знаке кроны времени имени, вперемешку",
     "all speech names found on the sign of the time-name's krone, mixed"},
    {5, "врмн-прим", "tnm-note", kBound | kDrawnFirst, prtrt_constr___vremen__note, "заметка о чтении",
     "a note on reading"},
    {5, "врмн-гориз", "tnm-hor", kBound, prtrt_constr___vremen__instantive_symbol_name_chains__horizontal, kChainsRu,
     kChainsEn},
    {5, "врмн-верт", "tnm-vert", kBound, prtrt_constr___vremen__instantive_symbol_name_chains__vertical, kChainsRu,
     kChainsEn},
};

// A row counts as keyed only when both keys are non-empty; the plane 6 row has neither.
constexpr bool has_keys(const portrait_side& s) { return !s.ru.empty() && !s.en.empty(); }

// Evaluated at compile time to size kSideKeys. With the rows shown, 26 rows have keys, so the
// array holds 27 pairs.
constexpr size_t count_keyed_sides() {
  size_t n = 0;
  for (const portrait_side& s : kSides) n += has_keys(s) ? 1 : 0;
  return n;
}

// Both keys of every side of planes 1..5, then the put-all family.
constexpr auto kSideKeys = [] {
  std::array<side_key_pair, count_keyed_sides() + 1> keys{};
  size_t n = 0;
  for (const portrait_side& s : kSides)
    if (has_keys(s)) keys[n++] = {s.plane, s.ru, s.en};
  keys[n] = kPutAllKeys;
  return keys;
}();

// Checks of the rows that would break the setter or the language step.
constexpr bool keys_in_planes_one_to_five() {
  // A row has keys exactly when its plane is 1..5, so a keyed plane 6 row or a keyless plane 3 row
  // both fail.
  for (const portrait_side& s : kSides)
    if (has_keys(s) != (s.plane >= 1 && s.plane <= 5)) return false;
  return true;
}
constexpr bool keys_unique() {
  for (size_t i = 0; i < kSideKeys.size(); ++i)
    for (size_t j = 0; j < kSideKeys.size(); ++j) {
      const side_key_pair& a = kSideKeys[i];
      const side_key_pair& b = kSideKeys[j];
      // A pair whose two keys are equal fails, as does any cross-row clash. Since both (i, j) and
      // (j, i) are visited, comparing ru with en in one order also covers en against ru. The
      // put-all pair takes part too.
      if (a.ru == a.en || (i != j && (a.ru == b.ru || a.ru == b.en || a.en == b.en))) return false;
    }
  return true;
}
// A broken row stops the build here, before the setter or the language step can misread it.
static_assert(keys_in_planes_one_to_five(), "every side of planes 1..5, and no other, has both keys");
static_assert(keys_unique(), "a key names one side in one language");

// Makes two passes over the table: first the rows whose flag state equals flagged_first, then the
// rest, each pass in row order. For plane 5 in drawing order, tnm-1 and tnm-note carry
// kDrawnFirst, so they lead and tnm-vr-nm follows.
std::vector<size_t> plane_rows_by(std::span<const portrait_side> table, int plane, unsigned flag, bool flagged_first,
                                  bool listed_only) {
  std::vector<size_t> rows;
  for (bool flagged : {flagged_first, !flagged_first})
    for (size_t r = 0; r < table.size(); ++r) {
      const portrait_side& s = table[r];
      if (s.plane != plane || ((s.flags & flag) != 0) != flagged) continue;
      // Only about_en is consulted. tr-5 and tr-6 have empty descriptions, so they drop out of any
      // listing but stay in the drawing order.
      if (listed_only && s.about_en.empty()) continue;
      rows.push_back(r);
    }
  return rows;
}

}  // namespace

// The span views the static array, so it stays valid for the whole program.
std::span<const portrait_side> portrait_side_table() { return kSides; }

// Language 0 selects Russian; any other value selects English.
std::string_view side_key(const portrait_side& s, int lang) { return lang == 0 ? s.ru : s.en; }

std::optional<size_t> find_side_key(std::string_view key, int lang) {
  // Without this test, an empty key would match the keyless plane 6 row at index 0.
  if (key.empty()) return std::nullopt;
  // The keys are unique by the static assert, so the first match is the only one. Put-all is not
  // in kSides, so it is never found.
  for (size_t r = 0; r < std::size(kSides); ++r)
    if (side_key(kSides[r], lang) == key) return r;
  return std::nullopt;
}

std::span<const side_key_pair> portrait_side_keys() { return kSideKeys; }

// Reads whichever table is passed in, not only kSides, and keeps every row of the plane.
std::vector<size_t> plane_drawing_order(std::span<const portrait_side> table, int plane) {
  return plane_rows_by(table, plane, kDrawnFirst, true, false);
}

// Always reads kSides and keeps only the described rows, with kListedLast rows moved to the end.
std::vector<size_t> plane_listing_order(int plane) { return plane_rows_by(kSides, plane, kListedLast, false, true); }
