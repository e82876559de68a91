// Expected texts of the time-name plane as a portrait file holds them, shared by
// its unit and end-to-end tests: the frame of a side, the picture, the sample
// date's symbolisation, the chains' head and the clouds' borders.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "base/test_only.h"
#include "portraits/text_test_util.h"

// Signs of a UTF-8 text without escapes.
inline int signs(const std::string& s) {
  return static_cast<int>(
      std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The header of a side: the title centred under a rule of its signs, then the upper border.
inline std::string hdr(bool narrow, const std::string& title) {
  const int s = signs(title);
  const int b = std::max(0, ((narrow ? 51 : 89) - s) / 2 - 1);
  return blanks(b) + rep("—", s) + "\n" + blanks(b) + title +
         (narrow ? "\n. " + rep("-", 43) + " .\n" : "\n . " + rep("-", 82) + " .\n");
}
// The lower border of a side.
inline std::string ftr(bool narrow) { return narrow ? "' " + rep("-", 43) + " '\n" : " ' " + rep("-", 82) + " '\n"; }

// The picture under the symbolisation's header, narrow and wide.
inline const std::string kPictureNarrow = R"(     .        
   \ | /                           ,       _ .
 '-.,~,.-'       ,-,-.          .  -+-     ,`- 
-== ~@~ ==-  .  /(. +.\  .  `_*,`   '   ,     ,
 .-'`~`'-.      \ o. */     '  `'     x    , * 
   / | \         `-`-'               `      ' 
     '                           

      -_:|/.   .+|:_-     -_;|:.    .\|:_+
        `'`     `'`   .      `'`      `'`   
        `        `           `          `   

)";
inline const std::string kPictureWide = R"(             .            
           \ | /                                         ,          _ .    
         '-.,~,.-'              ,-,-.               .    -+-        ,`-    
        -== ~@~ ==-      .     /(. +.\    .     `_*,`      '   ,         ,   
         .-'`~`'-.             \ o. */          '  `'         x       , * '  
           / | \                `-`-'                        `         '     
             '                               

                   -_:|/.   .+|:_-             -_;|:.    .\|:_+
                     `'`     `'`        .         `'`      `'`   
                     `        `                   `          `   


)";

// The tritrix rows of the sample date 05.03.1990 (time name 05031990) before the
// apex: digits as the body writes them (zi on), sum, sign.
struct sample_row {
  const char* digits;
  int sum;
  char sign;
};
inline const sample_row kSampleRows[] = {
    {"ᴪ 5 ᴪ 3 1 9 9 ᴪ ", 27, '9'}, {"5 5 3 4 1 9 9 ", 36, '9'}, {"1 8 7 5 1 9 ", 31, '4'}, {"9 6 3 6 1 ", 25, '7'},
    {"6 9 9 7 ", 31, '4'},         {"6 9 7 ", 22, '4'},         {"6 7 ", 13, '4'}};

// The words the sample's symbolisation shows: the first of each row, the
// subjective and objective krone words, the names of the time name and its krone.
struct sample_words {
  std::vector<std::string> rows = std::vector<std::string>(7);
  std::string subj, obj, name, krone;
};

