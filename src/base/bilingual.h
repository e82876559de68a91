// A pair of texts, Russian first, English second.
#pragma once

// A Russian and an English text; a null pointer reads as an empty text.
struct bi_text {
  const char* ru = "";
  const char* en = "";
};
