// The base layer's small utilities in one include: keyword tests, strings and
// numbers, path builders, file and folder services, dates.
#pragma once
#include "base/dates.h"
#include "base/files.h"
#include "base/keywords.h"
#include "base/paths.h"
#include "base/strnum.h"
