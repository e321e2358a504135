/* LinkedListElement of the class library (fields and natives the VM relies on). */
package zub.util;

public class LinkedListElement {
    public zub.util.LinkedListElement next;
    public zub.util.LinkedListElement prev;

    public static native int countInRange(zub.util.LinkedListElement a0, zub.util.LinkedListElement a1);

    public static native zub.util.LinkedListElement getNext(zub.util.LinkedListElement a0, int a1);

    public static native zub.util.LinkedListElement getPrev(zub.util.LinkedListElement a0, int a1);
}
