// Stubs of commands whose modules have not landed yet: each returns at once
// with no output of its own. A module that brings the real entry point deletes
// its stub here.
#include "shell/commands.h"

int decyph_one_date_command(molk_config*, int* exit_flag) {
  *exit_flag = 1;
  return 0;
}
void draw_portrait_sequence_command(molk_config*) {}
void decyph_lists_command(molk_config*) {}
