/* A drawing buffer; its clearing native comes from an extension library when one supplies it. */
package zub.fx;

public class Buffer {
    public native boolean nativeClear(int x, int y, int width, int height, int color);
}
