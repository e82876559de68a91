// Bilingual notices of the numerology engine, printed in the notice layout.
#pragma once
#include <string_view>

// An ordinary notice: the format of the interface language with one argument.
void num_notify(std::string_view ru, std::string_view en, std::string_view arg);
// A notice that carries its own line breaks.
void num_notify_no_nl(std::string_view ru, std::string_view en, std::string_view arg);
