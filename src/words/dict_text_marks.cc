/*
 * Marks a dictionary text in one pass, as its bytes arrive. see() looks at each full block from
 * seen_ on, short of the bytes an anchor may still need, and finish() looks at the rest, drops CRs
 * before LFs and hands back the marks. look() gets a bitmask of candidate bytes per block and
 * records the first zero byte, the anchor places up to kMostStampAnchors, and the first CR.
 * keep_before() lets go of marks past a cut end so that the text from there can be looked at
 * again.
 */
#include "words/dict_text_marks.h"

#include <algorithm>
#include <bit>

#include "base/platform.h"
#include "base/text_find.h"
#include "words/dict_stamp.h"

void dict_text_marker::look(std::string_view t, size_t from, size_t to, bool crs) {
  const char* const p = t.data();
  auto at = [&](size_t i) {
    if (p[i] == '\0') {
      if (marks_.zero_at == std::string_view::npos) marks_.zero_at = i;
    } else if (p[i] == kStampAnchor[0]) {
      // A match shorter than the anchor at the end of t fails here, so a cut anchor is never
      // recorded.
      if (t.compare(i, kStampAnchor.size(), kStampAnchor) != 0) return;
      // Past the limit only the first untaken place is noted; finish() then clears every anchor.
      if (marks_.anchors.size() < kMostStampAnchors)
        marks_.anchors.push_back(i);
      else if (first_untaken_ == std::string_view::npos)
        first_untaken_ = i;
    } else if (p[i] == '\r' && crs && first_cr_ == std::string_view::npos) {
      first_cr_ = i;
    }
  };
  size_t i = from;
  for (; i + kScanBlock <= to; i += kScanBlock) {
    // Once a CR is found, the search for it stops.
    const bool cr = crs && first_cr_ == std::string_view::npos;
    uint64_t places =
        cr ? places_in_block<kStampAnchor[0], '\0', '\r'>(p + i) : places_in_block<kStampAnchor[0], '\0'>(p + i);
    for (; places != 0; places &= places - 1) at(i + static_cast<size_t>(std::countr_zero(places)));
  }
  for (; i < to; ++i) at(i);
}

void dict_text_marker::see(std::string_view text) {
  // An anchor at a place looked at fits in the bytes read.
  const size_t room = kStampAnchor.size() - 1;
  // With seen_ 0 and a 100-byte text, room is 5, so to is the largest multiple of kScanBlock not
  // above 95.
  if (text.size() < seen_ + kScanBlock + room) return;
  const size_t to = seen_ + (text.size() - room - seen_) / kScanBlock * kScanBlock;
  look(text, seen_, to, true);
  seen_ = to;
}

void dict_text_marker::keep_before(size_t end) {
  if (marks_.zero_at >= end) marks_.zero_at = std::string_view::npos;
  // An anchor is dropped if any of its bytes reach end.
  auto gone = [&](size_t a) { return a + kStampAnchor.size() > end; };
  std::erase_if(marks_.anchors, gone);
  if (first_untaken_ != std::string_view::npos && gone(first_untaken_)) first_untaken_ = std::string_view::npos;
  if (first_cr_ >= end) first_cr_ = std::string_view::npos;
  seen_ = std::min(seen_, end);
}

dict_text_marks dict_text_marker::finish(byte_buffer& text) {
  // The reader may have cut the text below what see() already looked at.
  keep_before(text.size());
  look(text.view(), seen_, text.size(), true);
  // No CR in nearly every dictionary; where there is one before an LF, what comes
  // after the first CR is looked at again once the CRs are dropped (an anchor holds
  // no CR, so none before it changes).
  if (first_cr_ != std::string_view::npos) {
    const size_t cr = first_cr_;
    const size_t left = cr + platform_drop_cr_before_lf(text.data() + cr, text.size() - cr);
    if (left != text.size()) {
      text.set_size(left);
      // Marks from cr on hold old positions, so they are dropped and that part is looked at again.
      keep_before(cr);
      look(text.view(), cr, left, false);
    }
  }
  marks_.made = true;
  marks_.all_anchors = first_untaken_ == std::string_view::npos;
  // With too many anchors, callers see all_anchors false and an empty list.
  if (!marks_.all_anchors) marks_.anchors.clear();
  return std::move(marks_);
}

dict_text_marks mark_dict_text(byte_buffer& text) { return dict_text_marker().finish(text); }