// "tnm-1" of the sample date on 12.12.2026, wide, in English, zi on: row sums
// 27 36 31 25 31 22 13, row signs 9947444, apex 4, krone sum 189.
inline std::string sample_wide_english(const sample_words& w) {
  std::string s = "\n\n" + hdr(false, "  -- krone signs of time-name --  ") + kPictureWide;
  // Cap: three parts shown (a = 8), eight digits (h = 5), precision 3.
  s += "    (05).(03).(1990)   --- : calendarial time-mark of birth moment\n";
  s += "    ---- ---- ------ \n";
  s += blanks(8) + "\\  |  /\n" + blanks(8) + " \\ | /\n";
  s += blanks(4) + "  \"ᴪ5ᴪ3199ᴪ\"       --- : time-name of newborn\n";
  s += blanks(4) + "---" + rep("-", 8) + "---\n";
  s += blanks(7) + "   /\\" + blanks(5) + "     .-- : start of stantial symbolisation of time-name\n";
  s += blanks(7) + "  /  \\" + blanks(5) + "   / \n";
  s += blanks(7) + " /    \\" + blanks(5) + " / " + blanks(18) + blanks(3) + ".--- : first instantiation of time-name\n";
  // Body.
  s += "    " + rep("- ", 8) + blanks(21) + "---\n";
  for (int r = 0; r < 7; ++r) {
    const sample_row& b = kSampleRows[r];
    s += "    " + blanks(r) + b.digits + "  -->  (" + std::to_string(b.sum) + ")    —>    '" + b.sign + "'  : '" + w.rows[r] +
         "' \n";
    s += r < 6 ? "\n" : "    " + blanks(9) + blanks(22) + "---\n";
  }
  s += "    " + blanks(7) + "4   -->   (4)    —x      '--- : symbol of time-name stance\n";
  // Page: X = 9, G = 10, K = 189 (U: 189, 98, 8), T from 9947444 (apex row 6).
  s += blanks(9) + "'-.-'                   '--.\n" + blanks(9) + "  `--.                    \"\n";
  s += blanks(9) + "   (189)                  '---- '9'9'4'7'4'4'4'\n";
  const std::string bar = blanks(9) + "     |                   " + blanks(14) + "|\n";
  s += bar + blanks(9) + "   \"189\"                 " + blanks(10) + "\"9947444\"\n" + bar;
  s += blanks(9) + "   " + "1 8 9 " + blanks(24) + "9 9 4 7 4 4 4 \n";
  s += blanks(9) + blanks(1) + "   " + "9 8 " + blanks(2) + blanks(24) + "9 4 2 2 8 8 \n";
  s += blanks(9) + blanks(3) + "{ 8 }" + blanks(3) + blanks(24) + "4 6 4 1 7 \n";
  s += blanks(9) + "    ---" + blanks(3) + "  " + blanks(24) + "1 1 5 8 \n";
  s += blanks(9) + "     :" + blanks(4) + "   " + blanks(24) + "2 6 4 \n";
  s += blanks(9) + "     :" + blanks(5) + "   " + blanks(24) + "8 1 \n";
  s += blanks(9) + "     :" + blanks(6) + "   " + blanks(22) + "{ 9 }\n";
  // The subjective krone word is followed by a + 21 - its signs blanks.
  s += blanks(13) + " :`-'" + w.subj + "' " + blanks(std::max(0, 27 - signs(w.subj))) + "---\n";
  s += blanks(13) + "'` " + blanks(31) + " : \n";
  s += "instantial symbol of time-name stances" + blanks(9) + " : \n";
  s += blanks(47) + " :`-'" + w.obj + "' \n";
  s += blanks(13) + "   " + blanks(31) + "'` \n";
  s += blanks(33) + "stantial symbol of time-name instances \n";
  // Names.
  s += "\n\n";
  s += blanks(44) + "` name of time-name\n" + blanks(44) + "` —————————\n" + blanks(44) + "` (i.9|s.4)-'" + w.name + "'\n\n";
  s += blanks(9) + "` name of krone of time-name\n" + blanks(9) + "` —————————\n" + blanks(9) + "` (i.8|s.9)-'" + w.krone + "'\n";
  return s + "\n" + ftr(false) + "\n";
}

// The chains' titles and their head: header, subtitle and the row signs.
inline const std::string kHorizontalTitle = "| names for time «instantives» | - horizontal ";
inline const std::string kVerticalTitle = "| names for time «instantives» | - vertical ";
inline std::string chains_head(bool narrow, const std::string& title, const std::string& signs) {
  return "\n\n" + hdr(narrow, title) + "\n" + "     sequence of instantive symbols of time\n   \n   | " + signs + " |\n";
}

// The clouds' titles, and a cloud's parts before and after its words.
inline const std::string kNameCloudTitle = "  cloud of names for time-name  ";
inline const std::string kKroneCloudTitle = "  cloud of names for krone  ";
inline std::string cloud_head(bool narrow, const std::string& title) {
  return "\n\n" + hdr(narrow, title) + "         personal time-portrait names beyond instantial-stantial deplacement: \n" +
         (narrow ? "  ' " + rep("- ", 20) + "'\n\n" : blanks(7) + "' " + rep("- ", 35) + "'\n\n");
}
inline std::string cloud_tail(bool narrow) {
  return "\n\n" + (narrow ? "  . " + rep("- ", 20) + ".\n\n" : blanks(7) + ". " + rep("- ", 35) + ".\n") + ftr(narrow) + "\n";
}
// A cloud without words: the wide one keeps the indent of its first line.
inline std::string empty_cloud(bool narrow, const std::string& title) {
  return cloud_head(narrow, title) + (narrow ? "" : blanks(10)) + cloud_tail(narrow);
}
