/* A broken-down local time. */
package zub.sys;

public class Time {
    public int year;
    public int month;
    public int day;
    public int hour;
    public int minute;
    public int second;
    public int millis;
    /** 1 = Monday ... 7 = Sunday. */
    public int dayOfWeek;

    /** Fills every field from the platform's current local time. */
    private native void _nativeCreate();

    /** Sets the date from a day count since 1 January of the start year. */
    public native void nativeSetTime(int dayCount, int startYear);

    public Time() {
        _nativeCreate();
    }

    public Time(int year, int month, int day, int hour, int minute, int second) {
        this.year = year;
        this.month = month;
        this.day = day;
        this.hour = hour;
        this.minute = minute;
        this.second = second;
    }

    public String toString() {
        return year + "-" + two(month) + "-" + two(day) + " " + two(hour) + ":" + two(minute) + ":" + two(second);
    }

    private static String two(int v) {
        return v < 10 ? "0" + v : String.valueOf(v);
    }
}
