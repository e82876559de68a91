// Renaming by language: what follows a change of the interface language, so that
// the folders and files on disk and the portrait side keys carry the names of the
// interface language.
#pragma once
#include "base/config.h"

// Renames every working folder and file that still carries the other
// language's name to the name of the interface language; never replaces an
// existing file or folder (a refusal prints its notice and the next runs).
void opt__rename_working_files_to_locale(molk_config* cfg);
// Where the interface language changes (its setter, its shortcut at every prompt,
// start-up, a reloaded configuration), after the option names are translated: the
// setups names in the language, the renaming above, then the portrait side keys in
// the language. It is the language_follower app hands to the prompts.
void follow_interface_language(molk_config* cfg);
// Marks the program folder as in use by this instance (a shared lock on a file in
// the setups folder, held until exit): while another instance holds it, renaming
// by language is refused with a notice. Every start first cuts back what appends
// stopped midway left in the working folders; one that finds the folder free also
// removes the temporary files an ended instance left there.
void opt__hold_program_folder(molk_config* cfg);
