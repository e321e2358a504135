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
        // The rest of the syntax: escapes, boundaries, flags, look-around, back-references, named and atomic
        // groups, possessive quantifiers, quoting, class intersections and Unicode classes.
        String[] full = {"\\bcat\\b", "\\Bat", "\\x41+", "\\u0042", "\\0101", "\\a|\\e", "\\t\\cI", "\\p{Lu}+", "\\p{Upper}",
            "\\P{Lower}+", "\\p{L}+", "\\p{Alpha}\\p{Digit}", "\\p{Punct}", "[a-z&&[^d-f]]+", "[\\w&&[^\\d]]+", "[a-z&&[aeiou]&&[^e]]+",
            "(\\w)\\1", "(a+)b\\1", "(?i)cat", "(?i:C)at", "(?-i)Cat", "cAt(?i)", "(?m)^\\w+$", "(?s)a.b", "a.b", "(?x) a b # c",
            "(?=\\w*\\d)\\w+", "\\w+(?!\\d)", "(?<=\\$)\\d+", "(?<!a)b", "(?<y>\\d{4})-(?<m>\\d\\d)", "(?<w>a)\\k<w>",
            "(?>a+)b", "a++b", "a*+a", "a?+", "\\Qa.b\\E", "\\Q(x)", "a.c\\Q*", "x\\Z", "x\\z", "x$", "^", "$", "\\A\\w",
            "\\R", "\\h+", "\\v", "\\x{263A}", "[\\x41-\\x43]+", "[^\\s\\d]+", "\\G\\w", "(?i)[a-c]+", "(?i)\\u00e9",
            "(?iu)\\u00e9", "(a)|(b)", "(a)?b\\1", "(?:(a)|b)\\1", ".*?(?=c)", "[\\Q]\\E]", "[]a]", "[a-]+", "[-a]"};
        String[] fullTexts = {"", "cat concat cat.", "ABC abc AbC", "aabaab xx", "line1\nline2\r\nl3\n", "a\nb a\rb aXb",
            "$12 and 34 $5", "2024-01-15", "ba ab cb", "x\n", "x", "\u00c9t\u00e9", "\u263A\t\u000b", "]a-", "aab"};
        for (String p : full) {
            String jdkError = null;
            String ownError = null;
            try {
                java.util.regex.Pattern.compile(p);
            } catch (RuntimeException e) {
                jdkError = e.getClass().getSimpleName();
            }
            try {
                Pattern.compile(p);
            } catch (RuntimeException e) {
                ownError = e.getClass().getSimpleName();
            }
            check("compile /" + p + "/", String.valueOf(jdkError), String.valueOf(ownError));
            if (jdkError != null || ownError != null) continue;
            for (String t : fullTexts) {
                String what = "/" + p + "/ on \"" + t + "\"";
                check("matches " + what, String.valueOf(t.matches(p)), String.valueOf(Pattern.matches(p, t)));
                check("find " + what, jdkFind(p, t), ownFind(p, t));
                check("split " + what, Arrays.toString(t.split(p)), Arrays.toString(Pattern.compile(p).split(t)));
                check("replaceAll " + what, t.replaceAll(p, "<$0>"), Pattern.compile(p).matcher(t).replaceAll("<$0>"));
                java.util.regex.Matcher jm = java.util.regex.Pattern.compile(p).matcher(t);
                Matcher om = Pattern.compile(p).matcher(t);
                check("lookingAt " + what, String.valueOf(jm.lookingAt()), String.valueOf(om.lookingAt()));
                check("hitEnd " + what, String.valueOf(jm.hitEnd()), String.valueOf(om.hitEnd()));
            }
        }
        // Flags given to compile.
        int[] flags = {java.util.regex.Pattern.CASE_INSENSITIVE, java.util.regex.Pattern.MULTILINE, java.util.regex.Pattern.DOTALL,
            java.util.regex.Pattern.COMMENTS, java.util.regex.Pattern.LITERAL, java.util.regex.Pattern.UNIX_LINES,
            java.util.regex.Pattern.CASE_INSENSITIVE | java.util.regex.Pattern.UNICODE_CASE};
        String[] flagPatterns = {"a.b", "^\\w+$", "AB c", "\u00e9", "[a-z]+ # word", "(b)|.$"};
        for (int f : flags) {
            for (String p : flagPatterns) {
                for (String t : fullTexts) {
                    String what = "/" + p + "/" + f + " on \"" + t + "\"";
                    java.util.regex.Matcher jm = java.util.regex.Pattern.compile(p, f).matcher(t);
                    Matcher om = Pattern.compile(p, f).matcher(t);
                    StringBuilder a = new StringBuilder(), b = new StringBuilder();
                    while (jm.find()) a.append('[').append(jm.start()).append(',').append(jm.end()).append(']');
                    while (om.find()) b.append('[').append(om.start()).append(',').append(om.end()).append(']');
                    check("find " + what, a.toString(), b.toString());
                }
            }
        }
        // Named groups, replacement references and quoting.
        java.util.regex.Matcher jn = java.util.regex.Pattern.compile("(?<y>\\d{4})-(?<m>\\d\\d)").matcher("on 2024-01 and 1999-12");
        Matcher on = Pattern.compile("(?<y>\\d{4})-(?<m>\\d\\d)").matcher("on 2024-01 and 1999-12");
        check("named replace", jn.replaceAll("${m}/${y}|$2$1|\\$"), on.replaceAll("${m}/${y}|$2$1|\\$"));
        jn.reset();
        on.reset();
        jn.find();
        on.find();
        check("named group", jn.group("y") + jn.start("m") + jn.end("m"), on.group("y") + on.start("m") + on.end("m"));
        String[] quoted = {"a.b", "x\\Ey", "\\E", "(*)", ""};
        for (String q : quoted) {
            check("quote " + q, java.util.regex.Pattern.quote(q), Pattern.quote(q));
            check("quote matches " + q, String.valueOf(q.matches(java.util.regex.Pattern.quote(q))),
                  String.valueOf(Pattern.matches(Pattern.quote(q), q)));
        }
        String[] bad = {"(", "a)", "[a", "a{2", "*a", "\\", "\\y", "\\xZ1", "\\u12", "(?<1a>x)", "\\k<none>", "\\p{Nope}", "[z-a]",
            "(?<n>a)(?<n>b)", "\\2(a)", "(?q)", "a{3,2}", "x{"};
        for (String p : bad) {
            String jdkError = "none", ownError = "none";
            try {
                java.util.regex.Pattern.compile(p);
            } catch (RuntimeException e) {
                jdkError = e.getClass().getSimpleName();
            }
            try {
                Pattern.compile(p);
            } catch (RuntimeException e) {
                ownError = e.getClass().getSimpleName();
            }
            check("refused /" + p + "/", jdkError, ownError);
        }
        System.out.println((checks - failures) + " passed, " + failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
