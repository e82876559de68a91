// Stubs of the cartotheque editing until its module lands: each returns at once
// with no output of its own and changes nothing. The module that brings the
// real operations deletes this file.
#include "portraits/cartotheque/ctq_edit.h"

void add_new_list_to_file_subcmd(std::string_view, molk_config*) {}
void add_date_to_list_subcmd(std::string& input, ctq_lists&, ctq_position_map&, molk_config*) { input.assign(1, '-'); }
void delete_from_list_subcmd(std::string_view, ctq_lists&, ctq_position_map&, molk_config*) {}
