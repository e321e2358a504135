/* A pen or mouse event: coordinates relative to the target control. */
package zub.ui;

public class PenEvent {
    public static final int PEN_DOWN = 200, PEN_MOVE = 201, PEN_UP = 202, PEN_MOVED_OFF = 205, RIGHT_BUTTON = 8;

    public int type;
    public Object target;
    public int x;
    public int y;
    public int modifiers;
    public int timeStamp;

    public PenEvent() {
    }

    public PenEvent(int type, Object target, int x, int y, int modifiers, int timeStamp) {
        this.type = type;
        this.target = target;
        this.x = x;
        this.y = y;
        this.modifiers = modifiers;
        this.timeStamp = timeStamp;
    }
}
