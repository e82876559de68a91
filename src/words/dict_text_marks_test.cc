#include "words/dict_text_marks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/platform.h"
#include "base/shared_files.h"
#include "base/test_folder.h"
#include "words/dict_stamp.h"

namespace {

using namespace std::string_literals;

// What the pass must find, by the simple rule: the CRs before LFs dropped, then the
// first zero byte and every place of the anchor, each looked for on its own.
struct plain_marks {
  std::string text;
  size_t zero_at;
  std::vector<size_t> anchors;
};

plain_marks plain_marks_of(std::string text) {
  platform_drop_cr_before_lf(text);
  plain_marks m{text, text.find('\0'), {}};
  for (size_t p = text.find(kStampAnchor); p != std::string::npos; p = text.find(kStampAnchor, p + 1))
    m.anchors.push_back(p);
  return m;
}

void expect_marks(const dict_text_marks& got, const byte_buffer& text, const std::string& raw,
                  const std::string& what) {
  const plain_marks want = plain_marks_of(raw);
  EXPECT_TRUE(got.made) << what;
  ASSERT_EQ(text.view(), want.text) << what;
  EXPECT_EQ(got.zero_at, want.zero_at) << what;
  if (want.anchors.size() <= kMostStampAnchors) {
    EXPECT_TRUE(got.all_anchors) << what;
    EXPECT_EQ(got.anchors, want.anchors) << what;
  } else {
    EXPECT_FALSE(got.all_anchors) << what;
    EXPECT_TRUE(got.anchors.empty()) << what;
  }
}

// Feeds text to a marker as a read brings it: growing prefixes cut at the given
// places, the memory holding all of it from the start (the read's room); then the
// text is cut to `length` (what a stopped append left) and finished.
dict_text_marks marks_as_read(byte_buffer& text, const std::vector<size_t>& cuts, size_t length) {
  dict_text_marker marker;
  for (size_t cut : cuts) marker.see(text.view().substr(0, cut));
  text.set_size(length);
  return marker.finish(text);
}

// A zero byte, a CR before an LF and the anchor at the very start and end of the
// text and on every side of a block bound (64 bytes), each alone and together.
TEST(DictTextMarks, EachMarkAtTheEdgesOfTheTextAndOfTheBlocks) {
  const std::string marks[] = {"\0"s, "\r\n", ": --- ", "\r", "\r\r\n", ": --", "\0: --- \r\n"s, ": -\r\n-- "};
  for (const std::string& mark : marks)
    for (size_t size : {size_t{0}, size_t{1}, size_t{63}, size_t{64}, size_t{65}, size_t{200}})
      for (size_t at = 0; at <= size; ++at) {
        std::string raw(size, 'a');
        raw.insert(at, mark);
        const std::string what =
            "mark " + std::to_string(&mark - marks) + " at " + std::to_string(at) + " of " + std::to_string(size);
        byte_buffer whole(raw);
        expect_marks(mark_dict_text(whole), whole, raw, what + ", whole");
        std::vector<size_t> cuts;
        for (size_t c = 1; c <= raw.size(); c += 7) cuts.push_back(c);
        byte_buffer pieces(raw);
        expect_marks(marks_as_read(pieces, cuts, raw.size()), pieces, raw, what + ", in pieces");
      }
}

// Random texts dense in marks and near-misses, read in pieces cut anywhere (inside
// an anchor, between a CR and its LF) and cut short at the end as a stopped append
// leaves them: the marks are those of the simple rule on the text that is left.
TEST(DictTextMarks, InPiecesAndCutShortTheMarksAreThoseOfThePlainRule) {
  std::mt19937 rng(6161);
  auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  const std::string bits[] = {"a", "ж", "\n", "\r", "\r\n", "\0"s, ": --- ", ":", " --- ", "-", " ", "(i.1|s.1)--'w'"};
  for (int round = 0; round < 400; ++round) {
    std::string raw;
    const size_t parts = pick(round % 10 == 0 ? 2000 : 120);
    // Now and then more anchors than are kept.
    const size_t anchors_from = pick(5) == 0 ? 0 : 8;
    for (size_t i = 0; i < parts; ++i) raw += bits[pick(anchors_from == 0 ? 7 : std::size(bits))];
    for (size_t i = 0; i < parts; ++i) raw += std::string(pick(3), 'x') + bits[pick(std::size(bits))];
    std::vector<size_t> cuts;
    for (size_t c = pick(100); c <= raw.size(); c += 1 + pick(300)) cuts.push_back(c);
    const size_t length = pick(3) == 0 ? pick(raw.size() + 1) : raw.size();
    byte_buffer text(raw);
    expect_marks(marks_as_read(text, cuts, length), text, raw.substr(0, length), "round " + std::to_string(round));
  }
}

// The pass as the portrait dictionaries make it, through the read of a file larger
// than a piece, with marks where its pieces meet.
TEST(DictTextMarks, AFileReadInPiecesIsMarkedAsAWhole) {
  const std::string dir = make_test_folder("molk-marks");
  std::string raw(1'000'000, 'w');
  for (size_t at = 0; at < raw.size(); at += 4096) raw[at] = '\n';
  for (size_t piece = 1; piece <= 3; ++piece) {
    const size_t bound = piece * (size_t{256} << 10);
    raw.replace(bound - 3, 6, kStampAnchor);
    raw.replace(bound + 4096 * piece - 1, 2, "\r\n");
  }
  raw[999'000] = '\0';
  const std::string path = dir + "/d";
  ASSERT_FALSE(platform_write_new_file(path, raw));
  byte_buffer text;
  dict_text_marker marker;
  size_t calls = 0;
  ASSERT_TRUE(platform_read_file_bytes(path, text, SIZE_MAX, nullptr, [&](std::string_view read) {
    ++calls;
    marker.see(read);
  }));
  EXPECT_GT(calls, 3u);
  expect_marks(marker.finish(text), text, raw, "file");
  remove_test_folder(dir);
}

}  // namespace
