// Renaming of the working folders and files on disk to the names of the
// interface language: the step of the option-name translation that brings the
// disk in line with the names in the configuration record.
#pragma once
#include "base/config.h"

// Renames every working folder and file that still carries the other
// language's name to the name of the interface language; never replaces an
// existing file or folder (a refusal prints its notice and the next runs).
// Start-up installs it as the translation's names-on-disk step.
void opt__rename_working_files_to_locale(molk_config* cfg);
// Marks the program folder as in use by this instance (a shared lock on a file in
// the setups folder, held until exit): while another instance holds it, renaming
// by language is refused with a notice.
void opt__hold_program_folder(molk_config* cfg);
