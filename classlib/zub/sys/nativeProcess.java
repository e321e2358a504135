/* nativeProcess of the class library (fields and natives the VM relies on). */
package zub.sys;

public class nativeProcess {
    public int nativeObject;

    public native Object processOperation(int a0, Object a1, Object a2);
}
