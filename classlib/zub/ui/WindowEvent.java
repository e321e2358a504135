/* A window event: close, activation, brought to the front. */
package zub.ui;

public class WindowEvent {
    public static final int CLOSE = 50, ACTIVATE = 51, DEACTIVATE = 52, APP_TO_FRONT = 54, FLAG_CLOSE_BY_USER = 1;

    public int type;
    public Object target;
    public int flags;

    public WindowEvent() {
    }

    public WindowEvent(int type, Object target, int flags) {
        this.type = type;
        this.target = target;
        this.flags = flags;
    }
}
