/* The superclass of every record class. Its equals, hashCode and toString are made by the compiler's ObjectMethods call sites. */
package java.lang;

public abstract class Record {
    protected Record() {
    }

    public abstract boolean equals(Object obj);

    public abstract int hashCode();

    public abstract String toString();
}
