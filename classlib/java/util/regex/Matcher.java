/* The state of one pattern applied to one text: whole-text matches, repeated
 * searches within a region, groups by number and name, and replacement. */
package java.util.regex;

import java.util.ArrayList;
import java.util.ConcurrentModificationException;
import java.util.Objects;
import java.util.function.Function;
import java.util.stream.Stream;

public final class Matcher implements MatchResult {
    private Pattern pattern;
    private String text;
    private final Pattern.State state = new Pattern.State();
    private int searchFrom;
    private boolean matched;
    private int appendPos;
    private int from, to;
    private int modCount;

    Matcher(Pattern pattern, CharSequence input) {
        this.pattern = pattern;
        reset(input);
    }

    public Pattern pattern() {
        return pattern;
    }

    public Matcher usePattern(Pattern newPattern) {
        if (newPattern == null) throw new IllegalArgumentException("Pattern cannot be null");
        pattern = newPattern;
        state.starts = new int[pattern.groupCount + 1];
        state.ends = new int[pattern.groupCount + 1];
        for (int g = 0; g <= pattern.groupCount; g++) state.starts[g] = state.ends[g] = -1;
        matched = false;
        return this;
    }

    public Matcher reset() {
        searchFrom = 0;
        matched = false;
        appendPos = 0;
        from = 0;
        to = state.s.length;
        state.from = 0;
        state.end = to;
        state.lastEnd = 0;
        state.hitEnd = false;
        modCount++;
        return this;
    }

    public Matcher reset(CharSequence input) {
        text = input.toString();
        state.s = text.toCharArray();
        state.starts = new int[pattern.groupCount + 1];
        state.ends = new int[pattern.groupCount + 1];
        return reset();
    }

    public Matcher region(int start, int end) {
        if (start < 0 || start > state.s.length) throw new IndexOutOfBoundsException("start");
        if (end < 0 || end > state.s.length) throw new IndexOutOfBoundsException("end");
        if (start > end) throw new IndexOutOfBoundsException("start > end");
        reset();
        from = start;
        to = end;
        state.from = start;
        state.end = end;
        searchFrom = start;
        state.lastEnd = start;
        return this;
    }

    public int regionStart() {
        return from;
    }

    public int regionEnd() {
        return to;
    }

    public Matcher useAnchoringBounds(boolean b) {
        state.anchoringBounds = b;
        return this;
    }

    public boolean hasAnchoringBounds() {
        return state.anchoringBounds;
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
        state.hitEnd = false;
        boolean ok = tryAt(from, true);
        if (ok) {
            searchFrom = state.ends[0];
            state.lastEnd = state.ends[0];
        }
        modCount++;
        return ok;
    }

    public boolean lookingAt() {
        state.hitEnd = false;
        boolean ok = tryAt(from, false);
        if (ok) {
            searchFrom = state.ends[0];
            state.lastEnd = state.ends[0];
        }
        modCount++;
        return ok;
    }

    public boolean find() {
        state.hitEnd = false;
        modCount++;
        while (searchFrom <= state.end) {
            int start = searchFrom;
            if (tryAt(start, false)) {
                searchFrom = state.ends[0] == start ? start + 1 : state.ends[0];
                state.lastEnd = state.ends[0];
                return true;
            }
            searchFrom++;
        }
        state.hitEnd = true;
        matched = false;
        return false;
    }

    public boolean find(int start) {
        if (start < 0 || start > state.s.length) throw new IndexOutOfBoundsException("Illegal start index");
        reset();
        searchFrom = start;
        return find();
    }

    private void check() {
        if (!matched) throw new IllegalStateException("No match found");
    }

    private int groupIndex(String name) {
        Objects.requireNonNull(name, "Group name");
        Integer g = pattern.groupNames.get(name);
        if (g == null) throw new IllegalArgumentException("No group with name <" + name + ">");
        return g.intValue();
    }

    private void checkGroup(int group) {
        if (group < 0 || group > pattern.groupCount) throw new IndexOutOfBoundsException("No group " + group);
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
        checkGroup(group);
        return state.starts[group];
    }

    public int end(int group) {
        check();
        checkGroup(group);
        return state.ends[group];
    }

    public int start(String name) {
        check();
        return start(groupIndex(name));
    }

    public int end(String name) {
        check();
        return end(groupIndex(name));
    }

    public String group() {
        return group(0);
    }

    public String group(int group) {
        check();
        checkGroup(group);
        if (state.starts[group] < 0) return null;
        return text.substring(state.starts[group], state.ends[group]);
    }

    public String group(String name) {
        check();
        return group(groupIndex(name));
    }

    public int groupCount() {
        return pattern.groupCount;
    }

    public boolean hitEnd() {
        return state.hitEnd;
    }

