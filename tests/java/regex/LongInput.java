import java.util.regex.*;

// Repeated characters over long texts match in a loop, without a stack frame per character.
// gc-stress: skip (200 000-character texts built and matched: a collection at every allocation takes minutes)
public class LongInput {
    public static void main(String[] args) {
        StringBuilder sb = new StringBuilder();
        for (int i = 0; i < 200000; i++) sb.append((char) ('a' + i % 26));
        String letters = sb.toString();
        String digits = letters.replaceAll("[a-z]", "7");
        System.out.println(letters.matches(".*") + " " + letters.matches("[a-z]+") + " " + letters.matches("[a-z]*?z")
                           + " " + digits.matches("\\d{200000}") + " " + digits.matches("\\d+8"));
        Matcher m = Pattern.compile("a[^a]*+").matcher(letters);
        int n = 0;
        while (m.find()) n++;
        System.out.println(n + " " + letters.split("z").length + " " + Pattern.compile("(x)?\\w+").matcher(letters).lookingAt()
                           + " " + (letters + "!").replaceAll("\\w+", "W"));
    }
}
// expect: true true false true false
// expect: 7693 7693 true W!
