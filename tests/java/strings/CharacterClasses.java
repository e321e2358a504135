// Character classification and case changes beyond Latin-1 (Greek,
// Cyrillic, Turkish dotted and dotless i, title-case digraphs, letter-like
// symbols, digits of other scripts) match the JDK's.
public class CharacterClasses {
    static String hex(int c) {
        String h = Integer.toHexString(c).toUpperCase();
        while (h.length() < 4) h = "0" + h;
        return h;
    }

    static char b(boolean v) {
        return v ? '1' : '0';
    }

    public static void main(String[] args) {
        char[] cs = {0x03A3, 0x03C3, 0x03C2, 0x0416, 0x0436, 0x0401, 0x0451, 0x0130, 0x0131, 0x01C5, 0x017F,
                0x0663, 0x0660, 0x4E2D, 0x2167, 0x1E9E, 0x2126, 0x212A, 0xFF21, 0x24B6, 0x0100, 0x0101, 0x2013};
        for (char c : cs) {
            System.out.println(hex(c) + " upper " + b(Character.isUpperCase(c)) + " lower " + b(Character.isLowerCase(c))
                    + " letter " + b(Character.isLetter(c)) + " digit " + b(Character.isDigit(c)) + " alnum "
                    + b(Character.isLetterOrDigit(c)) + " toUpper " + hex(Character.toUpperCase(c)) + " toLower "
                    + hex(Character.toLowerCase(c)));
        }
        System.out.println("ΑΘΉΝΑ".toLowerCase() + " " + "москва".toUpperCase());
    }
}
// expect: 03A3 upper 1 lower 0 letter 1 digit 0 alnum 1 toUpper 03A3 toLower 03C3
// expect: 03C3 upper 0 lower 1 letter 1 digit 0 alnum 1 toUpper 03A3 toLower 03C3
// expect: 03C2 upper 0 lower 1 letter 1 digit 0 alnum 1 toUpper 03A3 toLower 03C2
// expect: 0416 upper 1 lower 0 letter 1 digit 0 alnum 1 toUpper 0416 toLower 0436
// expect: 0436 upper 0 lower 1 letter 1 digit 0 alnum 1 toUpper 0416 toLower 0436
// expect: 0401 upper 1 lower 0 letter 1 digit 0 alnum 1 toUpper 0401 toLower 0451
// expect: 0451 upper 0 lower 1 letter 1 digit 0 alnum 1 toUpper 0401 toLower 0451
// expect: 0130 upper 1 lower 0 letter 1 digit 0 alnum 1 toUpper 0130 toLower 0069
// expect: 0131 upper 0 lower 1 letter 1 digit 0 alnum 1 toUpper 0049 toLower 0131
// expect: 01C5 upper 0 lower 0 letter 1 digit 0 alnum 1 toUpper 01C4 toLower 01C6
// expect: 017F upper 0 lower 1 letter 1 digit 0 alnum 1 toUpper 0053 toLower 017F
// expect: 0663 upper 0 lower 0 letter 0 digit 1 alnum 1 toUpper 0663 toLower 0663
// expect: 0660 upper 0 lower 0 letter 0 digit 1 alnum 1 toUpper 0660 toLower 0660
// expect: 4E2D upper 0 lower 0 letter 1 digit 0 alnum 1 toUpper 4E2D toLower 4E2D
// expect: 2167 upper 1 lower 0 letter 0 digit 0 alnum 0 toUpper 2167 toLower 2177
// expect: 1E9E upper 1 lower 0 letter 1 digit 0 alnum 1 toUpper 1E9E toLower 00DF
// expect: 2126 upper 1 lower 0 letter 1 digit 0 alnum 1 toUpper 2126 toLower 03C9
// expect: 212A upper 1 lower 0 letter 1 digit 0 alnum 1 toUpper 212A toLower 006B
// expect: FF21 upper 1 lower 0 letter 1 digit 0 alnum 1 toUpper FF21 toLower FF41
// expect: 24B6 upper 1 lower 0 letter 0 digit 0 alnum 0 toUpper 24B6 toLower 24D0
// expect: 0100 upper 1 lower 0 letter 1 digit 0 alnum 1 toUpper 0100 toLower 0101
// expect: 0101 upper 0 lower 1 letter 1 digit 0 alnum 1 toUpper 0100 toLower 0101
// expect: 2013 upper 0 lower 0 letter 0 digit 0 alnum 0 toUpper 2013 toLower 2013
// expect: αθήνα МОСКВА
