/* A key event: the key (a character or an IKeys code) and the modifiers. */
package zub.ui;

public class KeyEvent {
    public static final int KEY_PRESS = 100, KEY_RELEASE = 101;

    public int type;
    public Object target;
    public int key;
    public int modifiers;
    public int timeStamp;

    public KeyEvent() {
    }

    public KeyEvent(int type, Object target, int key, int modifiers, int timeStamp) {
        this.type = type;
        this.target = target;
        this.key = key;
        this.modifiers = modifiers;
        this.timeStamp = timeStamp;
    }

    /** True for a key of IKeys (arrows, Enter...) rather than a character. */
    public boolean isSpecial() {
        return (modifiers & IKeys.SPECIAL) != 0;
    }
}
