// Prints every event the window procedure delivers to the application, so
// that tests/e2e/ui_events.sh can drive it with input scripts and compare.
// The first argument picks a mode: "events" (the default), "rotated", or a
// text input: "input" (a change report on each key), "multi" (multi-line
// with Enter kept), "password", "twice" (a pen-down starts a second input).
import zub.fx.Rect;
import zub.sys.Vm;
import zub.ui.TextInputParameters;
import zub.ui.WindowConstants;
import zub.ui.WindowEvent;
import zub.ui.mApp;

public class EventProbe extends mApp {
    private String mode = "events";

    static Rect rect(int x, int y, int width, int height) {
        Rect r = new Rect();
        r.x = x;
        r.y = y;
        r.width = width;
        r.height = height;
        return r;
    }

    public void onStart() {
        String[] args = Vm.getProgramArguments();
        if (args != null && args.length > 0) mode = args[0];
        int set = mode.equals("rotated") ? WindowConstants.FLAG_MAIN_WINDOW_ROTATED : 0;
        Rect r = rect(0, 26, 200, 150);
        create(r, "Probe", set, 0);
        System.out.println("window " + width + "x" + height);
        int flags = 0;
        String initial = null;
        if (mode.equals("input")) flags = TextInputParameters.FLAG_EVENT_ON_EACH_KEY;
        else if (mode.equals("multi"))
            flags = TextInputParameters.FLAG_MULTILINE | TextInputParameters.FLAG_WANT_RETURN;
        else if (mode.equals("password")) flags = TextInputParameters.FLAG_PASSWORD;
        else if (mode.equals("twice")) initial = "first";
        else return;
        input(flags, initial, mode.equals("multi") ? rect(10, 10, 150, 80) : null);
    }

    void input(int flags, String initial, Rect where) {
        TextInputParameters p = new TextInputParameters();
        p.flags = flags;
        p.initialText = initial;
        p.controlRect = where;
        System.out.println("input " + startTextInput(p));
    }

    public void _postEvent(int type, int key, int x, int y, int modifiers, int time) {
        System.out.println("event " + type + " " + key + " " + x + " " + y + " " + modifiers);
        if (type == 200 && mode.equals("twice")) input(TextInputParameters.FLAG_SELECT_ALL, "second", null);
        if (type == WindowEvent.CLOSE) {
            System.out.println("bye");
            close();
        }
    }

    public void _textEvent(int type, int flags, Object text, int time) {
        String t = ((String) text).replace("\r", "\\r").replace("\n", "\\n");
        System.out.println("text " + type + " " + flags + " [" + t + "]");
    }

    public void appResized(int width, int height, int sizeType) {
        super.appResized(width, height, sizeType);
        System.out.println("resized " + width + " " + height + " " + sizeType);
    }
}
