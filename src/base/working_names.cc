/*
 * Gives each working folder or file its name in Russian or English, taken from one table indexed
 * by working_name_id.
 */
#include "base/working_names.h"

namespace {
// Each row follows working_name_id's order; column 0 is Russian, column 1 English.
const char* const kWorkingNames[WN_COUNT][2] = {
    {"торп-логи", "molk-logs"},
    {"торп-картотеки", "molk-cartotheques"},
    {"торп-облики-времени", "molk-time-portraits"},
    {"торп-потоки-имён", "molk-name-streams"},
    {"торп-наиски-имён", "molk-name-founds"},
    {"торп-словари", "molk-dicts"},
    {"торп-настройки", "molk-setups"},
    {"торп-письмена", "molk-texts"},
    {"торп-устой", "molk-base-config"},
    {"торп-настрой", "molk-user-config"},
    {"торп-лог-запусков", "molk-log-sessions"},
    {"торп-свалка-времок", "molk-timelets-dump"},
    {"торп-свалка-имён", "molk-names-dump"},
    {"торп_читает", "molk_to_read"},
    {"торп-образец-картотеки", "molk-examplary-cartotheque"},
    {"торп-все-облики", "molk-all-portraits"},
    {"торп-поток-имён", "molk-names-stream"},
    {"торп-наиск-имён", "molk-names-found"},
    {"торп-имена-кроны", "molk-kronal-names"},
    {"торп-лог", "molk-log"},
};
}  // namespace

std::string_view working_name(working_name_id id, int lang) {
  // An id outside the enum gives an empty view rather than reading past the table.
  if (id < 0 || id >= WN_COUNT) return {};
  // Any lang but 1 falls back to Russian: lang 2 or -1 reads column 0.
  return kWorkingNames[id][lang == 1 ? 1 : 0];
}
