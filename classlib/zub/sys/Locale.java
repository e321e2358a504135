/* One locale of the platform, named by its numeric locale identifier: its
 * texts, comparison and case rules, and number, currency and date formats. */
package zub.sys;

public class Locale {
    /** The platform locale identifier (read by the natives). */
    public int myLocalID;

    public static final int LOCALE_NEUTRAL = 0;
    public static final int LOCALE_USER_DEFAULT = 1024;
    public static final int LOCALE_SYSTEM_DEFAULT = 2048;

    /** Item selectors of getString and fromString. */
    public static final int MONTH = 1, SHORT_MONTH = 2, DAY_OF_WEEK = 3, SHORT_DAY_OF_WEEK = 4, CURRENCY = 5,
            AM_PM = 6, DAY = 7, SHORT_DAY = 8, FIRST_DAY_OF_WEEK = 9, LANGUAGE = 10, LANGUAGE_ENGLISH = 11,
            LANGUAGE_NATIVE = 12, LANGUAGE_SHORT = 13, TIME_SEPARATOR = 14, DATE_SEPARATOR = 15, TIME_FORMAT = 16,
            SHORT_DATE_FORMAT = 17, LONG_DATE_FORMAT = 18, MONTH_YEAR_FORMAT = 19, COUNTRY = 20,
            COUNTRY_ENGLISH = 21, COUNTRY_NATIVE = 22, COUNTRY_SHORT = 23;

    /** Format kinds of format and parse, and the option that turns rounding off. */
    public static final int FORMAT_PARSE_NUMBER = 16, FORMAT_PARSE_CURRENCY = 32, FORMAT_PARSE_DATE = 48;
    public static final int NO_ROUNDING = 256;

    /** Comparison options (IGNORE_CASE and HAS_WILD_CARDS act natively). */
    public static final int IGNORE_CASE = 1, IGNORE_NONSPACE = 2, IGNORE_SYMBOLS = 4, HAS_WILD_CARDS = 8;

    /** The text of an item the locale cannot give. */
    public static final String unknownString = "???";

    /** The user's default locale. */
    public Locale() {
        myLocalID = LOCALE_USER_DEFAULT;
    }

    public Locale(int localeID) {
        myLocalID = localeID;
    }

    public int getLocaleID() {
        return myLocalID;
    }

    /** An item's text, "???" when the locale has none. */
    public String getString(int selector) {
        return nativeGetString(selector, 0, 0);
    }

    /** An indexed item's text (month 1-13, day 1-7, AM_PM 0-1). */
    public String getString(int selector, int index) {
        return nativeGetString(selector, index, 0);
    }

    /** The index of a name (month, day, AM_PM), -1 when none matches. */
    public int fromString(int selector, String text) {
        return fromString(selector, text, 0);
    }

    public String format(double value, String pattern, boolean currency) {
        return format(currency ? FORMAT_PARSE_CURRENCY : FORMAT_PARSE_NUMBER, new zub.sys.Double(value), pattern);
    }

    public String format(Time t, String pattern) {
        return format(FORMAT_PARSE_DATE, t, pattern);
    }

    public int compare(String a, String b, int options) {
        char[] x = a.toCharArray(), y = b.toCharArray();
        return compare(x, 0, x.length, y, 0, y.length, options);
    }

    public String toUpperCase(String s) {
        char[] c = s.toCharArray();
        changeCase(c, 0, c.length, true);
        return new String(c);
    }

    public String toLowerCase(String s) {
        char[] c = s.toCharArray();
        changeCase(c, 0, c.length, false);
        return new String(c);
    }

    public native char changeCase(char c, boolean toUpper);

    public native void changeCase(char[] chars, int start, int length, boolean toUpper);

    public native int compare(char c1, char c2, int options);

    public native int compare(char[] chars1, int start1, int length1, char[] chars2, int start2, int length2,
            int options);

    public native String format(int options, Object value, Object pattern);

    public native int fromString(int selector, String text, int options);

    public static native int[] getAllIDs(int which);

    public static native String getDefaultLanguage();

    public native String nativeGetString(int selector, int index, int options);

    public native boolean parse(String text, int options, Object destination, Object pattern);
}
