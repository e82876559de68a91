// The temporary program folder of base/config_test_util.h with every default of
// the configuration set, for tests of the layers that need them.
#pragma once
#include "base/config_test_util.h"
#include "options/config_defaults.h"

struct config_sandbox : config_folder_sandbox {
  config_sandbox() : config_folder_sandbox(init_molk_config_to_default) {}
};
