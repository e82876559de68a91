#include "portraits/portrait_draw.h"

#include <cstdio>
#include <new>
#include <string>

#include "portraits/cipher_fill.h"
#include "portraits/portrait_record.h"
#include "base/config.h"

namespace {

// Puts the user's planes back when a portrait ends, however it ends.
class planes_restorer {
 public:
  explicit planes_restorer(molk_config* cfg) : cfg_(cfg), saved_(cfg->portrait_planes) {}
  ~planes_restorer() { set_field(cfg_->portrait_planes, saved_); }
  planes_restorer(const planes_restorer&) = delete;
  planes_restorer& operator=(const planes_restorer&) = delete;

 private:
  molk_config* cfg_;
  std::string saved_;
};

bool planes_skip_drawing(const molk_config& cfg) {
  const std::string_view planes = cfg.portrait_planes;
  return planes.find_first_of("eE") != std::string_view::npos;
}

template <size_t N>
void set_part(char (&field)[N], const char* format, int64_t value) {
  std::snprintf(field, N, format, static_cast<long long>(value));
}

}  // namespace

time_portrait& portrait_room::start(const chronomark& cm, const molk_config* cfg) {
  if (!tp_) tp_ = new_time_portrait(cm, cfg);
  else restart_time_portrait(*tp_, cm, cfg);
  return *tp_;
}

portrait_result decyphrate_one_chronomark(molk_config* cfg, const chronomark& cm, portrait_command cmd) {
  portrait_room room;
  return decyphrate_one_chronomark(cfg, cm, cmd, room);
}

portrait_result decyphrate_one_chronomark(molk_config* cfg, const chronomark& cm, portrait_command cmd,
                                          portrait_room& room) {
  if (planes_skip_drawing(*cfg)) return portrait_result::skipped;
  chronomark mark = cm;
  chronomark_repoint(&mark, cfg->calendaric_name_type_flag);
  planes_restorer restore(cfg);
  if (cfg->view_flag == 5) set_field(cfg->portrait_planes, "69 12");
  if (cfg->view_flag == 4) set_field(cfg->portrait_planes, "69");
  try {
    time_portrait& tp = room.start(mark, cfg);
    fill_time_portrait(&tp, cfg, room.scratch());
    return decyph_one_date__output_portrait(tp, cfg, cmd);
  } catch (const std::bad_alloc&) {
    // No room for the record or its lists: nothing can be drawn.
    room.drop();
    return portrait_result::dropped;
  }
}

portrait_result draw_portrait_sequence__draw_one(uint16_t n, uint64_t&, const calendaric_name_ints& values,
                                                 molk_config* cfg, portrait_room& room) {
  chronomark cm{};
  const int64_t* v = values.part;
  if (n >= 1) set_part(cm.year_text, "%lld", v[CP_YEAR]);
  if (n >= 2) set_part(cm.month_text, "%02lld", v[CP_MONTH]);
  if (n >= 3) set_part(cm.day_text, "%02lld", v[CP_DAY]);
  if (n >= 4) set_part(cm.hour_text, "%02lld", v[CP_HOUR]);
  if (n >= 5) set_part(cm.prima_text, "%02lld", v[CP_PRIMA]);
  if (n >= 6) set_part(cm.secunda_text, "%02lld", v[CP_SECUNDA]);
  // The parts below the secunda as a typed name of this width and type holds them
  // (the millisecond unpadded, as the range writes its names); beyond the width a
  // part is empty, as in the portrait of the typed date.
  if (cfg->calendaric_name_type_flag == kNameTypeModerno) {
    if (n >= 7) set_part(cm.msec_text, "%lld", v[CP_MSEC]);
  } else {
    if (n >= 7) set_part(cm.tertia_text, "%02lld", v[CP_TERTIA]);
    if (n >= 8) set_part(cm.quarta_text, "%02lld", v[CP_QUARTA]);
  }
  cm.precision = n;  // the drawing points its copy's last part by the name type
  return decyphrate_one_chronomark(cfg, cm, portrait_command::cmd66, room);
}
