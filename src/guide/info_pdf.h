// The PDF book of an information text: its cover, its contents (the
// information sections) and its maker.
#pragma once
#include <string>
#include <string_view>

#include "base/buffers.h"

struct molk_config;

// Information text: cover, text, contents, back cover. Returns 0 when written
// and 1 when not.
int pdf__make_pdf_of_text(std::string_view title, std::string_view key, std::string_view dated_line,
                          std::string_view text, const molk_config* cfg, const std::string& path);

// The cover: the figure, the key and title, the date of the dated line, the author.
void construct_text_cover(out_buf& buf, std::string_view title, std::string_view key, std::string_view dated_line,
                          const molk_config* cfg);
// The contents: every information section with its entries.
void construct_text_contents(out_buf& buf, const molk_config* cfg);
