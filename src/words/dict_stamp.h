// The dictionary stamp: the alphabet stamp that makes a text file a dictionary,
// and its recognition from byte 199 on (program name, version and title take no part).
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "numerology/alphabet.h"

struct molk_config;

inline constexpr size_t kStampBufSize = 3072;  // the longest stamp of the 54 is 3,001 bytes
inline constexpr size_t kStampKeyOffset = 199;
// Bytes of a dictionary's head where its stamp stands (the program writes it first):
// a look for the stamp starts there, and a check that needs only the stamp reads no more.
inline constexpr size_t kStampHeadBytes = 64 * 1024;

// The stamp text of an alphabet in language 0 (Russian) or 1 (English).
std::string dictionarist__dict_header(int language, const alphabet_record* a, int alphabet_number);
// The part of the stamp by which it is recognised.
std::string_view stamp_key(std::string_view stamp);
// 1 when the stamp of this alphabet (either language) occurs in the text; else a notice
// naming the alphabet in the language of cfg, and 0.
int dictionarist__find_one_header_in_dict(std::string_view text, std::string_view path, const alphabet_record* a,
                                          int alphabet_number, const molk_config* cfg);
// The notice of a dictionary that holds no stamp of any alphabet.
void notify_no_stamp_in_dict(const molk_config* cfg, std::string_view path);
// Number of the first alphabet whose stamp occurs in the text; else a notice and 0.
int dictionarist__find_any_header_in_dict(std::string_view text, std::string_view path, molk_config* cfg);
// True when the stamp of alphabet n (either language) occurs in the text; silent.
bool text_has_stamp_of(std::string_view text, int n);
// The first alphabet (1..54) whose stamp occurs in the text, silently; 0 when none.
int stamp_alphabet_of_text(std::string_view text);
// Every stamp key holds its alphabet's name line ": --- name" right after a line
// end; a dictionary holds such a line hardly anywhere but in its stamp. So one
// pass finds every ": --- " and tries the keys that would hold it there.
inline constexpr std::string_view kStampAnchor = ": --- ";
// The same answer given every place of kStampAnchor in the text, in order, found by
// a pass the caller makes over the text anyway.
int stamp_alphabet_at_anchors(std::string_view text, std::span<const size_t> anchors);
