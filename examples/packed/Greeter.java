// A program meant to be packed into a container with its own command line: the container's
// .run entry names this class and default arguments.
public class Greeter {
    public static void main(String[] args) {
        String who = args.length > 0 ? args[0] : "world";
        System.out.println(Messages.greeting(who));
    }
}
