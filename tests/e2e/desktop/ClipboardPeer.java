// The zub side of the clipboard round trip: "get" prints the clipboard's
// text (characters above 126 as \\uXXXX, line ends as \\n and \\r); "set TEXT MS"
// puts the text on the clipboard and serves it to other programs until one of
// them replaces it (at most MS milliseconds); "same TEXT" sets and reads back in one run.
import zub.sys.Vm;

public class ClipboardPeer {
    static String show(String s) {
        if (s == null) return "<null>";
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c == '\n') b.append("\\n");
            else if (c == '\r') b.append("\\r");
            else if (c < 32 || c > 126) {
                String h = Integer.toHexString(c);
                b.append("\\u");
                for (int k = h.length(); k < 4; k++) b.append('0');
                b.append(h);
            } else b.append(c);
        }
        return b.toString();
    }

    public static void main(String[] args) throws Exception {
        if (args[0].equals("get")) {
            System.out.println(show(Vm.getClipboardText("<none>")));
        } else if (args[0].equals("same")) {
            Vm.setClipboardText(args[1]);
            System.out.println(show(Vm.getClipboardText("<none>")));
        } else {
            Vm.setClipboardText(args[1]);
            System.out.println("set");
            // Serves the text until another program replaces it (or time runs out).
            for (int waited = 0; waited < Integer.parseInt(args[2]); waited += 50) {
                String now = Vm.getClipboardText(null);
                if (now != null && !now.equals(args[1])) {
                    System.out.println("changed: " + show(now));
                    break;
                }
                Thread.sleep(50);
            }
        }
    }
}
