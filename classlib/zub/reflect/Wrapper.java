/* A typed value box for reflective reads, writes and calls. The VM reads and
 * writes the value slot that belongs to the type letter. */
package zub.reflect;

public class Wrapper {
    /** The type letter: B C D F I J S Z, L for objects, [ for arrays. */
    int type;
    int intValue;
    float floatValue;
    Object objectValue;
    private int unused;
    long longValue;
    double doubleValue;

    public Wrapper() {
    }

    public char getType() {
        return (char) type;
    }

    /** Sets the type letter only: a result box is told which value slot to fill. */
    public Wrapper setType(char t) {
        type = t;
        return this;
    }

    public Wrapper setObject(Object o) {
        type = 'L';
        objectValue = o;
        return this;
    }

    public Object getObject() {
        return objectValue;
    }

    public Wrapper setInt(int v) {
        type = 'I';
        intValue = v;
        return this;
    }

    public int getInt() {
        return intValue;
    }

    public Wrapper setBoolean(boolean v) {
        type = 'Z';
        intValue = v ? 1 : 0;
        return this;
    }

    public boolean getBoolean() {
        return intValue != 0;
    }

    public Wrapper setChar(char v) {
        type = 'C';
        intValue = v;
        return this;
    }

    public Wrapper setByte(byte v) {
        type = 'B';
        intValue = v;
        return this;
    }

    public Wrapper setShort(short v) {
        type = 'S';
        intValue = v;
        return this;
    }

    public Wrapper setFloat(float v) {
        type = 'F';
        floatValue = v;
        return this;
    }

    public float getFloat() {
        return floatValue;
    }

    public Wrapper setLong(long v) {
        type = 'J';
        longValue = v;
        return this;
    }

    public long getLong() {
        return longValue;
    }

    public Wrapper setDouble(double v) {
        type = 'D';
        doubleValue = v;
        return this;
    }

    public double getDouble() {
        return doubleValue;
    }

    /** The value as a boxed object (primitive types boxed). */
    public Object toJavaObject() {
        switch (type) {
            case 'B': return Byte.valueOf((byte) intValue);
            case 'C': return Character.valueOf((char) intValue);
            case 'S': return Short.valueOf((short) intValue);
            case 'I': return Integer.valueOf(intValue);
            case 'Z': return Boolean.valueOf(intValue != 0);
            case 'F': return Float.valueOf(floatValue);
            case 'J': return Long.valueOf(longValue);
            case 'D': return Double.valueOf(doubleValue);
            default: return objectValue;
        }
    }
}
