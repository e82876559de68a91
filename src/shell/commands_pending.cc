// Stubs of commands whose modules have not landed yet: each returns at once
// with no output of its own. A module that brings the real entry point deletes
// its stub here.
#include "shell/commands.h"
