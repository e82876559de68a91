#include "portraits/side_table.h"

#include "portraits/planes/express.h"
#include "portraits/planes/inns.h"
#include "portraits/planes/krone.h"
#include "portraits/planes/timename.h"
#include "portraits/planes/trines.h"
#include "portraits/planes/twines.h"
#include "portraits/portrait_sides.h"
#include "base/colors.h"

uint16_t chap_flags[kChapSlots];
std::array<size_t, kChapSlots> chap_starts = [] {
  std::array<size_t, kChapSlots> starts{};
  starts.fill(kSideNotBound);
  return starts;
}();

namespace {

constexpr std::string_view kTrines5 = C_RED "\n\n\n  < trines :: view-5 :: is not implemented yet >  \n\n\n" C_RESET;
constexpr std::string_view kTrines6 = C_RED "\n\n\n  < trines :: view-6 :: is not implemented yet >  \n\n\n" C_RESET;
constexpr std::string_view kTmrkNote =
    C_RED "\n\n\n  < plane 4 :: time-mark note view :: temporarily unavailable >  \n\n\n" C_RESET;

const portrait_side kSides[] = {
    {6, kNoSlot, false, false, prtrt_constr___all_express__square_view, ""},

    {1, 0, true, false, prtrt_constr___inns__3_names_direct_list, ""},  // inns-1
    {1, 1, true, false, prtrt_constr___inns__3_names_indirect_list, ""},  // inns-2
    {1, 2, true, false, prtrt_constr___inns__name_tablets, ""},  // inns-names
    {1, 3, true, true, prtrt_constr___inns__growth_table, ""},  // inns-stag-tab
    {1, 4, true, false, prtrt_constr___inns__growth_list, ""},  // inns-stag-mtx

    {2, 5, true, true, prtrt_constr___twine__all_twines_by_inn, ""},  // tw-1
    {2, 6, true, true, prtrt_constr___twine__twines_summary, ""},  // tw-note
    {2, 7, true, true, prtrt_constr___twine__tablets_of_overloads, ""},  // tw-charge

    {3, 8, true, false, side__trines_view_1, ""},  // tr-1
    {3, 9, true, false, side__trines_view_1s, ""},  // tr-1s
    {3, 10, true, false, side__trines_view_2, ""},  // tr-2
    {3, 11, true, false, side__trines_view_2s, ""},  // tr-2s
    {3, 12, true, false, side__trines_view_3, ""},  // tr-3
    {3, 13, true, false, side__trines_view_3s, ""},  // tr-3s
    {3, 14, true, false, side__trines_view_4, ""},  // tr-4
    {3, 15, false, false, nullptr, kTrines5},  // tr-5
    {3, 16, false, false, nullptr, kTrines6},  // tr-6

    {4, 17, true, false, side__kronal_signs_view_1, ""},  // tmrk-1
    {4, 18, true, false, side__kronal_names_tree, ""},  // tmrk-named
    {4, 19, false, false, nullptr, kTmrkNote},  // tmrk-note

    {5, 20, true, false, prtrt_constr___vremen__complete_symbolisation, ""},  // tnm-1
    {5, 23, true, false, prtrt_constr___vremen__note, ""},  // tnm-note
    {5, 21, true, false, side__vremen_words_blob_name, ""},  // tnm-vr-nm
    {5, 22, true, false, side__vremen_words_blob_krone, ""},  // tnm-kr-nm
    {5, 24, true, false, prtrt_constr___vremen__instantive_symbol_name_chains__horizontal, ""},  // tnm-hor
    {5, 25, true, false, prtrt_constr___vremen__instantive_symbol_name_chains__vertical, ""},  // tnm-vert
};

}  // namespace

std::span<const portrait_side> portrait_side_table() { return kSides; }

std::string_view side_key(const portrait_side& s, int lang) {
  if (s.side < 0 || s.side >= kChapSlots) return {};
  return all_portrait_sides[lang == 0 ? 0 : 1][s.side];
}
