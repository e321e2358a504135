// Reflection refuses application code what the language refuses it: a
// final field cannot be written and a constructor that is not public cannot
// be called (the system classes themselves are not held to this).
public class ReflectAccess {
    public static void main(String[] args) throws Exception {
        java.lang.reflect.Field f = Class.forName("java.lang.Integer").getField("MAX_VALUE");
        try {
            f.set(null, Integer.valueOf(5));
            System.out.println("written");
        } catch (IllegalAccessException e) {
            System.out.println("final field: " + e.getClass().getName());
        }
        // expect: final field: java.lang.IllegalAccessException
        System.out.println(Integer.MAX_VALUE);
        // expect: 2147483647
        try {
            Object o = Class.forName("java.lang.Math").getDeclaredConstructor().newInstance();
            System.out.println("made " + (o != null));
        } catch (IllegalAccessException e) {
            System.out.println("hidden constructor: " + e.getClass().getName());
        }
        // expect: hidden constructor: java.lang.IllegalAccessException
    }
}
