// Drawing one time portrait from a chronomark: the entry point of commands
// '55' and '77', and the one date of a range of command '66'.
#pragma once
#include <cstdint>
#include <memory>

#include "numerology/calendaric_name.h"
#include "portraits/portrait_output.h"
#include "portraits/portrait_record.h"
#include "portraits/speech_fill.h"

struct molk_config;

// The room portraits drawn one after another are filled in (the days of a
// range): one record, restarted for each portrait, and the speech fill's
// extractions, so that a range allocates nothing per day while each day shows
// exactly what drawing it alone shows.
class portrait_room {
 public:
  // The record made ready for cm: fresh the first time and after drop().
  time_portrait& start(const chronomark& cm, const molk_config* cfg);
  speech_scratch& scratch() { return scratch_; }
  // Forgets the record: a fill that failed may have left it half written.
  void drop() { tp_.reset(); }

 private:
  std::unique_ptr<time_portrait> tp_;
  speech_scratch scratch_;
};

// Builds, fills, prints and (on '+') writes the portrait of cm for command cmd.
// Views 4 and 5 draw with the planes "69" and "69 12"; the user's planes are
// back in force afterwards, whatever happened. Planes holding 'e' draw nothing.
portrait_result decyphrate_one_chronomark(molk_config* cfg, const chronomark& cm,
                                          portrait_command cmd = portrait_command::cmd55);
// The same, filled in room.
portrait_result decyphrate_one_chronomark(molk_config* cfg, const chronomark& cm, portrait_command cmd,
                                          portrait_room& room);

// One date of a range (command '66'): the first n parts of values (year, month,
// day, hour, prima, secunda, then tertia and quarta or the millisecond by the
// name type) as a chronomark with no name, the parts beyond n empty, drawn
// through decyphrate_one_chronomark in the range's room. The counter is not changed here.
portrait_result draw_portrait_sequence__draw_one(uint16_t n, uint64_t& counter, const calendaric_name_ints& values,
                                                 molk_config* cfg, portrait_room& room);
