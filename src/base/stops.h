// A stop asked from outside (Ctrl+C, a closed terminal, SIGTERM, a closed output
// pipe): the platform notes it, and the program takes it only at a stop point,
// between whole steps, by throwing stop_asked, which the entry catches to leave
// through its exit path as on "0" (settings saved, the finish logged, then the
// farewell). Console output never takes a stop, so none falls between a file
// written and the notice that says so, and no destructor writes after one.
//
// The stop points, each a call of stop_point() (tests/stop_points_test.cc holds the
// list and fails on a call that is not in it):
//  - reading input at every prompt (src/base/prompts.cc);
//  - the walks of '21', '22' and '23': before each row (the rows gathered since the
//    last block written are dropped);
//  - '44': between the passes of the stream filters and before each word they judge;
//    before each word worked and before each block of records is written (the words
//    of a block not yet written are dropped: a block is written and then its notices
//    shown, or neither); between the steps of a growth of its word tables (the table
//    stays as it was); between the blocks of whole lines of its output;
//  - '45': before each dictionary read, before each word found (nothing of the query
//    is written yet), between the blocks of whole lines of what it found;
//  - the portraits: before each portrait dictionary read ('55', '66', '77'), before
//    each portrait of a range ('66') and of a list or query ('77');
//  - the dictionaries writer: before the records of each key pair of a merge are
//    written (those before are written, and then shown).
// A stop point looks at a noted flag, and now and then at whether the console is
// still there (at once before a block of records or a portrait is written): silent
// work takes a stop within a fraction of a second, and nothing is written that a
// console found gone could not report.
#pragma once

// What taking a stop throws: the signal that asked for it.
struct stop_asked {
  int signal;
};

// How a stop point looks at the console: now and then (a few times a second), or at
// once, before a step whose file writes the console is to report.
enum class console_look { now_and_then, now };
// A point between whole steps: throws stop_asked when a stop is noted (or the console
// is found gone) and stops are still taken, never while another exception unwinds
// or console output is held (a file lock is held then).
void stop_point(console_look look = console_look::now_and_then);
// True once a stop was noted, taken or not: the console readers then report the
// end of input, so that nothing waits where the stop could not be taken.
bool stop_noted();
// From here on no stop is taken: the exit path runs to its end.
void stop_taking_ends();
