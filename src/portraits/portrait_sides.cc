/*
 * Holds the side tokens of a portrait in two rows, a Cyrillic one and a Latin one.
 */
#include "portraits/portrait_sides.h"

// The same index picks a token from either row, and an empty token ends each row.
const char all_portrait_sides[2][kSideSlots][kSideTokenSize] = {
    {"ины-1", "ины-2", "ины-имена", "ины-табл-стад", "ины-матр-стад", "пары-1", "пары-общ", "пары-пп", "тр-1",
     "тр-1с", "тр-2", "тр-2с", "тр-3", "тр-3с", "тр-4", "тр-5", "тр-6", "времь-1", "времь-назв", "времь-прим",
     "врмн-1", "врмн-им-вр", "врмн-им-кр", "врмн-прим", "врмн-гориз", "врмн-верт", "дать-все", ""},
    {"inns-1", "inns-2", "inns-names", "inns-stag-tab", "inns-stag-mtx", "tw-1", "tw-note", "tw-charge", "tr-1",
     "tr-1s", "tr-2", "tr-2s", "tr-3", "tr-3s", "tr-4", "tr-5", "tr-6", "tmrk-1", "tmrk-named", "tmrk-note", "tnm-1",
     "tnm-vr-nm", "tnm-kr-nm", "tnm-note", "tnm-hor", "tnm-vert", "put-all", ""},
};
