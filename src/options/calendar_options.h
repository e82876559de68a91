// Calendar options: the unit order and the type of a calendaric name, and the calendar.
#pragma once

struct molk_config;
struct calendar_record;

void opt__calendaric_name_order(molk_config* cfg);
void opt__calendaric_name_type(molk_config* cfg);
void opt__calendar(molk_config* cfg);

void display_opt__calendaric_name_order(molk_config* cfg);
void display_opt__calendaric_name_type(molk_config* cfg);
void display_opt__calendar(molk_config* cfg);

// The calendar record of number n (1 Julian, 2 Gregorian, 3 Milutinian, 4 Coptic), else null.
const calendar_record* calendar_by_number(int n);
