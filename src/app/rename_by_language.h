// Renaming by language: what follows a change of the interface language, so that
// the folders and files on disk and the portrait side keys carry the names of the
// interface language. The language and its folders change together, across
// instances: an instance that may not rename keeps to the folders as they are named.
#pragma once
#include "base/config.h"

// Renames every working folder and file that still carries the other
// language's name to the name of the interface language; never replaces an
// existing file or folder (a refusal prints its notice and the next runs). While
// another instance works in the folder (or this one runs without the folder's lock)
// nothing is renamed, with a notice, and where the working folders all carry the
// other language's names the interface language becomes theirs, with a notice.
void opt__rename_working_files_to_locale(molk_config* cfg);
// Where the interface language changes (its setter, its shortcut at every prompt,
// a reloaded configuration), after the option names are translated: the setups
// names in the language, the renaming above, the language saved in the user
// configuration in the same step (an edit of that one key; see
// save_interface_language), then the portrait side keys in the language. It is the
// language_follower app hands to the prompts.
void follow_interface_language(molk_config* cfg);
// The same at start-up, without the save: the language was read from the settings.
void follow_interface_language_at_start(molk_config* cfg);
// Takes the program folder's lock shared, first thing at start (before any setting is
// read), waiting a while at most for an instance that renames or clears leftovers;
// held until exit. Renaming by language takes it exclusively, so no folder changes
// its name between this instance's reading of the settings and its exit.
void opt__take_program_folder(molk_config* cfg);
// Once the working folders exist: cuts back what appends stopped midway left in them;
// alone in the folder, also removes the temporary files an ended instance left there.
// A start that could not take the lock says so: it runs on without it and renames
// nothing.
void opt__hold_program_folder(molk_config* cfg);
