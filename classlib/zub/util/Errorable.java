/* Errorable of the class library (fields and natives the VM relies on). */
package zub.util;

public class Errorable {
    public String error;
}
