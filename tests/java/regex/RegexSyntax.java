import java.util.*;
import java.util.regex.*;

// The regular-expression syntax beyond the basics, each case a pattern, a text and what find() sees.
public class RegexSyntax {
    static String finds(Pattern p, String t) {
        Matcher m = p.matcher(t);
        StringBuilder sb = new StringBuilder();
        while (m.find()) {
            sb.append('[').append(m.group());
            for (int g = 1; g <= m.groupCount(); g++) sb.append('|').append(m.group(g));
            sb.append(']');
        }
        return sb.toString();
    }

    public static void main(String[] args) {
        String[][] cases = {
            {"\\bcat\\b", "cat concat cat."},
            {"\\Bcat", "cat concat"},
            {"\\x41\\u0042\\0103", "xABCy"},
            {"\\a\\e\\cI", "\u0007\u001b\t"},
            {"\\p{Lu}\\p{Ll}+", "Hello World ÉTÉ Été"},
            {"\\p{Upper}+|\\p{Digit}+", "ABc 123"},
            {"\\p{L}+", "naïve café"},
            {"\\P{Alpha}+", "ab12cd!?"},
            {"[a-z&&[^d-f]]+", "abcdefgh"},
            {"[\\w&&[^\\d_]]+", "ab_12cd"},
            {"(\\w)\\1", "hello aab bookkeeper"},
            {"(?<first>\\w)\\w*\\k<first>", "abca xyz otto"},
            {"(?i)hello", "Hello HELLO hElLo"},
            {"(?i:h)ello", "Hello HELLO"},
            {"(?m)^\\w+$", "one\ntwo\r\nthree"},
            {"^\\w+$", "one\ntwo"},
            {"\\w+$", "end\n"},
            {"(?s)a.b", "a\nb"},
            {"a.b", "a\nb a\u2028b axb"},
            {"(?x) \\d+ # digits\n [a-z]", "12a 3 b"},
            {"\\w+(?=!)", "hey! you? yes!"},
            {"\\b\\w+\\b(?!\\.)", "one. two three."},
            {"(?<=\\$)\\d+", "$12 and 34 $5"},
            {"(?<!\\$)\\b\\d+", "$12 and 34 $5"},
            {"(?>a+)b|a+", "aaab aaa"},
            {"a++a", "aaaa"},
            {"a*+b", "aab b"},
            {"\".*?\"", "\"a\" and \"b\""},
            {"\\d{2,3}?", "12345"},
            {"\\Q(a.b)*\\E+", "(a.b)*)"},
            {"x\\Z", "x\n"},
            {"x\\z", "x\n"},
            {"\\R", "a\r\nb\nc"},
            {"[\\x41-\\x43]+", "ABCD"},
            {"(a)|(b)", "ab"},
            {"\\G\\d", "12a3"},
            {"[]a]+", "]a]b"},
        };
        for (String[] c : cases) {
            String f = finds(Pattern.compile(c[0]), c[1]).replace("\n", "\\n").replace("\r", "\\r");
            System.out.println(c[0].replace("\n", "\\n") + " => " + (f.isEmpty() ? "none" : f));
        }
        int[] flags = {Pattern.CASE_INSENSITIVE, Pattern.MULTILINE, Pattern.DOTALL, Pattern.COMMENTS, Pattern.LITERAL,
                       Pattern.CASE_INSENSITIVE | Pattern.UNICODE_CASE};
        String[] flagPatterns = {"é.B", "^b$", "a b"};
        for (int f : flags) {
            StringBuilder sb = new StringBuilder(Integer.toString(f));
            for (String p : flagPatterns) sb.append(" /").append(finds(Pattern.compile(p, f), "a\nb ÉxB éxb a b é.B").replace("\n", "\\n"));
            System.out.println(sb + " " + Pattern.compile("x", f).flags());
        }

        Matcher m = Pattern.compile("(?<year>\\d{4})-(?<month>\\d\\d)").matcher("from 2024-01 to 1999-12");
        System.out.println(m.replaceAll("${month}/${year}") + " " + m.replaceAll("$2.$1\\$"));
        m.reset();
        StringBuilder named = new StringBuilder();
        while (m.find()) named.append(m.group("year") + "@" + m.start("month") + "-" + m.end("month") + " ");
        System.out.println(named.toString().trim());
        StringBuffer sb = new StringBuffer();
        m.reset();
        while (m.find()) m.appendReplacement(sb, "[${year}]");
        System.out.println(m.appendTail(sb));
        Matcher r = Pattern.compile("\\d+").matcher("ab12cd345ef");
        r.region(3, 8);
        System.out.println(r.lookingAt() + " " + r.find() + " " + r.group() + " " + r.regionStart() + " " + r.regionEnd());
        Matcher look = Pattern.compile("ab").matcher("abc");
        System.out.println(look.lookingAt() + " " + look.matches() + " " + look.hitEnd() + " "
                           + Pattern.compile("abc").matcher("ab").find() + " "
                           + Pattern.compile("ab|abc").matcher("ab").lookingAt());
        Matcher he = Pattern.compile("abc").matcher("xab");
        System.out.println(he.find() + " " + he.hitEnd());
        System.out.println(Pattern.quote("a.b") + " " + Pattern.quote("x\\Ey") + " " + "a.b".matches(Pattern.quote("a.b"))
                           + " " + "axb".matches(Pattern.quote("a.b")) + " " + Matcher.quoteReplacement("$1\\"));
        String[] bad = {"(", "ab[", "a\\y", "*", "\\p{Nope}", "(?<n>a)(?<n>b)", "[z-a]", "\\k<none>", "a{3,2}"};
        for (String p : bad) {
            try {
                Pattern.compile(p);
                System.out.println(p + " accepted");
            } catch (PatternSyntaxException e) {
                System.out.println(e.getDescription() + " @" + e.getIndex());
            }
        }
        try {
            Pattern.compile("(a)").matcher("a").replaceAll("$2");
        } catch (IndexOutOfBoundsException e) {
            System.out.println(e.getMessage());
        }
        try {
            Pattern.compile("(a)").matcher("a").replaceAll("${x}");
        } catch (IllegalArgumentException e) {
            System.out.println(e.getMessage());
        }
        try {
            Pattern.compile("(a)").matcher("a").group("x");
        } catch (IllegalStateException e) {
            System.out.println(e.getMessage());
        }
        System.out.println(Arrays.toString("a1b22c".split("(?<=\\d)(?=\\D)")) + " " + "Hello World".replaceAll("(?i)[aeiou]", "*")
                           + " " + Pattern.compile("\\s*,\\s*").splitAsStream("a , b,c").count()
                           + " " + Pattern.compile("\\d").asPredicate().test("ab3"));
    }
}
// expect: \bcat\b => [cat][cat]
// expect: \Bcat => [cat]
// expect: \x41\u0042\0103 => [ABC]
// expect: \a\e\cI => [	]
// expect: \p{Lu}\p{Ll}+ => [Hello][World][Été]
// expect: \p{Upper}+|\p{Digit}+ => [AB][123]
// expect: \p{L}+ => [naïve][café]
// expect: \P{Alpha}+ => [12][!?]
// expect: [a-z&&[^d-f]]+ => [abc][gh]
// expect: [\w&&[^\d_]]+ => [ab][cd]
// expect: (\w)\1 => [ll|l][aa|a][oo|o][kk|k][ee|e]
// expect: (?<first>\w)\w*\k<first> => [abca|a][otto|o]
// expect: (?i)hello => [Hello][HELLO][hElLo]
// expect: (?i:h)ello => [Hello]
// expect: (?m)^\w+$ => [one][two][three]
// expect: ^\w+$ => none
// expect: \w+$ => [end]
// expect: (?s)a.b => [a\nb]
// expect: a.b => [axb]
// expect: (?x) \d+ # digits\n [a-z] => [12a]
// expect: \w+(?=!) => [hey][yes]
// expect: \b\w+\b(?!\.) => [two]
// expect: (?<=\$)\d+ => [12][5]
// expect: (?<!\$)\b\d+ => [34]
// expect: (?>a+)b|a+ => [aaab][aaa]
// expect: a++a => none
// expect: a*+b => [aab][b]
// expect: ".*?" => ["a"]["b"]
// expect: \d{2,3}? => [12][34]
// expect: \Q(a.b)*\E+ => [(a.b)*]
// expect: x\Z => [x]
// expect: x\z => none
// expect: \R => [\r\n][\n]
// expect: [\x41-\x43]+ => [ABC]
// expect: (a)|(b) => [a|a|null][b|null|b]
// expect: \G\d => [1][2]
// expect: []a]+ => []a]]
// expect: 2 /[éxb][é.B] / /[a b] 2
// expect: 8 /[é.B] / /[a b] 8
// expect: 32 /[é.B] / /[a b] 32
// expect: 4 /[é.B] / / 4
// expect: 16 /[é.B] / /[a b] 16
// expect: 66 /[ÉxB][éxb][é.B] / /[a b] 66
// expect: from 01/2024 to 12/1999 from 01.2024$ to 12.1999$
// expect: 2024@10-12 1999@21-23
// expect: from [2024] to [1999]
// expect: true true 34 3 8
// expect: true false false false true
// expect: false true
// expect: \Qa.b\E \Qx\E\\E\Qy\E true false \$1\\
// expect: Unclosed group @1
// expect: Unclosed character class @2
// expect: Illegal/unsupported escape sequence @2
// expect: Dangling meta character '*' @0
// expect: Unknown character property name {Nope} @7
// expect: Named capturing group <n> is already defined @11
// expect: Illegal character range @3
// expect: named capturing group <none> does not exist @7
// expect: Illegal repetition range @5
// expect: No group 2
// expect: No group with name {x}
// expect: No match found
// expect: [a1, b22, c] H*ll* W*rld 3 true
