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

    /**
     * The time written by a date pattern of the locale's kind: d dd (day),
     * ddd dddd (day name), M MM MMM MMMM (month), y yy yyyy (year), h hh H HH
     * (hour), m mm, s ss, t tt (day half), '...' literal text. A null pattern
     * means the locale's short date followed by its time format. Called by
     * the locale's date formatting.
     */
    public static String toString(Time t, String pattern, Locale loc) {
        if (loc == null) loc = new Locale();
        if (pattern == null) pattern = loc.getString(Locale.SHORT_DATE_FORMAT) + " " + loc.getString(Locale.TIME_FORMAT);
        StringBuffer out = new StringBuffer();
        int i = 0, n = pattern.length();
        while (i < n) {
            char c = pattern.charAt(i);
            if (c == '\'') {
                int j = pattern.indexOf('\'', i + 1);
                if (j < 0) j = n;
                if (j == i + 1) out.append('\'');
                else out.append(pattern.substring(i + 1, j));
                i = j + 1;
                continue;
            }
            int run = 1;
            while (i + run < n && pattern.charAt(i + run) == c) run++;
            i += run;
            int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
            switch (c) {
            case 'd':
                if (run >= 4) out.append(loc.getString(Locale.DAY, t.dayOfWeek));
                else if (run == 3) out.append(loc.getString(Locale.SHORT_DAY, t.dayOfWeek));
                else number(out, t.day, run);
                break;
            case 'M':
                if (run >= 4) out.append(loc.getString(Locale.MONTH, t.month));
                else if (run == 3) out.append(loc.getString(Locale.SHORT_MONTH, t.month));
                else number(out, t.month, run);
                break;
            case 'y':
                if (run <= 2) number(out, t.year % 100, run);
                else number(out, t.year, 4);
                break;
            case 'h': number(out, hour12, run); break;
            case 'H': number(out, t.hour, run); break;
            case 'm': number(out, t.minute, run); break;
            case 's': number(out, t.second, run); break;
            case 't': {
                String half = loc.getString(Locale.AM_PM, t.hour < 12 ? 0 : 1);
                out.append(run == 1 && half.length() > 0 ? half.substring(0, 1) : half);
                break;
            }
            default:
                for (int k = 0; k < run; k++) out.append(c);
            }
        }
        return out.toString();
    }

    /**
     * Reads a time written by toString with the same pattern into the
     * fields it names; false when the text does not follow the pattern.
     */
    public static boolean fromString(String text, Time t, String pattern, Locale loc) {
        if (text == null || t == null) return false;
        if (loc == null) loc = new Locale();
        if (pattern == null) pattern = loc.getString(Locale.SHORT_DATE_FORMAT) + " " + loc.getString(Locale.TIME_FORMAT);
        int[] pos = new int[] {0};
        int i = 0, n = pattern.length();
        int hour = t.hour, half = -1;
        boolean twelve = false;
        while (i < n) {
            char c = pattern.charAt(i);
            if (c == '\'') {
                int j = pattern.indexOf('\'', i + 1);
                if (j < 0) j = n;
                String lit = j == i + 1 ? "'" : pattern.substring(i + 1, j);
                if (!text.startsWith(lit, pos[0])) return false;
                pos[0] += lit.length();
                i = j + 1;
                continue;
            }
            int run = 1;
            while (i + run < n && pattern.charAt(i + run) == c) run++;
            i += run;
            int v;
            switch (c) {
            case 'd':
                if (run >= 3) {
                    if (word(text, pos).length() == 0) return false;
                    break;
                }
                if ((v = digits(text, pos)) < 0) return false;
                t.day = v;
                break;
            case 'M':
                if (run >= 3) {
                    v = loc.fromString(Locale.SHORT_MONTH, word(text, pos), 0);
                    if (v < 1) return false;
                    t.month = v;
                    break;
                }
                if ((v = digits(text, pos)) < 0) return false;
                t.month = v;
                break;
            case 'y':
                int start = pos[0];
                if ((v = digits(text, pos)) < 0) return false;
                t.year = pos[0] - start <= 2 ? 2000 + v : v;
                break;
            case 'h':
                if ((v = digits(text, pos)) < 0) return false;
                hour = v;
                twelve = true;
                break;
            case 'H':
                if ((v = digits(text, pos)) < 0) return false;
                hour = v;
                break;
            case 'm':
                if ((v = digits(text, pos)) < 0) return false;
                t.minute = v;
                break;
            case 's':
                if ((v = digits(text, pos)) < 0) return false;
                t.second = v;
                break;
            case 't':
                half = loc.fromString(Locale.AM_PM, word(text, pos), 0);
                if (half < 0) return false;
                break;
            default:
                for (int k = 0; k < run; k++) {
                    if (pos[0] < text.length() && text.charAt(pos[0]) == c) pos[0]++;
                    else if (c != ' ') return false;
                }
            }
        }
        if (twelve) hour = hour % 12 + (half == 1 ? 12 : 0);
        t.hour = hour;
        return true;
    }

    private static void number(StringBuffer out, int v, int width) {
        String s = String.valueOf(v);
        for (int k = s.length(); k < width; k++) out.append('0');
        out.append(s);
    }

    private static int digits(String text, int[] pos) {
        int p = pos[0], v = 0, start = p;
        while (p < text.length() && p - start < 9 && text.charAt(p) >= '0' && text.charAt(p) <= '9') {
            v = v * 10 + (text.charAt(p) - '0');
            p++;
        }
        if (p == start) return -1;
        pos[0] = p;
        return v;
    }

    private static String word(String text, int[] pos) {
        int p = pos[0];
        while (p < text.length() && (Character.isLetter(text.charAt(p)) || text.charAt(p) == '.')) p++;
        String w = text.substring(pos[0], p);
        pos[0] = p;
        return w;
    }

    public String toString() {
        return year + "-" + two(month) + "-" + two(day) + " " + two(hour) + ":" + two(minute) + ":" + two(second);
    }

    private static String two(int v) {
        return v < 10 ? "0" + v : String.valueOf(v);
    }
}
