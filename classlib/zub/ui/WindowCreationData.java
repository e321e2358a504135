/* WindowCreationData of the class library (fields and natives the VM relies on). */
package zub.ui;

public class WindowCreationData {
    public boolean doRegisterClass;
    public String nativeWindowClassName;
    public Object nativeWindowIcon;
    public Object parentWindow;
}
