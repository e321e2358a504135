// Numbers, currency amounts and dates written and read back by zub's
// locales, for US English (0x409) and German (0x407), named by identifier so
// the machine's LANG does not matter.
import zub.sys.Locale;
import zub.sys.Time;

public class LocaleFormats {
    static String plain(String s) {
        return s == null ? "null" : s.replace('\u00A0', ' ');
    }

    static String money(Locale l, double v) {
        return plain(l.format(Locale.FORMAT_PARSE_CURRENCY, new zub.sys.Double(v), null));
    }

    static String num(Locale l, double v, String pattern) {
        return plain(l.format(Locale.FORMAT_PARSE_NUMBER, new zub.sys.Double(v), pattern));
    }

    static double read(Locale l, String text) {
        zub.sys.Double d = new zub.sys.Double(0);
        l.parse(text, Locale.FORMAT_PARSE_NUMBER, d, null);
        return d.value;
    }

    public static void main(String[] args) {
        Locale us = new Locale(0x409), de = new Locale(0x407);
        System.out.println(money(us, 1234.5) + " " + money(us, -1234.5) + " " + num(us, 1234567, ",."));
        // expect: $1,234.50 ($1,234.50) 1,234,567.00
        System.out.println(money(de, 1234.5) + " " + money(de, -1234.5) + " " + num(de, -2.5, null));
        // expect: 1.234,50 € -1.234,50 € -2,5
        System.out.println(read(us, "1,234.5e2") + " " + read(de, "-1.234,5") + " " + read(de, num(de, 9876543.21, ",.00")));
        // expect: 123450.0 -1234.5 9876543.21
        zub.sys.Long n = new zub.sys.Long(0);
        us.parse("-12.9", Locale.FORMAT_PARSE_NUMBER, n, null);
        System.out.println(n.value);
        // expect: -12
        System.out.println(us.getString(Locale.DAY_OF_WEEK, 1) + " " + de.getString(Locale.DAY_OF_WEEK, 1) + " "
                + us.getString(Locale.LANGUAGE_SHORT) + " " + de.getString(Locale.COUNTRY_SHORT) + " "
                + us.getString(Locale.TIME_SEPARATOR));
        // expect: Sunday Montag EN DEU ???
        System.out.println(us.fromString(Locale.SHORT_MONTH, "march") + " " + us.fromString(Locale.AM_PM, "PM") + " "
                + de.fromString(Locale.MONTH, "Dezember"));
        // expect: 3 1 12
        Time t = new Time(2024, 3, 5, 14, 7, 9);
        t.dayOfWeek = 2;
        System.out.println(us.format(t, "dddd, MMMM d, yyyy h:mm tt") + " | " + de.format(t, "dddd, d. MMMM yyyy HH:mm"));
        // expect: Tuesday, March 5, 2024 2:07 PM | Dienstag, 5. März 2024 14:07
        Time back = new Time(2000, 1, 1, 0, 0, 0);
        boolean ok = us.parse("Mar 5, 2024 2:07 PM", Locale.FORMAT_PARSE_DATE, back, "MMM d, yyyy h:mm tt");
        System.out.println(ok + " " + back);
        // expect: true 2024-03-05 14:07:00
        System.out.println(us.compare("ab*", "abcdef", Locale.HAS_WILD_CARDS) + " " + us.compare("abc", "abcde", Locale.HAS_WILD_CARDS)
                + " " + us.compare("Apple", "apple", Locale.IGNORE_CASE) + " " + de.toUpperCase("straße"));
        // expect: 0 -2 0 STRAßE
        Time day = new Time(0, 0, 0, 0, 0, 0);
        day.nativeSetTime(59, 2000);
        System.out.println(day.year + "-" + day.month + "-" + day.day);
        // expect: 2000-2-29
    }
}
