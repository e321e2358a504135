/* DisplayLine of the class library (fields and natives the VM relies on). */
package zub.ui;

public class DisplayLine extends zub.util.LinkedListElement {
    public String line;
    public int flags;
    public int width;
}
