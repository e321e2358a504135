// The fields of a zub/sys/Time object and its mapping to the platform's
// broken-down time (day of week 1 = Monday ... 7 = Sunday in the object,
// 0 = Sunday on the platform), shared with the file natives.
#pragma once
#include <cstdint>

#include "platform/fs.h"
#include "vm/classes/class_model.h"

// Field slots of zub/sys/Time (word = slot + 1).
enum TimeField { TIME_YEAR, TIME_MONTH, TIME_DAY, TIME_HOUR, TIME_MINUTE, TIME_SECOND, TIME_MILLIS, TIME_DAY_OF_WEEK,
                 TIME_FIELD_COUNT };

// Writes all eight fields from a platform time.
void timeStoreFields(ObjHandle time, const PlatFsDateTime& t);
// Reads all eight fields into a platform time.
void timeLoadFields(ObjHandle time, PlatFsDateTime* t);
// The date `days` days after 1 January of startYear (a negative count stays
// in January of startYear with day = count + 1).
void timeDateOfDayCount(int32_t days, int32_t startYear, int32_t* year, int32_t* month, int32_t* day);
