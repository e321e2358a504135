// String.intern gives the one String of its text: the same object as an equal
// literal, in this class or any other, and as every other interned copy.
public class Interning {
    static class Other {
        static final String HI = "hi";
        static String made() {
            return new StringBuilder("h").append('i').toString();
        }
    }

    public static void main(String[] args) {
        String built = new String("hi");
        System.out.println((built == "hi") + " " + (built.intern() == "hi"));
        // expect: false true
        System.out.println((Other.HI == "hi") + " " + (Other.made().intern() == Other.HI));
        // expect: true true
        String fresh = new StringBuilder("never").append("Literal").toString();
        String kept = fresh.intern();
        System.out.println((kept == fresh) + " " + (new String("neverLiteral").intern() == fresh));
        // expect: true true
        String[] texts = {"", "\u0000x", "caf\u00e9", "\ud83d\ude00", "a b"};
        String[] literals = {"", "\u0000x", "caf\u00e9", "\ud83d\ude00", "a b"};
        StringBuilder same = new StringBuilder();
        for (int i = 0; i < texts.length; i++) same.append(new String(texts[i].toCharArray()).intern() == literals[i] ? 'y' : 'n');
        System.out.println(same);
        // expect: yyyyy
        System.out.println(("h" + "i") == "hi");
        // expect: true
    }
}
