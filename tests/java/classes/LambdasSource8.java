import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

// Lambdas and method references as zubjavac compiles them (Java 8 source):
// a comparator lambda, captured locals, a bound method reference, a
// constructor reference and an interface's default method.
public class LambdasSource8 {
    interface Op {
        int apply(int x);
        default Op then(Op next) { return x -> next.apply(apply(x)); }
    }
    interface Maker { StringBuilder make(String s); }

    public static void main(String[] args) {
        List<String> names = new ArrayList<String>();
        names.add("pear");
        names.add("fig");
        names.add("banana");
        Collections.sort(names, (a, b) -> a.length() - b.length());
        System.out.println(names);
        int k = 3;
        Op times = x -> x * k;
        Op plusOne = x -> x + 1;
        System.out.println(times.then(plusOne).apply(14));
        String prefix = "item-";
        Op len = prefix::indexOf;
        System.out.println(len.apply('-'));
        Maker maker = StringBuilder::new;
        System.out.println(maker.make("built").reverse());
        Runnable r = () -> System.out.println("ran " + times.apply(14));
        r.run();
    }
}
// expect: [fig, pear, banana]
// expect: 43
// expect: 4
// expect: tliub
// expect: ran 42