    public MatchResult toMatchResult() {
        check();
        final String t = text;
        final int[] s = state.starts.clone();
        final int[] e = state.ends.clone();
        final int count = pattern.groupCount;
        return new MatchResult() {
            public int start() {
                return s[0];
            }

            public int start(int group) {
                if (group < 0 || group > count) throw new IndexOutOfBoundsException("No group " + group);
                return s[group];
            }

            public int end() {
                return e[0];
            }

            public int end(int group) {
                if (group < 0 || group > count) throw new IndexOutOfBoundsException("No group " + group);
                return e[group];
            }

            public String group() {
                return group(0);
            }

            public String group(int group) {
                if (group < 0 || group > count) throw new IndexOutOfBoundsException("No group " + group);
                return s[group] < 0 ? null : t.substring(s[group], e[group]);
            }

            public int groupCount() {
                return count;
            }
        };
    }

    public Stream<MatchResult> results() {
        reset();
        ArrayList<MatchResult> all = new ArrayList<MatchResult>();
        while (find()) all.add(toMatchResult());
        return ((java.util.Collection<MatchResult>) all).stream(); // through the interface: ArrayList lists no stream()
    }

    public Matcher appendReplacement(StringBuffer sb, String replacement) {
        check();
        StringBuilder b = new StringBuilder();
        appendExpanded(b, replacement);
        sb.append(text, appendPos, start());
        sb.append(b);
        appendPos = end();
        return this;
    }

    public Matcher appendReplacement(StringBuilder sb, String replacement) {
        check();
        StringBuilder b = new StringBuilder();
        appendExpanded(b, replacement);
        sb.append(text, appendPos, start());
        sb.append(b);
        appendPos = end();
        return this;
    }

    public StringBuffer appendTail(StringBuffer sb) {
        sb.append(text, appendPos, text.length());
        return sb;
    }

    public StringBuilder appendTail(StringBuilder sb) {
        sb.append(text, appendPos, text.length());
        return sb;
    }

    private void appendExpanded(StringBuilder sb, String r) {
        int i = 0;
        while (i < r.length()) {
            char c = r.charAt(i);
            if (c == '\\') {
                i++;
                if (i >= r.length()) throw new IllegalArgumentException("character to be escaped is missing");
                sb.append(r.charAt(i++));
            } else if (c == '$') {
                i++;
                if (i >= r.length()) throw new IllegalArgumentException("Illegal group reference: group index is missing");
                int g;
                if (r.charAt(i) == '{') {
                    i++;
                    int close = r.indexOf('}', i);
                    int s = i;
                    while (i < r.length() && r.charAt(i) < 128 && Character.isLetterOrDigit(r.charAt(i))) i++;
                    if (i == s) throw new IllegalArgumentException("named capturing group has 0 length name");
                    if (i >= r.length() || r.charAt(i) != '}')
                        throw new IllegalArgumentException("named capturing group is missing trailing '}'");
                    String name = r.substring(s, i);
                    if (Character.isDigit(name.charAt(0)))
                        throw new IllegalArgumentException("capturing group name {" + name + "} starts with digit character");
                    Integer idx = pattern.groupNames.get(name);
                    if (idx == null) throw new IllegalArgumentException("No group with name {" + name + "}");
                    g = idx.intValue();
                    i++;
                } else {
                    g = r.charAt(i) - '0';
                    if (g < 0 || g > 9) throw new IllegalArgumentException("Illegal group reference");
                    i++;
                    // Further digits belong to the number while such a group exists.
                    while (i < r.length()) {
                        int d = r.charAt(i) - '0';
                        if (d < 0 || d > 9) break;
                        int next = g * 10 + d;
                        if (next > pattern.groupCount) break;
                        g = next;
                        i++;
                    }
                    if (g > pattern.groupCount) throw new IndexOutOfBoundsException("No group " + g);
                }
                String v = group(g);
                if (v != null) sb.append(v);
            } else {
                sb.append(c);
                i++;
            }
        }
    }

    public String replaceAll(String replacement) {
        reset();
        StringBuffer sb = new StringBuffer();
        while (find()) appendReplacement(sb, replacement);
        return appendTail(sb).toString();
    }

    public String replaceAll(Function<MatchResult, String> replacer) {
        Objects.requireNonNull(replacer);
        reset();
        StringBuffer sb = new StringBuffer();
        while (find()) {
            int mc = modCount;
            String r = replacer.apply(this);
            if (mc != modCount) throw new ConcurrentModificationException();
            appendReplacement(sb, r);
        }
        return appendTail(sb).toString();
    }

    public String replaceFirst(String replacement) {
        reset();
        StringBuffer sb = new StringBuffer();
        if (find()) appendReplacement(sb, replacement);
        return appendTail(sb).toString();
    }

    public String replaceFirst(Function<MatchResult, String> replacer) {
        Objects.requireNonNull(replacer);
        reset();
        StringBuffer sb = new StringBuffer();
        if (find()) appendReplacement(sb, replacer.apply(this));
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

    public String toString() {
        return "java.util.regex.Matcher[pattern=" + pattern + " region=" + from + "," + to + " lastmatch="
                + (matched ? text.substring(state.starts[0], state.ends[0]) : "") + "]";
    }
}
