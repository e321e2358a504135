/* A change or the end of native text input. */
package zub.ui;

public class TextEvent {
    public static final int TEXT_ENTERED = 150;
    public static final int TEXT_CHANGED = 151;
    public static final int FLAG_TEXT_WAS_ENTERED = 1;
    public static final int FLAG_CLOSED_BY_UP_KEY = 2;
    public static final int FLAG_CLOSED_BY_DOWN_KEY = 4;
    public static final int FLAG_CLOSED_BY_ENTER_KEY = 8;
    public static final int FLAG_CLOSED_BY_SOFT_KEY = 16;

    public int type;
    public int flags;
    public Object target;
    public String text;
    public int timeStamp;

    public TextEvent() {
    }

    public TextEvent(int type, Object target, int flags, String text, int timeStamp) {
        this.type = type;
        this.target = target;
        this.flags = flags;
        this.text = text;
        this.timeStamp = timeStamp;
    }
}
