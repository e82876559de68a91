// Notices of the configuration files and logs, in the layouts of the start-up and
// ordinary notices.
#pragma once
#include <string_view>

#include "shell/output.h"

// Start-up and configuration-loading notice (Russian text when English is empty).
void cfg_initlz(std::string_view ru, std::string_view en, const pr_arg& arg = pr_arg());
// Ordinary notice of a file, framed by blank lines.
void cfg_initlz(std::string_view ru, std::string_view en, const pr_arg& a1, const pr_arg& a2);
void cfg_notify(std::string_view ru, std::string_view en, const pr_arg& arg = pr_arg());
void cfg_notify2(std::string_view ru, std::string_view en, const pr_arg& a1, const pr_arg& a2);
