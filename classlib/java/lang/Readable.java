/* A source of characters. */
package java.lang;

public interface Readable {
}
