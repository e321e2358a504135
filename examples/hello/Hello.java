// The smallest zub program: a greeting and the program's arguments.
public class Hello {
    public static void main(String[] args) {
        System.out.println("Hello from zub!");
        for (int i = 0; i < args.length; i++) {
            System.out.println("argument " + i + ": " + args[i]);
        }
    }
}
