/* A lambda's types do not fit together. */
package java.lang.invoke;

public class LambdaConversionException extends Exception {
    public LambdaConversionException() {
        super();
    }

    public LambdaConversionException(String message) {
        super(message);
    }
}
