// The texts of the packed example, in a second class of the same container.
public class Messages {
    static String greeting(String who) {
        return "Hello, " + who + ", from a packed program!";
    }
}
