package exec;

/** A second class with the same string literal as Ops. */
public class Other {
    static Object literal() { return "shared literal"; }
}
