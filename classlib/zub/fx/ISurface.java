/* ISurface of the class library (fields and natives the VM relies on). */
package zub.fx;

public interface ISurface {
    int WINDOW_SURFACE = 1;
    int IMAGE_SURFACE = 2;
    int PRINTERJOB_SURFACE = 3;
}
