// Printing an information text: framed on the console, or as a PDF book in the
// texts folder.
#pragma once
#include <string_view>

#include "base/buffers.h"
#include "base/text_args.h"

struct molk_config;

// Prints an information text framed on the console; with the target
// global_buf, writes it as a PDF book instead. The output buffer is emptied
// at the end either way.
void molk_info__fine_print_molk_text_to(out_buf* target, std::string_view code, composed title,
                                        std::string_view word, std::string_view day, std::string_view month,
                                        std::string_view year, composed text, const molk_config* cfg);

// The PDF branch: composes the framed text into global_buf at width 88, writes
// it as "<texts folder>/molk-text-KEY.pdf" (Russian "торп-сведь-KEY.pdf"),
// prints the written / not written notice and empties global_buf. Returns the
// maker's result (0 written). Names and notices follow the language of cfg.
int molk_info__print_molk_text_to_pdf(std::string_view key, std::string_view title, std::string_view dated_line,
                                      composed text, const molk_config* cfg);
