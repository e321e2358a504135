// The zub/sys/Time natives: the current local time and a day count turned
// into a calendar date.
#include "platform/locale.h"
#include "vm/natives/lang/lang_natives.h"
#include "vm/natives/lang/time_fields.h"

namespace {

// Gregorian rule: 2000 is a leap year, 1900 is not.
bool isLeapYear(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}  // namespace

void timeStoreFields(ObjHandle time, const PlatFsDateTime& t) {
  // Values follow the TimeField order, and a platform Sunday (0) is stored as 7.
  const int values[TIME_FIELD_COUNT] = {t.year, t.month, t.day, t.hour, t.minute, t.second, t.millis,
                                        t.dayOfWeek == 0 ? 7 : t.dayOfWeek};
  for (int i = 0; i < TIME_FIELD_COUNT; i++) langField(time, i) = uint32_t(values[i]);
}

void timeLoadFields(ObjHandle time, PlatFsDateTime* t) {
  int v[TIME_FIELD_COUNT];
  for (int i = 0; i < TIME_FIELD_COUNT; i++) v[i] = int32_t(langField(time, i));
  t->year = v[0];
  t->month = v[1];
  t->day = v[2];
  t->hour = v[3];
  t->minute = v[4];
  t->second = v[5];
  t->millis = v[6];
  t->dayOfWeek = v[7] == 7 ? 0 : v[7];
}

void timeDateOfDayCount(int32_t days, int32_t startYear, int32_t* year, int32_t* month, int32_t* day) {
  static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int64_t y = startYear, d = days;
  while (d >= (isLeapYear(y) ? 366 : 365)) {
    d -= isLeapYear(y) ? 366 : 365;
    y++;
  }
  // From here d is the 1-based day of the year.
  d += 1;
  int m = 0;
  // December takes whatever remains. Example: 59 days from 1970 gives d = 60, and January's 31
  // leaves 29, which is above February's 28, so the date is 1 March 1970. From 2000 the same count
  // gives 29 February.
  while (m < 11) {
    int len = lengths[m] + (m == 1 && isLeapYear(y) ? 1 : 0);
    if (d <= len) break;
    d -= len;
    m++;
  }
  *year = int32_t(y);
  *month = m + 1;
  *day = int32_t(d);
}

ZUB_NATIVE("zub/sys/Time", "_nativeCreate", "()V", timeNativeCreate)
Var* timeNativeCreate(Var* result, Var* args) {
  PlatFsDateTime now;
  // If the platform gives no local time, the fields keep their old values.
  if (platLocalTimeNow(&now)) timeStoreFields(args[0], now);
  result[0] = 0;
  return result;
}

ZUB_NATIVE("zub/sys/Time", "nativeSetTime", "(II)V", timeNativeSetTime)
Var* timeNativeSetTime(Var* result, Var* args) {
  int32_t year, month, day;
  // Only year, month and day are written; the time of day and the day of week stay as they were.
  timeDateOfDayCount(int32_t(args[1]), int32_t(args[2]), &year, &month, &day);
  langField(args[0], TIME_YEAR) = uint32_t(year);
  langField(args[0], TIME_MONTH) = uint32_t(month);
  langField(args[0], TIME_DAY) = uint32_t(day);
  result[0] = 0;
  return result;
}
