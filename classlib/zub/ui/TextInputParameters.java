/* TextInputParameters of the class library (fields and natives the VM relies on). */
package zub.ui;

public class TextInputParameters {
    public static final int FLAG_PASSWORD = 2, FLAG_UPPER_CASE = 4, FLAG_AUTO_WRAP = 32, FLAG_EVENT_ON_EACH_KEY = 32,
            FLAG_MULTILINE = 64, FLAG_WANT_RETURN = 128, FLAG_SELECT_ALL = 256, FLAG_LOWER_CASE = 512;

    public int flags;
    public String initialText;
    public String enteredText;
    public String prompt;
    public int textRows;
    public int textColumns;
    public zub.ui.Control control;
    public zub.fx.Rect controlRect;
    public zub.fx.Font controlFont;
    public char passwordCharacter;
}
