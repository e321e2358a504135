// String operations: comparison, searching, slicing, case, trimming, splitting, joining and hashing.
public class Strings {
    public static void main(String[] args) {
        String s = "Hello, World";
        System.out.println(s.length() + " " + s.charAt(4) + " " + s.indexOf('o') + " " + s.lastIndexOf('o') + " " + s.indexOf("World")
                + " " + s.indexOf('o', 5) + " " + s.indexOf("xyz") + " " + s.lastIndexOf("l", 5));
        System.out.println(s.substring(7) + "|" + s.substring(0, 5) + "|" + s.substring(5, 5) + "|");
        System.out.println(s.toUpperCase() + " " + s.toLowerCase() + " " + "ÄÖü straße".toUpperCase());
        System.out.println(s.startsWith("Hell") + " " + s.endsWith("rld") + " " + s.contains("lo, W") + " " + s.startsWith("World", 7));
        System.out.println(s.replace('l', 'L') + " " + s.replace("World", "There") + " " + "aaa".replace("a", "bb") + " " + "abc".replace("", "-"));
        System.out.println("[" + "  padded \t\n".trim() + "]" + "[" + "".trim() + "]" + " " + "   ".isEmpty() + " " + "".isEmpty());
        System.out.println("apple".compareTo("banana") + " " + "b".compareTo("a") + " " + "abc".compareTo("abcd") + " " + "x".compareTo("x")
                + " " + "ABC".compareToIgnoreCase("abd") + " " + "Hello".equalsIgnoreCase("hELLO"));
        System.out.println("".hashCode() + " " + "a".hashCode() + " " + s.hashCode() + " " + "The quick brown fox".hashCode());
        String joined = String.join("-", "a", "b", "c");
        System.out.println(joined + " " + String.join(", ", java.util.Arrays.asList("x", "y")));
        for (String part : "a,b,,c,,".split(",")) System.out.print("[" + part + "]");
        System.out.println();
        for (String part : "a,b,,c,,".split(",", -1)) System.out.print("[" + part + "]");
        System.out.println();
        for (String part : "one  two   three".split(" +")) System.out.print("<" + part + ">");
        System.out.println();
        for (String part : "k1=v1;k2=v2".split("[;=]")) System.out.print("<" + part + ">");
        System.out.println();
        for (String part : "a.b.c".split("\\.", 2)) System.out.print("<" + part + ">");
        System.out.println();
        System.out.println("x1y22z333".replaceAll("[0-9]+", "#") + " " + "a-b-c".replaceFirst("-", "+") + " " + "2024-01-15".matches("\\d{4}-\\d\\d-\\d\\d")
                + " " + "John Smith".replaceAll("(\\w+) (\\w+)", "$2, $1"));
        char[] cs = s.toCharArray();
        cs[0] = 'J';
        System.out.println(new String(cs) + " " + s + " " + new String(cs, 7, 5) + " " + String.valueOf(cs, 0, 4));
        System.out.println(String.valueOf(12) + String.valueOf(true) + String.valueOf('c') + String.valueOf(1.5) + String.valueOf((Object) null));
        String a = "hel", b = "lo";
        String c = a + b;
        System.out.println((c == "hello") + " " + c.equals("hello") + " " + (c.intern() == c.intern()));
        System.out.println("abc".concat("def") + " " + "ab".repeat(3) + " " + "Mississippi".indexOf("ss", 3) + " " + "x".compareTo("xy"));
        System.out.println("tab\there" + " " + "quote\"" + " " + 'q' + 1 + " " + (char) ('a' + 2) + " " + "\u00e9\u4e2d".length());
        byte[] utf8 = "h\u00e9\u4e2d".getBytes();
        System.out.println(utf8.length + " " + new String(utf8).equals("h\u00e9\u4e2d") + " " + (utf8[1] & 0xFF));
        StringBuilder codes = new StringBuilder();
        for (char ch : "Az09_ ".toCharArray()) {
            codes.append(Character.isLetter(ch) ? 'L' : Character.isDigit(ch) ? 'D' : Character.isWhitespace(ch) ? 'W' : '?');
        }
        System.out.println(codes + " " + Character.toUpperCase('x') + Character.toLowerCase('Q') + " " + Character.getNumericValue('7')
                + " " + Character.digit('f', 16) + " " + Character.forDigit(11, 16) + " " + Character.isUpperCase('a'));
        String multi = "line1\nline2\r\nline3";
        System.out.println(multi.split("\r?\n").length + " " + "  x ".strip() + "|" + "  ".isBlank());
        System.out.println(String.format("%5s|%-5s|%05d|%x|%X|%o|%c|%b|%%|%n", "ab", "cd", 42, 255, 255, 8, 'z', null).trim());
        System.out.println(String.format("%3$s %1$s %2$s", "a", "b", "c") + " " + String.format("%+d % d %,d", 5, 5, 1234567));
    }
}

// expect: 12 o 4 8 7 8 -1 3
// expect: World|Hello||
// expect: HELLO, WORLD hello, world ÄÖÜ STRASSE
// expect: true true true true
// expect: HeLLo, WorLd Hello, There bbbbbb -a-b-c-
// expect: [padded][] false true
// expect: -1 1 -1 0 -1 true
// expect: 0 97 -505841268 -1739336029
// expect: a-b-c x, y
// expect: [a][b][][c]
// expect: [a][b][][c][][]
// expect: <one><two><three>
// expect: <k1><v1><k2><v2>
// expect: <a><b.c>
// expect: x#y#z# a+b-c true Smith, John
// expect: Jello, World Hello, World World Jell
// expect: 12truec1.5null
// expect: false true true
// expect: abcdef ababab 5 -1
// expect: tab	here quote" q1 c 2
// expect: 6 true 195
// expect: LLDD?W Xq 7 15 b false
// expect: 3 x|true
// expect: ab|cd   |00042|ff|FF|10|z|false|%|
// expect: c a b +5  5 1,234,567
