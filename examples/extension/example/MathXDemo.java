package example;

/** Uses the example extension and prints what each native gives. */
public class MathXDemo {
    public static void main(String[] args) {
        if (!MathX.load()) {
            System.out.println("mathx not found");
            System.exit(1);
        }
        System.out.println("add: " + MathX.add(40, 2));
        System.out.println("mulLong: " + MathX.mulLong(3000000000L, 3));
        System.out.println("describe: " + new MathX(7).describe());
        System.out.println("hypot: " + MathX.hypot(3.0, 4.0));
        System.out.println("mix: " + MathX.mix(1, 0x100000000L, 2.5, 4));
        System.out.println("half: " + MathX.half(5.0f));
        System.out.println("toByte: " + MathX.toByte(0x1FF));
        System.out.println("toChar: " + (int) MathX.toChar(-1));
        System.out.println("toShort: " + MathX.toShort(0x18000));
        System.out.println("isOdd: " + MathX.isOdd(3) + " " + MathX.isOdd(4));
        System.out.println("plusBase: " + new MathX(10).plusBase(5));
        System.out.println("label: " + MathX.label(12));
        System.out.println("outer: " + MathX.outer(5));
        MathX.remember(99);
        System.out.println("remembered: " + MathX.remembered());
    }
}
