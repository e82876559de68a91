// The portrait PDF maker has not landed yet: no portrait PDF is written. The
// PDF module that brings pdf__make_pdf_of_portrait deletes this file.
#include "portraits/portrait_output.h"

int pdf__make_pdf_of_portrait(const time_portrait&, const molk_config*, std::string_view, const std::string&) { return 0; }
