// The shell's small utilities in one include: keyword tests, strings and
// numbers, path builders, file and folder services, dates.
#pragma once
#include "shell/dates.h"
#include "shell/files.h"
#include "shell/keywords.h"
#include "shell/paths.h"
#include "shell/strnum.h"
