/* A small backtracking regular-expression engine: literals, ".", character
 * classes with ranges and negation, the escapes \d \w \s \D \W \S \t \n \r
 * and escaped metacharacters, "^" and "$", groups (capturing and "(?:"),
 * alternation and the quantifiers * + ? {n} {n,} {n,m} with their lazy forms.
 * No look-around, back-references, possessive quantifiers or flags. */
package java.util.regex;

import java.util.ArrayList;

public final class Pattern {
    private final String source;
    final Node root;
    final int groupCount;

    private Pattern(String source) {
        this.source = source;
        Parser p = new Parser(source);
        root = p.parseAlternation();
        if (p.pos < source.length()) throw p.error("Unmatched closing ')'");
        groupCount = p.groups;
    }

    public static Pattern compile(String regex) {
        return new Pattern(regex);
    }

    public static Pattern compile(String regex, int flags) {
        return new Pattern(regex);
    }

    public static boolean matches(String regex, CharSequence input) {
        return compile(regex).matcher(input).matches();
    }

    public static String quote(String s) {
        StringBuilder sb = new StringBuilder();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if ("\\^$.|?*+()[]{}".indexOf(c) >= 0) sb.append('\\');
            sb.append(c);
        }
        return sb.toString();
    }

    public String pattern() {
        return source;
    }

    public String toString() {
        return source;
    }

    public Matcher matcher(CharSequence input) {
        return new Matcher(this, input);
    }

    public String[] split(CharSequence input) {
        return split(input, 0);
    }

    public String[] split(CharSequence input, int limit) {
        String s = input.toString();
        ArrayList<String> list = new ArrayList<String>();
        Matcher m = matcher(s);
        int index = 0;
        boolean limited = limit > 0;
        while (m.find()) {
            if (limited && list.size() >= limit - 1) break;
            if (index == 0 && m.start() == 0 && m.start() == m.end()) continue;
            list.add(s.substring(index, m.start()));
            index = m.end();
        }
        if (index == 0 && list.isEmpty()) return new String[] {s};
        list.add(s.substring(index));
        int n = list.size();
        if (limit == 0) {
            while (n > 0 && list.get(n - 1).length() == 0) n--;
        }
        String[] out = new String[n];
        for (int i = 0; i < n; i++) out[i] = list.get(i);
        return out;
    }

    // ---- matching machinery -------------------------------------------------

    abstract static class Cont {
        abstract boolean run(int i);
    }

    /** Per-match state: the text and the capture positions. */
    static final class State {
        char[] s;
        int end; // region end
        int[] starts, ends;
    }

    abstract static class Node {
        abstract boolean m(State st, int i, Cont k);
    }

    static final class CharNode extends Node {
        final CharSet set;

        CharNode(CharSet set) {
            this.set = set;
        }

        boolean m(State st, int i, Cont k) {
            return i < st.end && set.has(st.s[i]) && k.run(i + 1);
        }
    }

    static final class StartNode extends Node {
        boolean m(State st, int i, Cont k) {
            return i == 0 && k.run(i);
        }
    }

    static final class EndNode extends Node {
        boolean m(State st, int i, Cont k) {
            return i == st.end && k.run(i);
        }
    }

    static final class Seq extends Node {
        final Node[] nodes;

        Seq(Node[] nodes) {
            this.nodes = nodes;
        }

        boolean m(State st, int i, Cont k) {
            return from(0, st, i, k);
        }

        private boolean from(final int idx, final State st, int i, final Cont k) {
            if (idx == nodes.length) return k.run(i);
            return nodes[idx].m(st, i, new Cont() {
                boolean run(int j) {
                    return from(idx + 1, st, j, k);
                }
            });
        }
    }

    static final class Alt extends Node {
        final Node[] alts;

        Alt(Node[] alts) {
            this.alts = alts;
        }

        boolean m(State st, int i, Cont k) {
            for (int a = 0; a < alts.length; a++) {
                if (alts[a].m(st, i, k)) return true;
            }
            return false;
        }
    }

    static final class Group extends Node {
        final Node inner;
        final int index;

        Group(Node inner, int index) {
            this.inner = inner;
            this.index = index;
        }

        boolean m(final State st, int i, final Cont k) {
            final int oldStart = st.starts[index], oldEnd = st.ends[index];
            final int begin = i;
            boolean ok = inner.m(st, i, new Cont() {
                boolean run(int j) {
                    int s0 = st.starts[index], e0 = st.ends[index];
                    st.starts[index] = begin;
                    st.ends[index] = j;
                    if (k.run(j)) return true;
                    st.starts[index] = s0;
                    st.ends[index] = e0;
                    return false;
                }
            });
            if (!ok) {
                st.starts[index] = oldStart;
                st.ends[index] = oldEnd;
            }
            return ok;
        }
    }

    static final class Repeat extends Node {
        final Node atom;
        final int min, max;
        final boolean lazy;

        Repeat(Node atom, int min, int max, boolean lazy) {
            this.atom = atom;
            this.min = min;
            this.max = max;
            this.lazy = lazy;
        }

        boolean m(State st, int i, Cont k) {
            return rep(st, i, 0, k);
        }

        private boolean rep(final State st, final int i, final int count, final Cont k) {
            if (lazy && count >= min && k.run(i)) return true;
            if (count < max) {
                boolean ok = atom.m(st, i, new Cont() {
                    boolean run(int j) {
                        if (j == i && count >= min) return false; // no progress: stop looping
                        return rep(st, j, count + 1, k);
                    }
                });
                if (ok) return true;
            }
            return !lazy && count >= min && k.run(i);
        }
    }

    /** A set of characters: ranges, class escapes and negation. */
    static final class CharSet {
        private final StringBuilder ranges = new StringBuilder(); // pairs lo, hi
        private final ArrayList<CharSet> subsets = new ArrayList<CharSet>();
        boolean negated;
        boolean any; // "." : everything except line ends

        void add(char lo, char hi) {
            ranges.append(lo).append(hi);
        }

        void add(CharSet sub) {
            subsets.add(sub);
        }

        boolean has(char c) {
            boolean in;
            if (any) {
                in = c != '\n' && c != '\r';
            } else {
                in = false;
                for (int i = 0; i < ranges.length() && !in; i += 2) {
                    in = c >= ranges.charAt(i) && c <= ranges.charAt(i + 1);
                }
                for (int i = 0; i < subsets.size() && !in; i++) in = subsets.get(i).has(c);
            }
            return in != negated;
        }

        static CharSet single(char c) {
            CharSet s = new CharSet();
            s.add(c, c);
            return s;
        }

        static CharSet escape(char e) {
            CharSet s = new CharSet();
            switch (e) {
                case 'd': case 'D':
                    s.add('0', '9');
                    break;
                case 'w': case 'W':
                    s.add('a', 'z');
                    s.add('A', 'Z');
                    s.add('0', '9');
                    s.add('_', '_');
                    break;
                case 's': case 'S':
                    s.add(' ', ' ');
                    s.add('\t', '\r');
                    break;
                default:
                    return null;
            }
            s.negated = Character.isUpperCase(e);
            return s;
        }
    }

    private static final class Parser {
        final String p;
        int pos;
        int groups;

        Parser(String p) {
            this.p = p;
        }

        PatternSyntaxException error(String what) {
            return new PatternSyntaxException(what, p, pos);
        }

        Node parseAlternation() {
            ArrayList<Node> alts = new ArrayList<Node>();
            alts.add(parseSequence());
            while (pos < p.length() && p.charAt(pos) == '|') {
                pos++;
                alts.add(parseSequence());
            }
            if (alts.size() == 1) return alts.get(0);
            return new Alt(alts.toArray(new Node[alts.size()]));
        }

        Node parseSequence() {
            ArrayList<Node> nodes = new ArrayList<Node>();
            while (pos < p.length()) {
                char c = p.charAt(pos);
                if (c == '|' || c == ')') break;
                Node atom = parseAtom();
                nodes.add(parseQuantifier(atom));
            }
            return new Seq(nodes.toArray(new Node[nodes.size()]));
        }

        Node parseQuantifier(Node atom) {
            if (pos >= p.length()) return atom;
            char c = p.charAt(pos);
            int min, max;
            if (c == '*') {
                min = 0;
                max = Integer.MAX_VALUE;
                pos++;
            } else if (c == '+') {
                min = 1;
                max = Integer.MAX_VALUE;
                pos++;
            } else if (c == '?') {
                min = 0;
                max = 1;
                pos++;
            } else if (c == '{' && pos + 1 < p.length() && Character.isDigit(p.charAt(pos + 1))) {
                pos++;
                min = number();
                max = min;
                if (pos < p.length() && p.charAt(pos) == ',') {
                    pos++;
                    max = (pos < p.length() && p.charAt(pos) == '}') ? Integer.MAX_VALUE : number();
                }
                if (pos >= p.length() || p.charAt(pos) != '}') throw error("Unclosed counted closure");
                pos++;
            } else {
                return atom;
            }
            boolean lazy = false;
            if (pos < p.length() && p.charAt(pos) == '?') {
                lazy = true;
                pos++;
            }
            return new Repeat(atom, min, max, lazy);
        }

        int number() {
            int v = 0, start = pos;
            while (pos < p.length() && Character.isDigit(p.charAt(pos))) v = v * 10 + (p.charAt(pos++) - '0');
            if (pos == start) throw error("Illegal repetition");
            return v;
        }

        Node parseAtom() {
            char c = p.charAt(pos++);
            switch (c) {
                case '.': {
                    CharSet s = new CharSet();
                    s.any = true;
                    return new CharNode(s);
                }
                case '^':
                    return new StartNode();
                case '$':
                    return new EndNode();
                case '(': {
                    boolean capture = true;
                    if (p.startsWith("?:", pos)) {
                        capture = false;
                        pos += 2;
                    }
                    int index = capture ? ++groups : 0;
                    Node inner = parseAlternation();
                    if (pos >= p.length() || p.charAt(pos) != ')') throw error("Unclosed group");
                    pos++;
                    return capture ? new Group(inner, index) : inner;
                }
                case '[':
                    return new CharNode(parseClass());
                case '\\':
                    return new CharNode(parseEscape());
                case '*': case '+': case '?':
                    throw error("Dangling meta character '" + c + "'");
                default:
                    return new CharNode(CharSet.single(c));
            }
        }

        CharSet parseEscape() {
            if (pos >= p.length()) throw error("Unexpected internal error");
            char e = p.charAt(pos++);
            CharSet s = CharSet.escape(e);
            if (s != null) return s;
            return CharSet.single(escapedChar(e));
        }

        char escapedChar(char e) {
            switch (e) {
                case 't': return '\t';
                case 'n': return '\n';
                case 'r': return '\r';
                case 'f': return '\f';
                case '0': return '\0';
                default: return e;
            }
        }

        CharSet parseClass() {
            CharSet set = new CharSet();
            if (pos < p.length() && p.charAt(pos) == '^') {
                set.negated = true;
                pos++;
            }
            boolean first = true;
            while (true) {
                if (pos >= p.length()) throw error("Unclosed character class");
                char c = p.charAt(pos++);
                if (c == ']' && !first) break;
                first = false;
                if (c == '[') {
                    set.add(parseClass());
                    continue;
                }
                char lo = c;
                if (c == '\\') {
                    char e = p.charAt(pos++);
                    CharSet sub = CharSet.escape(e);
                    if (sub != null) {
                        set.add(sub);
                        continue;
                    }
                    lo = escapedChar(e);
                }
                if (pos + 1 < p.length() && p.charAt(pos) == '-' && p.charAt(pos + 1) != ']') {
                    pos++;
                    char hi = p.charAt(pos++);
                    if (hi == '\\') hi = escapedChar(p.charAt(pos++));
                    set.add(lo, hi);
                } else {
                    set.add(lo, lo);
                }
            }
            return set;
        }
    }
}
