package zubx.registry;

/** One value read from a registry key: its name, and either its text or bytes (value) or its number (intValue). */
public class RegistryData {
    /** The value's name (filled by getIndexedValue only). */
    public String name;
    /** A String for text values, a byte[] for other non-number values. */
    public Object value;
    /** The number of a 32-bit value. */
    public int intValue;

    public String toString() {
        return name + "=" + (value != null ? value : String.valueOf(intValue));
    }
}
