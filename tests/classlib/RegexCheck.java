// Runs the class library's regular expressions (java/util/regex, copied into this package by
// classlib_regex.sh) against the JDK's on a table of patterns and texts: whole matches,
// searches with groups, splits and replacements.
package zubcheck.regex;

import java.util.Arrays;

public class RegexCheck {
    static int failures = 0;
    static int checks = 0;

    static void check(String what, String want, String got) {
        checks++;
        if (!want.equals(got) && failures++ < 20) System.out.println("MISMATCH " + what + ": want " + want + ", got " + got);
    }

    static String jdkFind(String p, String t) {
        java.util.regex.Matcher m = java.util.regex.Pattern.compile(p).matcher(t);
        StringBuilder sb = new StringBuilder();
        while (m.find()) {
            sb.append('[').append(m.start()).append(',').append(m.end());
            for (int g = 1; g <= m.groupCount(); g++) sb.append(',').append(m.group(g));
            sb.append(']');
        }
        return sb.toString();
    }

    static String ownFind(String p, String t) {
        Matcher m = Pattern.compile(p).matcher(t);
        StringBuilder sb = new StringBuilder();
        while (m.find()) {
            sb.append('[').append(m.start()).append(',').append(m.end());
            for (int g = 1; g <= m.groupCount(); g++) sb.append(',').append(m.group(g));
            sb.append(']');
        }
        return sb.toString();
    }

    public static void main(String[] args) {
        String[] patterns = {"a", "a*", "a+b", "a?b", "[abc]+", "[^abc]", "[a-z0-9_]+", "\\d+", "\\w+", "\\s+", "\\S+",
            "(ab)+", "(a|b)c", "(\\w+)@(\\w+)\\.com", "^abc", "abc$", "^$", ".*", ".+?x", "a{2}", "a{2,}", "a{1,3}", "x*y*",
            "(?:ab|cd)+", "[.]", "\\.", "\\\\", "[\\d\\s]+", "(a)(b)?", ",", " +", "\\s*,\\s*", "[;=]", "(\\d{4})-(\\d\\d)-(\\d\\d)", "\\D+", "a|", "|"};
        String[] texts = {"", "a", "aaa", "ab", "aab", "abcabc", "xyz", "hello world", "a1_b2 c3", "  spaced  out ", "john@example.com",
            "ac bc cc", "2024-01-15 and 1999-12-31", "a,b,,c,,", "x.y.z", "back\\slash", "cdabcd", "aaaa", "axbxcx"};
        for (String p : patterns) {
            for (String t : texts) {
                String what = "/" + p + "/ on \"" + t + "\"";
                check("matches " + what, String.valueOf(t.matches(p)), String.valueOf(Pattern.matches(p, t)));
                check("find " + what, jdkFind(p, t), ownFind(p, t));
                check("split " + what, Arrays.toString(t.split(p)), Arrays.toString(Pattern.compile(p).split(t)));
                check("split -1 " + what, Arrays.toString(t.split(p, -1)), Arrays.toString(Pattern.compile(p).split(t, -1)));
                check("split 2 " + what, Arrays.toString(t.split(p, 2)), Arrays.toString(Pattern.compile(p).split(t, 2)));
                check("replaceAll " + what, t.replaceAll(p, "<$0>"), Pattern.compile(p).matcher(t).replaceAll("<$0>"));
                check("replaceFirst " + what, t.replaceFirst(p, "#"), Pattern.compile(p).matcher(t).replaceFirst("#"));
            }
        }
        System.out.println((checks - failures) + " passed, " + failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
