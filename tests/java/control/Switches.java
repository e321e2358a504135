// switch on ints (dense and sparse), chars, strings (with hash collisions) and enums; fall-through,
// labelled break and continue, loops of every form, the conditional operator.
public class Switches {
    enum Color { RED, GREEN, BLUE }

    static String dense(int i) {
        switch (i) {
            case 0: return "zero";
            case 1: return "one";
            case 2: return "two";
            case 3: return "three";
            default: return "many";
        }
    }

    static String sparse(int i) {
        switch (i) {
            case -1000: return "minus-thousand";
            case 7: return "seven";
            case 1 << 20: return "mega";
            case Integer.MAX_VALUE: return "max";
            default: return "other";
        }
    }

    static int fallThrough(int i) {
        int r = 0;
        switch (i) {
            case 1:
                r += 1;
            case 2:
                r += 10;
                break;
            case 3:
                r += 100;
            default:
                r += 1000;
        }
        return r;
    }

    static String str(String s) {
        switch (s) {
            case "apple": return "fruit";
            case "carrot": return "vegetable";
            case "Aa": return "Aa";
            case "BB": return "BB (same hash as Aa)";
            case "": return "empty";
            default: return "unknown";
        }
    }

    static String color(Color c) {
        switch (c) {
            case RED: return "warm";
            case BLUE: return "cold";
            default: return "neutral";
        }
    }

    static char grade(int score) {
        switch (score / 10) {
            case 10: case 9: return 'A';
            case 8: return 'B';
            case 7: return 'C';
            default: return 'F';
        }
    }

    public static void main(String[] args) {
        StringBuilder sb = new StringBuilder();
        for (int i = -1; i <= 4; i++) sb.append(dense(i)).append(' ');
        System.out.println(sb.toString().trim());
        System.out.println(sparse(7) + " " + sparse(-1000) + " " + sparse(1 << 20) + " " + sparse(Integer.MAX_VALUE) + " " + sparse(8));
        System.out.println(fallThrough(1) + " " + fallThrough(2) + " " + fallThrough(3) + " " + fallThrough(9));
        System.out.println(str("apple") + ", " + str("carrot") + ", " + str("Aa") + ", " + str("BB") + ", " + str("") + ", " + str("x"));
        System.out.println(color(Color.RED) + " " + color(Color.GREEN) + " " + color(Color.BLUE));
        System.out.println("" + grade(95) + grade(100) + grade(85) + grade(71) + grade(12));
        char c = 'b';
        switch (c) {
            case 'a': System.out.println("char a"); break;
            case 'b': System.out.println("char b"); break;
            default: System.out.println("char ?");
        }
        int found = -1;
        outer:
        for (int i = 0; i < 10; i++) {
            for (int j = 0; j < 10; j++) {
                if (j > i) continue outer;
                if (i * j == 42) {
                    found = i * 10 + j;
                    break outer;
                }
            }
        }
        System.out.println("found " + found);
        int n = 0, w = 10;
        while (w > 0) w -= 3;
        do {
            n++;
        } while (n < 5);
        int total = 0;
        for (int i = 0, j = 10; i < j; i++, j--) total += j - i;
        System.out.println(w + " " + n + " " + total + " " + (n > 3 ? "big" : "small") + " " + (w < 0 ? -w : w));
    }
}

// expect: many zero one two three many
// expect: seven minus-thousand mega max other
// expect: 11 10 1100 1000
// expect: fruit, vegetable, Aa, BB (same hash as Aa), empty, unknown
// expect: warm neutral cold
// expect: AABCF
// expect: char b
// expect: found 76
// expect: -2 5 30 big 2
