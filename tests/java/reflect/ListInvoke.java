// Lists a class's methods reflectively and invokes an instance method and a
// static one (classes named by text: no class literals).
import java.lang.reflect.Method;
import java.util.Arrays;

public class ListInvoke {
    public static class Greeter {
        public Greeter() {}
        public String greet(String who) { return "hello " + who; }
        public static int twice(int x) { return 2 * x; }
    }

    public static void main(String[] args) throws Exception {
        Class<?> c = Class.forName("ListInvoke$Greeter");
        Method[] ms = c.getDeclaredMethods();
        String[] names = new String[ms.length];
        for (int i = 0; i < ms.length; i++) names[i] = ms[i].getName();
        Arrays.sort(names);
        System.out.println(Arrays.toString(names));
        Object g = c.getConstructor().newInstance();
        System.out.println(c.getMethod("greet", Class.forName("java.lang.String")).invoke(g, "zub"));
        System.out.println(c.getMethod("twice", Integer.TYPE).invoke(null, 21));
    }
}
// expect: [greet, twice]
// expect: hello zub
// expect: 42
