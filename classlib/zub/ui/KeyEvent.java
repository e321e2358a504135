/* A key event. */
package zub.ui;

public class KeyEvent {
    public static final int KEY_PRESS = 100, KEY_RELEASE = 101;

    public int type;
    public Object target;
}
