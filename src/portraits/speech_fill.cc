#include "portraits/speech_fill.h"

#include "portraits/portrait_record.h"
#include "shell/config.h"

// Not built yet: the portrait keeps no words until the speech fill lands here.
int fill_speech_portrait(time_portrait*, molk_config*) { return 1; }
