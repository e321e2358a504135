/* TextPosition of the class library (fields and natives the VM relies on). */
package zub.ui.formatted;

public class TextPosition {
    public zub.ui.DisplayLine line;
    public int lineIndex;
    public int characterIndex;

    public native boolean nativeFindCharacter(int a0);
}
