/* CompareInts of the class library (fields and natives the VM relies on). */
package zub.util;

public interface CompareInts {
    int compare(int a, int b);
}
