/* A mutable long that natives fill and format. */
package zub.sys;

public class Long {
    public long value;

    public static final int ZERO_FILL = 1;
    public static final int HEX = 4;

    public Long() {
    }

    public Long(long value) {
        this.value = value;
    }

    /** The value in a field of width characters (0: as needed), with ZERO_FILL and HEX options. */
    public native String toString(int width, int options);

    /** Sets the value from text: an optional '-' and digits only, anything else gives 0. */
    public native void fromString(String s);

    public Long set(long v) {
        value = v;
        return this;
    }

    public String toString() {
        return java.lang.Long.toString(value);
    }
}
