/* Bootstrap methods of string concatenation. The VM links these call sites itself; these methods are never called. */
package java.lang.invoke;

public final class StringConcatFactory {
    private StringConcatFactory() {
    }

    public static CallSite makeConcat(MethodHandles.Lookup lookup, String name, MethodType concatType)
            throws StringConcatException {
        throw new StringConcatException("string concatenation is linked by the VM");
    }

    public static CallSite makeConcatWithConstants(MethodHandles.Lookup lookup, String name, MethodType concatType,
                                                   String recipe, Object... constants) throws StringConcatException {
        throw new StringConcatException("string concatenation is linked by the VM");
    }
}
