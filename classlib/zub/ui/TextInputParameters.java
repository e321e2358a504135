/* TextInputParameters of the class library (fields and natives the VM relies on). */
package zub.ui;

public class TextInputParameters {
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
