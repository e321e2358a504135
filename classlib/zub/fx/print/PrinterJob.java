/* PrinterJob of the class library (fields and natives the VM relies on). */
package zub.fx.print;

public class PrinterJob implements zub.fx.ISurface {
    public native zub.fx.Image getImageBuffer(int a0, int a1);

    public native void nativeCancel();

    public native void nativeEnd();

    public native void nativeGetPage(zub.fx.print.PageFormat a0);

    public static native zub.fx.print.PrinterJob nativeGetPrinterJob();

    public native boolean nativePrintPage();

    public native boolean nativePrinterSetupDialog(zub.ui.Window a0);

    public native boolean nativeStart();

    public native void putPageRect(zub.fx.Image a0, double a1, double a2, double a3, double a4, double a5, double a6);
}
