/* The state of one pattern applied to one text: whole-text matches, repeated
 * searches, groups and replacement. */
package java.util.regex;

public final class Matcher {
    private final Pattern pattern;
    private String text;
    private final Pattern.State state = new Pattern.State();
    private int searchFrom;
    private boolean matched;
    private int appendPos;

    Matcher(Pattern pattern, CharSequence input) {
        this.pattern = pattern;
        reset(input);
    }

    public Pattern pattern() {
        return pattern;
    }

    public Matcher reset() {
        searchFrom = 0;
        matched = false;
        appendPos = 0;
        return this;
    }

    public Matcher reset(CharSequence input) {
        text = input.toString();
        state.s = text.toCharArray();
        state.end = state.s.length;
        state.starts = new int[pattern.groupCount + 1];
        state.ends = new int[pattern.groupCount + 1];
        return reset();
    }

    private boolean tryAt(int start, final boolean whole) {
        for (int g = 0; g <= pattern.groupCount; g++) {
            state.starts[g] = -1;
            state.ends[g] = -1;
        }
        final int[] end = new int[] {-1};
        boolean ok = pattern.root.m(state, start, new Pattern.Cont() {
            boolean run(int i) {
                if (whole && i != state.end) return false;
                end[0] = i;
                return true;
            }
        });
        if (ok) {
            state.starts[0] = start;
            state.ends[0] = end[0];
        }
        matched = ok;
        return ok;
    }

    public boolean matches() {
        return tryAt(0, true);
    }

    public boolean lookingAt() {
        return tryAt(0, false);
    }

    public boolean find() {
        while (searchFrom <= state.end) {
            int start = searchFrom;
            if (tryAt(start, false)) {
                searchFrom = state.ends[0] == start ? start + 1 : state.ends[0];
                return true;
            }
            searchFrom++;
        }
        matched = false;
        return false;
    }

    public boolean find(int start) {
        if (start < 0 || start > state.end) throw new IndexOutOfBoundsException("Illegal start index");
        reset();
        searchFrom = start;
        return find();
    }

    private void check() {
        if (!matched) throw new IllegalStateException("No match found");
    }

    public int start() {
        check();
        return state.starts[0];
    }

    public int end() {
        check();
        return state.ends[0];
    }

    public int start(int group) {
        check();
        return state.starts[group];
    }

    public int end(int group) {
        check();
        return state.ends[group];
    }

    public String group() {
        return group(0);
    }

    public String group(int group) {
        check();
        if (group < 0 || group > pattern.groupCount) throw new IndexOutOfBoundsException("No group " + group);
        if (state.starts[group] < 0) return null;
        return text.substring(state.starts[group], state.ends[group]);
    }

    public int groupCount() {
        return pattern.groupCount;
    }

    public boolean hitEnd() {
        return searchFrom >= state.end;
    }

    public Matcher appendReplacement(StringBuffer sb, String replacement) {
        check();
        sb.append(text, appendPos, start());
        appendExpanded(sb, replacement);
        appendPos = end();
        return this;
    }

    public StringBuffer appendTail(StringBuffer sb) {
        sb.append(text, appendPos, text.length());
        return sb;
    }

    private void appendExpanded(StringBuffer sb, String r) {
        for (int i = 0; i < r.length(); i++) {
            char c = r.charAt(i);
            if (c == '\\' && i + 1 < r.length()) {
                sb.append(r.charAt(++i));
            } else if (c == '$' && i + 1 < r.length() && Character.isDigit(r.charAt(i + 1))) {
                int g = r.charAt(++i) - '0';
                String v = group(g);
                if (v != null) sb.append(v);
            } else {
                sb.append(c);
            }
        }
    }

    public String replaceAll(String replacement) {
        reset();
        StringBuffer sb = new StringBuffer();
        while (find()) appendReplacement(sb, replacement);
        return appendTail(sb).toString();
    }

    public String replaceFirst(String replacement) {
        reset();
        StringBuffer sb = new StringBuffer();
        if (find()) appendReplacement(sb, replacement);
        return appendTail(sb).toString();
    }

    public static String quoteReplacement(String s) {
        StringBuilder sb = new StringBuilder();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c == '\\' || c == '$') sb.append('\\');
            sb.append(c);
        }
        return sb.toString();
    }
}
