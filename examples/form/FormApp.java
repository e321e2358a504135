// A small form: a text input, two buttons and a list that reacts to the pen
// and to the Up and Down keys. It starts with the text input focused; Enter
// prints "text: <the text>", and every other event it handles prints a line.
import zub.fx.Graphics;
import zub.fx.Rect;
import zub.ui.Control;
import zub.ui.IKeys;
import zub.ui.KeyEvent;
import zub.ui.PenEvent;
import zub.ui.TextEvent;
import zub.ui.TextInputParameters;
import zub.ui.WindowEvent;
import zub.ui.mApp;

public class FormApp extends mApp {
    private Button ok, again;
    private ListBox list;
    private String lastText = "";

    static void color(Graphics g, int rgb) {
        g.native_setColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    }

    static Rect rect(int x, int y, int width, int height) {
        Rect r = new Rect();
        r.x = x;
        r.y = y;
        r.width = width;
        r.height = height;
        return r;
    }

    /** A push button: acts when the pen is lifted over it. */
    static class Button extends Control {
        final String label;
        final FormApp app;

        Button(FormApp app, String label, int x, int y, int width, int height) {
            this.app = app;
            this.label = label;
            setRect(x, y, width, height);
        }

        public boolean onPenEvent(PenEvent e) {
            if (e.type == PenEvent.PEN_UP && contains(e.x, e.y)) app.pressed(this);
            return true;
        }

        public void doPaint(Graphics g, Rect area) {
            color(g, 0xC0C0C0);
            g.fillRect(0, 0, width, height);
            color(g, 0);
            g.drawRect(0, 0, width, height);
            g.drawText(label, 8, 4);
        }
    }

    /** A list of texts: the pen or the Up and Down keys select one. */
    static class ListBox extends Control {
        static final int ROW = 20;
        final String[] items;
        final FormApp app;
        int selected = -1;

        ListBox(FormApp app, String[] items, int x, int y, int width, int height) {
            this.app = app;
            this.items = items;
            setRect(x, y, width, height);
        }

        void select(int i) {
            if (i < 0 || i >= items.length || i == selected) return;
            selected = i;
            app.say("list " + items[i]);
            repaint();
        }

        public boolean onPenEvent(PenEvent e) {
            if (e.type == PenEvent.PEN_DOWN) select(e.y / ROW);
            return true;
        }

        public boolean onKeyEvent(KeyEvent e) {
            if (e.type != KeyEvent.KEY_PRESS) return false;
            if (e.key == IKeys.UP) select(selected - 1);
            else if (e.key == IKeys.DOWN) select(selected + 1);
            else return false;
            return true;
        }

        public void doPaint(Graphics g, Rect area) {
            color(g, 0xFFFFFF);
            g.fillRect(0, 0, width, height);
            for (int i = 0; i < items.length; i++) {
                if (i == selected) {
                    color(g, 0x000080);
                    g.fillRect(0, i * ROW, width, ROW);
                    color(g, 0xFFFFFF);
                } else {
                    color(g, 0);
                }
                g.drawText(items[i], 4, i * ROW + 2);
            }
            color(g, 0);
            g.drawRect(0, 0, width, height);
        }
    }

    void say(String line) {
        System.out.println(line);
    }

    public void onStart() {
        create(rect(0, 26, 220, 190), "Form", 0, 0);
        ok = new Button(this, "OK", 10, 44, 60, 24);
        again = new Button(this, "Again", 80, 44, 60, 24);
        list = new ListBox(this, new String[] {"alpha", "beta", "gamma"}, 10, 80, 200, 3 * ListBox.ROW);
        addChild(ok);
        addChild(again);
        addChild(list);
        setFocus(list);
        startInput();
    }

    void startInput() {
        TextInputParameters p = new TextInputParameters();
        p.controlRect = rect(10, 10, 200, 24);
        p.initialText = lastText;
        p.flags = TextInputParameters.FLAG_SELECT_ALL;
        if (!startTextInput(p)) say("no text input");
    }

    void pressed(Button b) {
        say("button " + b.label);
        if (b == again) startInput();
    }

    public void onTextEvent(TextEvent e) {
        if (e.type != TextEvent.TEXT_ENTERED) return;
        lastText = e.text;
        if ((e.flags & TextEvent.FLAG_CLOSED_BY_ENTER_KEY) != 0) System.out.println("text: " + e.text);
        else say("input ended " + e.flags + " " + e.text);
    }

    public void onWindowEvent(WindowEvent e) {
        if (e.type == WindowEvent.ACTIVATE) say("activate");
        else if (e.type == WindowEvent.DEACTIVATE) say("deactivate");
        else if (e.type == WindowEvent.CLOSE) {
            say("close");
            close();
        }
    }
}
