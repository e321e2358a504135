/* A pen or mouse event. */
package zub.ui;

public class PenEvent {
    public static final int PEN_DOWN = 200, PEN_MOVE = 201, PEN_UP = 202, PEN_MOVED_OFF = 205, RIGHT_BUTTON = 8;

    public int type;
    public Object target;
}
