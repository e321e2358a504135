/* A backtracking regular-expression engine over a graph of nodes: literals and
 * escapes (octal, hexadecimal, Unicode, control), ".", character classes with
 * ranges, negation, unions, intersections, the predefined and POSIX classes and
 * Unicode categories, anchors and boundaries, capturing, named, non-capturing and
 * atomic groups, look-ahead and look-behind, back-references, alternation and
 * greedy, lazy and possessive quantifiers, with the flags CASE_INSENSITIVE,
 * UNICODE_CASE, MULTILINE, DOTALL, COMMENTS, UNIX_LINES and LITERAL, inline
 * too. A construct it does not know is refused with PatternSyntaxException. */
package java.util.regex;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.Map;
import java.util.function.Predicate;
import java.util.Spliterator;
import java.util.Spliterators;
import java.util.stream.Stream;
import java.util.stream.StreamSupport;

public final class Pattern implements java.io.Serializable {
    public static final int UNIX_LINES = 0x01;
    public static final int CASE_INSENSITIVE = 0x02;
    public static final int COMMENTS = 0x04;
    public static final int MULTILINE = 0x08;
    public static final int LITERAL = 0x10;
    public static final int DOTALL = 0x20;
    public static final int UNICODE_CASE = 0x40;
    public static final int CANON_EQ = 0x80;
    public static final int UNICODE_CHARACTER_CLASS = 0x100;
    private static final int ALL_FLAGS = 0x1FF;

    private final String source;
    private final int flags;
    final Node root;
    final int groupCount;
    final HashMap<String, Integer> groupNames;

    private Pattern(String source, int flags) {
        if ((flags & ~ALL_FLAGS) != 0) throw new IllegalArgumentException("Unknown flag 0x" + Integer.toHexString(flags));
        if ((flags & CANON_EQ) != 0) throw new IllegalArgumentException("CANON_EQ is not supported");
        this.source = source;
        this.flags = flags;
        Parser p = new Parser(source, flags);
        if ((flags & LITERAL) != 0) {
            p.groups = 0;
            root = p.literal(source);
        } else {
            root = p.parseAlternation();
            if (p.pos < source.length()) throw p.error("Unmatched closing ')'", p.pos - 1);
            p.checkBackRefs();
        }
        groupCount = p.groups;
        groupNames = p.names;
    }

    public static Pattern compile(String regex) {
        return new Pattern(regex, 0);
    }

    public static Pattern compile(String regex, int flags) {
        return new Pattern(regex, flags);
    }

    public int flags() {
        return flags;
    }

    public static boolean matches(String regex, CharSequence input) {
        return compile(regex).matcher(input).matches();
    }

    public static String quote(String s) {
        int slashE = s.indexOf("\\E");
        if (slashE == -1) return "\\Q" + s + "\\E";
        StringBuilder sb = new StringBuilder(s.length() * 2);
        sb.append("\\Q");
        int current = 0;
        while ((slashE = s.indexOf("\\E", current)) != -1) {
            sb.append(s, current, slashE);
            current = slashE + 2;
            sb.append("\\E\\\\E\\Q");
        }
        sb.append(s, current, s.length());
        return sb.append("\\E").toString();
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

    public Predicate<String> asPredicate() {
        return new Predicate<String>() {
            public boolean test(String s) {
                return matcher(s).find();
            }
        };
    }

    public Predicate<String> asMatchPredicate() {
        return new Predicate<String>() {
            public boolean test(String s) {
                return matcher(s).matches();
            }
        };
    }

    public Stream<String> splitAsStream(CharSequence input) {
        String[] parts = split(input, 0);
        if (parts.length == 1 && parts[0].length() == 0 && input.length() == 0) parts = new String[0];
        return StreamSupport.stream(Spliterators.spliterator(java.util.Arrays.asList(parts), Spliterator.ORDERED), false);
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

    static final Cont ACCEPT = new Cont() {
        boolean run(int i) {
            return true;
        }
    };

    /** Per-match state: the text, the region, the capture positions and whether the end was read. */
    static final class State {
        char[] s;
        int from; // region start
        int end; // region end
        int lastEnd; // end of the previous match, for \G
        boolean anchoringBounds = true;
        boolean hitEnd;
        int[] starts, ends;

        int[] save() {
            int[] a = new int[starts.length * 2];
            System.arraycopy(starts, 0, a, 0, starts.length);
            System.arraycopy(ends, 0, a, starts.length, ends.length);
            return a;
        }

        void restore(int[] a) {
            System.arraycopy(a, 0, starts, 0, starts.length);
            System.arraycopy(a, starts.length, ends, 0, ends.length);
        }
    }

    abstract static class Node {
        abstract boolean m(State st, int i, Cont k);
    }

    static boolean isLineTerminator(char c, boolean unixLines) {
        if (unixLines) return c == '\n';
        return c == '\n' || c == '\r' || c == '\u0085' || c == '\u2028' || c == '\u2029';
    }

    static final class CharNode extends Node {
        final CharSet set;

        CharNode(CharSet set) {
            this.set = set;
        }

        boolean m(State st, int i, Cont k) {
            if (i >= st.end) {
                st.hitEnd = true;
                return false;
            }
            return set.has(st.s[i]) && k.run(i + 1);
        }
    }

    /* ^, \A: the start of input, or of a line in multi-line mode. */
    static final class BeginNode extends Node {
        final boolean multiline, unixLines;

        BeginNode(boolean multiline, boolean unixLines) {
            this.multiline = multiline;
            this.unixLines = unixLines;
        }

        boolean m(State st, int i, Cont k) {
            int from = st.anchoringBounds ? st.from : 0;
            if (i == from) return k.run(i);
            if (!multiline || i >= st.end) return false;
            char before = st.s[i - 1];
            if (!isLineTerminator(before, unixLines)) return false;
            if (before == '\r' && st.s[i] == '\n' && !unixLines) return false;
            return k.run(i);
        }
    }

    /* $, \Z, \z: the end of input (or before a final line terminator), or of a line in multi-line mode. */
    static final class EndNode extends Node {
        final boolean multiline, unixLines, strict;

        EndNode(boolean multiline, boolean unixLines, boolean strict) {
            this.multiline = multiline;
            this.unixLines = unixLines;
            this.strict = strict;
        }

        boolean m(State st, int i, Cont k) {
            int end = st.anchoringBounds ? st.end : st.s.length;
            if (i >= end) {
                st.hitEnd = true;
                return k.run(i);
            }
            if (strict) return false;
            char c = st.s[i];
            if (!isLineTerminator(c, unixLines)) return false;
            if (c == '\n' && i > 0 && st.s[i - 1] == '\r' && !unixLines) return false;
            if (multiline) return k.run(i);
            int rest = end - i;
            if (rest == 1 || (rest == 2 && c == '\r' && st.s[i + 1] == '\n' && !unixLines)) {
                st.hitEnd = true;
                return k.run(i);
            }
            return false;
        }
    }

    /* \G: where the previous match ended. */
    static final class LastMatchNode extends Node {
        boolean m(State st, int i, Cont k) {
            return i == st.lastEnd && k.run(i);
        }
    }

    static boolean isWordChar(char c) {
        return c == '_' || Character.isLetterOrDigit(c);
    }

    /* \b and \B. */
    static final class BoundaryNode extends Node {
        final boolean negated;

        BoundaryNode(boolean negated) {
            this.negated = negated;
        }

        boolean m(State st, int i, Cont k) {
            boolean left = i > 0 && isWordChar(st.s[i - 1]);
            boolean right = i < st.end && isWordChar(st.s[i]);
            if (i >= st.end) st.hitEnd = true;
            return ((left != right) != negated) && k.run(i);
        }
    }

    static final class BackRefNode extends Node {
        final int group;
        final boolean fold, unicodeFold;

        BackRefNode(int group, boolean fold, boolean unicodeFold) {
            this.group = group;
            this.fold = fold;
            this.unicodeFold = unicodeFold;
        }

        boolean m(State st, int i, Cont k) {
            if (group >= st.starts.length) return false; // a group the pattern does not have never matches
            int gs = st.starts[group], ge = st.ends[group];
            if (gs < 0) return false;
            int n = ge - gs;
            if (i + n > st.end) {
                st.hitEnd = true;
                return false;
            }
            for (int j = 0; j < n; j++) {
                char a = st.s[gs + j], b = st.s[i + j];
                if (a != b && !(fold && CharSet.foldEquals(a, b, unicodeFold))) return false;
            }
            return k.run(i + n);
        }
    }

    /* (?=X), (?!X), (?<=X), (?<!X). */
    static final class LookNode extends Node {
        final Node inner;
        final boolean behind, negative;

        LookNode(Node inner, boolean behind, boolean negative) {
            this.inner = inner;
            this.behind = behind;
            this.negative = negative;
        }

        boolean m(final State st, final int i, Cont k) {
            int[] saved = st.save();
            boolean found;
            if (!behind) {
                found = inner.m(st, i, ACCEPT);
            } else {
                found = false;
                Cont atHere = new Cont() {
                    boolean run(int j) {
                        return j == i;
                    }
                };
                int from = st.anchoringBounds ? st.from : 0;
                boolean hit = st.hitEnd; // looking behind never reads past the end
                for (int j = i; j >= from && !found; j--) found = inner.m(st, j, atHere);
                st.hitEnd = hit;
            }
            if (found == negative) {
                st.restore(saved);
                return false;
            }
            if (negative) st.restore(saved);
            if (k.run(i)) return true;
            st.restore(saved);
            return false;
        }
    }

    /* (?>X): the first way X matches, never revisited. */
    static final class AtomicNode extends Node {
        final Node inner;

        AtomicNode(Node inner) {
            this.inner = inner;
        }

        boolean m(State st, int i, Cont k) {
            int[] saved = st.save();
            final int[] end = {-1};
            if (!inner.m(st, i, new Cont() {
                boolean run(int j) {
                    end[0] = j;
                    return true;
                }
            })) {
                st.restore(saved);
                return false;
            }
            if (k.run(end[0])) return true;
            st.restore(saved);
            return false;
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
            if (atom instanceof CharNode) return repeatChars(((CharNode) atom).set, st, i, k);
            return rep(st, i, 0, k);
        }

        // A repeated single character is counted in a loop and backed off one character at a time, so
        // that long texts cost no stack.
        private boolean repeatChars(CharSet set, State st, int i, Cont k) {
            int limit = max == Integer.MAX_VALUE || i + max > st.end ? st.end : i + max;
            if (lazy) {
                int n = 0;
                while (n < min) {
                    if (i + n >= st.end) {
                        st.hitEnd = true;
                        return false;
                    }
                    if (!set.has(st.s[i + n])) return false;
                    n++;
                }
                while (true) {
                    if (k.run(i + n)) return true;
                    if (n >= max) return false;
                    if (i + n >= st.end) {
                        st.hitEnd = true;
                        return false;
                    }
                    if (!set.has(st.s[i + n])) return false;
                    n++;
                }
            }
            int j = i;
            while (j < limit && set.has(st.s[j])) j++;
            if (j == st.end && j - i < max) st.hitEnd = true;
            if (j - i < min) return false;
            for (; j - i >= min; j--) {
                if (k.run(j)) return true;
            }
            return false;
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

    /** A set of characters: ranges, named classes, unions, intersections, negation and case folding. */
    static final class CharSet {
        private final StringBuilder ranges = new StringBuilder(); // pairs lo, hi
        private final ArrayList<CharSet> subsets = new ArrayList<CharSet>();
        private ArrayList<CharSet> intersections;
        boolean negated;
        int named; // one of the NAMED_ kinds, 0 for plain ranges
        boolean fold, unicodeFold;

        static final int NAMED_DOT = 1, NAMED_DOT_ALL = 2, NAMED_DOT_UNIX = 3, NAMED_LETTER = 4, NAMED_UPPER = 5,
                NAMED_LOWER = 6, NAMED_TITLE = 7, NAMED_DIGIT = 8, NAMED_SPACE_CHAR = 9, NAMED_WHITESPACE = 10,
                NAMED_LETTER_OR_DIGIT = 11, NAMED_UNICODE_WORD = 12, NAMED_ANY = 13, NAMED_IDENT_START = 14,
                NAMED_IDENT_PART = 15;

        void add(char lo, char hi) {
            ranges.append(lo).append(hi);
        }

        void add(CharSet sub) {
            subsets.add(sub);
        }

        void intersect(CharSet other) {
            if (intersections == null) intersections = new ArrayList<CharSet>();
            intersections.add(other);
        }

        static boolean foldEquals(char a, char b, boolean unicode) {
            if (!unicode && (a >= 128 || b >= 128)) return false;
            return Character.toLowerCase(a) == Character.toLowerCase(b)
                    || Character.toUpperCase(a) == Character.toUpperCase(b);
        }

        private boolean namedHas(char c) {
            switch (named) {
                case NAMED_DOT: return !isLineTerminator(c, false);
                case NAMED_DOT_UNIX: return c != '\n';
                case NAMED_DOT_ALL: case NAMED_ANY: return true;
                case NAMED_LETTER: return Character.isLetter(c);
                case NAMED_UPPER: return Character.isUpperCase(c);
                case NAMED_LOWER: return Character.isLowerCase(c);
                case NAMED_TITLE: return Character.isTitleCase(c);
                case NAMED_DIGIT: return Character.isDigit(c);
                case NAMED_SPACE_CHAR: return Character.isSpaceChar(c);
                case NAMED_WHITESPACE: return Character.isWhitespace(c);
                case NAMED_LETTER_OR_DIGIT: return Character.isLetterOrDigit(c);
                case NAMED_UNICODE_WORD: return c == '_' || Character.isLetterOrDigit(c);
                case NAMED_IDENT_START: return Character.isJavaIdentifierStart(c);
                case NAMED_IDENT_PART: return Character.isJavaIdentifierPart(c);
                default: return false;
            }
        }

        private boolean raw(char c) {
            if (named != 0 && namedHas(c)) return true;
            for (int i = 0; i < ranges.length(); i += 2) {
                if (c >= ranges.charAt(i) && c <= ranges.charAt(i + 1)) return true;
            }
            for (int i = 0; i < subsets.size(); i++) if (subsets.get(i).has(c)) return true;
            return false;
        }

        boolean has(char c) {
            boolean in = raw(c);
            if (!in && fold && (c < 128 || unicodeFold)) {
                char lo = Character.toLowerCase(c), up = Character.toUpperCase(c);
                in = (lo != c && raw(lo)) || (up != c && raw(up));
            }
            if (in && intersections != null) {
                for (int i = 0; i < intersections.size() && in; i++) in = intersections.get(i).has(c);
            }
            return in != negated;
        }

        static CharSet single(char c) {
            CharSet s = new CharSet();
            s.add(c, c);
            return s;
        }

        static CharSet named(int kind, boolean negated) {
            CharSet s = new CharSet();
            s.named = kind;
            s.negated = negated;
            return s;
        }

        static CharSet ranges(String pairs, boolean negated) {
            CharSet s = new CharSet();
            s.ranges.append(pairs);
            s.negated = negated;
            return s;
        }

        /* The class of a predefined escape letter, or null. */
        static CharSet escape(char e, boolean unicodeClasses) {
            boolean neg = Character.isUpperCase(e);
            switch (e) {
                case 'd': case 'D':
                    return unicodeClasses ? named(NAMED_DIGIT, neg) : ranges("09", neg);
                case 'w': case 'W':
                    return unicodeClasses ? named(NAMED_UNICODE_WORD, neg) : ranges("azAZ09__", neg);
                case 's': case 'S':
                    return unicodeClasses ? named(NAMED_WHITESPACE, neg) : ranges("  \t\r", neg);
                case 'h': case 'H':
                    return ranges("  \t\t\u00a0\u00a0\u1680\u1680\u180e\u180e\u2000\u200a\u202f\u202f\u205f\u205f\u3000\u3000", neg);
                case 'v': case 'V':
                    return ranges("\n\r\u0085\u0085\u2028\u2029", neg);
                default:
                    return null;
            }
        }

        /* The class a \p{name} names, or null when the name is unknown. */
        static CharSet property(String name, boolean negated) {
            String n = name;
            if (n.startsWith("Is")) n = n.substring(2);
            else if (n.startsWith("gc=")) n = n.substring(3);
            else if (n.startsWith("general_category=")) n = n.substring(17);
            CharSet s;
            if (n.equals("Lower")) s = ranges("az", false);
            else if (n.equals("Upper")) s = ranges("AZ", false);
            else if (n.equals("ASCII")) s = ranges("\u0000\u007f", false);
            else if (n.equals("Alpha")) s = ranges("azAZ", false);
            else if (n.equals("Digit")) s = ranges("09", false);
            else if (n.equals("Alnum")) s = ranges("azAZ09", false);
            else if (n.equals("Punct")) s = ranges("!/:@[`{~", false);
            else if (n.equals("Graph")) s = ranges("!~", false);
            else if (n.equals("Print")) s = ranges(" ~", false);
            else if (n.equals("Blank")) s = ranges("  \t\t", false);
            else if (n.equals("Cntrl")) s = ranges("\u0000\u001f\u007f\u007f", false);
            else if (n.equals("XDigit")) s = ranges("09afAF", false);
            else if (n.equals("Space")) s = ranges("  \t\r", false);
            else if (n.equals("L") || n.equals("Letter") || n.equals("javaLetter") || n.equals("Alphabetic")) s = named(NAMED_LETTER, false);
            else if (n.equals("Lu") || n.equals("Uppercase_Letter") || n.equals("javaUpperCase") || n.equals("Uppercase")) s = named(NAMED_UPPER, false);
            else if (n.equals("Ll") || n.equals("Lowercase_Letter") || n.equals("javaLowerCase") || n.equals("Lowercase")) s = named(NAMED_LOWER, false);
            else if (n.equals("Lt") || n.equals("Titlecase_Letter") || n.equals("javaTitleCase") || n.equals("Titlecase")) s = named(NAMED_TITLE, false);
            else if (n.equals("Nd") || n.equals("Decimal_Number") || n.equals("javaDigit") || n.equals("Digit")) s = named(NAMED_DIGIT, false);
            else if (n.equals("Zs") || n.equals("Space_Separator") || n.equals("javaSpaceChar")) s = named(NAMED_SPACE_CHAR, false);
            else if (n.equals("javaWhitespace") || n.equals("White_Space") || n.equals("WhiteSpace")) s = named(NAMED_WHITESPACE, false);
            else if (n.equals("javaLetterOrDigit")) s = named(NAMED_LETTER_OR_DIGIT, false);
            else if (n.equals("javaJavaIdentifierStart")) s = named(NAMED_IDENT_START, false);
            else if (n.equals("javaJavaIdentifierPart")) s = named(NAMED_IDENT_PART, false);
            else if (n.equals("all")) s = named(NAMED_ANY, false);
            else if (n.equals("Latin") || n.equals("script=Latin") || n.equals("sc=Latin")) {
                // The Latin letters of Latin-1 and Latin Extended-A/B.
                s = ranges("azAZ\u00aa\u00aa\u00ba\u00ba\u00c0\u00d6\u00d8\u00f6\u00f8\u024f", false);
            } else if (n.equals("InBasicLatin") || name.equals("InBasic_Latin")) s = ranges("\u0000\u007f", false);
            else if (name.equals("InLatin-1Supplement") || name.equals("InLatin_1_Supplement")) s = ranges("\u0080\u00ff", false);
            else if (name.equals("InGreek") || name.equals("InGreek_and_Coptic")) s = ranges("\u0370\u03ff", false);
            else if (name.equals("InCyrillic")) s = ranges("\u0400\u04ff", false);
            else return null;
            if (negated) {
                CharSet outer = new CharSet();
                outer.add(s);
                outer.negated = true;
                return outer;
            }
            return s;
        }
    }

    private static final class Parser {
        final String p;
        int pos;
        int groups;
        int flags;
        final HashMap<String, Integer> names = new HashMap<String, Integer>();
        boolean escapeIsChar; // the last escape stood for one character
        private final ArrayList<int[]> backRefs = new ArrayList<int[]>(); // group, pattern index

        Parser(String p, int flags) {
            this.p = p;
            this.flags = flags;
        }

        PatternSyntaxException error(String what) {
            return new PatternSyntaxException(what, p, pos - 1);
        }

        PatternSyntaxException error(String what, int index) {
            return new PatternSyntaxException(what, p, index);
        }

        boolean has(int flag) {
            return (flags & flag) != 0;
        }

        Node literal(String text) {
            Node[] nodes = new Node[text.length()];
            for (int i = 0; i < text.length(); i++) nodes[i] = new CharNode(folded(CharSet.single(text.charAt(i))));
            return new Seq(nodes);
        }

        CharSet folded(CharSet s) {
            if (has(CASE_INSENSITIVE)) {
                s.fold = true;
                s.unicodeFold = has(UNICODE_CASE);
            }
            return s;
        }

        void checkBackRefs() {
        }

        // Whitespace and comments are skipped in COMMENTS mode.
        void skipComments() {
            if (!has(COMMENTS)) return;
            while (pos < p.length()) {
                char c = p.charAt(pos);
                if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\u000b') {
                    pos++;
                } else if (c == '#') {
                    while (pos < p.length() && !isLineTerminator(p.charAt(pos), false)) pos++;
                } else {
                    break;
                }
            }
        }

        Node parseAlternation() {
            ArrayList<Node> alts = new ArrayList<Node>();
            int savedFlags = flags;
            alts.add(parseSequence());
            while (pos < p.length() && p.charAt(pos) == '|') {
                pos++;
                alts.add(parseSequence());
            }
            flags = savedFlags;
            if (alts.size() == 1) return alts.get(0);
            return new Alt(alts.toArray(new Node[alts.size()]));
        }

        Node parseSequence() {
            ArrayList<Node> nodes = new ArrayList<Node>();
            while (true) {
                skipComments();
                if (pos >= p.length()) break;
                char c = p.charAt(pos);
                if (c == '|' || c == ')') break;
                if (c == '\\' && pos + 1 < p.length() && p.charAt(pos + 1) == 'Q') {
                    pos += 2;
                    int e = p.indexOf("\\E", pos);
                    String quoted = e < 0 ? p.substring(pos) : p.substring(pos, e);
                    pos = e < 0 ? p.length() : e + 2;
                    for (int i = 0; i < quoted.length(); i++) {
                        Node atom = new CharNode(folded(CharSet.single(quoted.charAt(i))));
                        if (i == quoted.length() - 1) atom = parseQuantifier(atom);
                        nodes.add(atom);
                    }
                    continue;
                }
                Node atom = parseAtom();
                if (atom == null) continue; // a flag group that changed the flags
                nodes.add(parseQuantifier(atom));
            }
            return new Seq(nodes.toArray(new Node[nodes.size()]));
        }

        Node parseQuantifier(Node atom) {
            skipComments();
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
            } else if (c == '{') {
                int open = pos;
                pos++;
                if (pos >= p.length() || !Character.isDigit(p.charAt(pos))) throw error("Illegal repetition", open);
                min = number();
                max = min;
                if (pos < p.length() && p.charAt(pos) == ',') {
                    pos++;
                    max = (pos < p.length() && p.charAt(pos) == '}') ? Integer.MAX_VALUE : number();
                }
                if (pos >= p.length() || p.charAt(pos) != '}') throw error("Unclosed counted closure", pos);
                pos++;
                if (max < min) throw error("Illegal repetition range", pos - 1);
            } else {
                return atom;
            }
            if (pos < p.length() && p.charAt(pos) == '?') {
                pos++;
                return new Repeat(atom, min, max, true);
            }
            if (pos < p.length() && p.charAt(pos) == '+') {
                pos++;
                return new AtomicNode(new Repeat(atom, min, max, false));
            }
            return new Repeat(atom, min, max, false);
        }

        int number() {
            long v = 0;
            int start = pos;
            while (pos < p.length() && Character.isDigit(p.charAt(pos))) {
                v = v * 10 + (p.charAt(pos++) - '0');
                if (v > Integer.MAX_VALUE) throw error("Illegal repetition range", start);
            }
            if (pos == start) throw error("Illegal repetition", start);
            return (int) v;
        }

        Node group(Node inner, int index) {
            if (pos >= p.length() || p.charAt(pos) != ')') throw error("Unclosed group", p.length());
            pos++;
            return index > 0 ? new Group(inner, index) : inner;
        }

        Node parseAtom() {
            char c = p.charAt(pos++);
            switch (c) {
                case '.': {
                    int kind = has(DOTALL) ? CharSet.NAMED_DOT_ALL : has(UNIX_LINES) ? CharSet.NAMED_DOT_UNIX : CharSet.NAMED_DOT;
                    return new CharNode(CharSet.named(kind, false));
                }
                case '^':
                    return new BeginNode(has(MULTILINE), has(UNIX_LINES));
                case '$':
                    return new EndNode(has(MULTILINE), has(UNIX_LINES), false);
                case '(':
                    return parseGroup();
                case '[':
                    return new CharNode(folded(parseClass()));
                case '\\':
                    return parseEscapeAtom();
                case '*': case '+': case '?':
                    throw error("Dangling meta character '" + c + "'");
                case '{':
                    throw error("Illegal repetition");
                default:
                    return new CharNode(folded(CharSet.single(c)));
            }
        }

        Node parseGroup() {
            int open = pos - 1;
            if (pos >= p.length() || p.charAt(pos) != '?') {
                int index = ++groups;
                Node inner = parseAlternation();
                return group(inner, index);
            }
            pos++;
            if (pos >= p.length()) throw error("Unknown inline modifier", pos);
            char c = p.charAt(pos++);
            switch (c) {
                case ':':
                    return group(parseAlternation(), 0);
                case '=': case '!':
                    return group(new LookNode(parseAlternation(), false, c == '!'), 0);
                case '>':
                    return group(new AtomicNode(parseAlternation()), 0);
                case '<': {
                    if (pos < p.length() && (p.charAt(pos) == '=' || p.charAt(pos) == '!')) {
                        boolean neg = p.charAt(pos++) == '!';
                        return group(new LookNode(parseAlternation(), true, neg), 0);
                    }
                    String name = groupName();
                    if (names.containsKey(name)) throw error("Named capturing group <" + name + "> is already defined", pos - 1);
                    int index = ++groups;
                    names.put(name, Integer.valueOf(index));
                    return group(parseAlternation(), index);
                }
                default: {
                    pos--;
                    int on = 0, off = 0;
                    boolean minus = false;
                    while (pos < p.length()) {
                        char f = p.charAt(pos);
                        int bit;
                        switch (f) {
                            case 'i': bit = CASE_INSENSITIVE; break;
                            case 'm': bit = MULTILINE; break;
                            case 's': bit = DOTALL; break;
                            case 'd': bit = UNIX_LINES; break;
                            case 'u': bit = UNICODE_CASE; break;
                            case 'x': bit = COMMENTS; break;
                            case 'U': bit = UNICODE_CHARACTER_CLASS; break;
                            case '-':
                                if (minus) throw error("Unknown inline modifier", pos);
                                minus = true;
                                pos++;
                                continue;
                            default: bit = 0;
                        }
                        if (bit == 0) break;
                        if (minus) off |= bit;
                        else on |= bit;
                        pos++;
                    }
                    if (pos >= p.length()) throw error("Unknown inline modifier", pos);
                    char end = p.charAt(pos++);
                    if (end == ')') {
                        flags = (flags | on) & ~off;
                        return null;
                    }
                    if (end != ':') throw error("Unknown inline modifier", pos - 1);
                    int saved = flags;
                    flags = (flags | on) & ~off;
                    Node inner = parseAlternation();
                    flags = saved;
                    return group(inner, 0);
                }
            }
        }

        String groupName() {
            int start = pos;
            while (pos < p.length() && Character.isLetterOrDigit(p.charAt(pos)) && p.charAt(pos) < 128) pos++;
            if (pos == start || !Character.isLetter(p.charAt(start)))
                throw error("capturing group name does not start with a Latin letter", pos);
            if (pos >= p.length() || p.charAt(pos) != '>') throw error("named capturing group is missing trailing '>'", pos);
            String name = p.substring(start, pos);
            pos++;
            return name;
        }

        Node parseEscapeAtom() {
            if (pos >= p.length()) throw error("Unexpected internal error", pos);
            char e = p.charAt(pos);
            switch (e) {
                case 'b':
                    pos++;
                    if (pos < p.length() && p.charAt(pos) == '{') throw error("Illegal/unsupported escape sequence");
                    return new BoundaryNode(false);
                case 'B':
                    pos++;
                    return new BoundaryNode(true);
                case 'A':
                    pos++;
                    return new BeginNode(false, false);
                case 'z':
                    pos++;
                    return new EndNode(false, has(UNIX_LINES), true);
                case 'Z':
                    pos++;
                    return new EndNode(false, has(UNIX_LINES), false);
                case 'G':
                    pos++;
                    return new LastMatchNode();
                case 'R': {
                    pos++;
                    Node crlf = new Seq(new Node[] {new CharNode(CharSet.single('\r')), new CharNode(CharSet.single('\n'))});
                    Node one = new CharNode(CharSet.ranges("\n\r\u0085\u0085\u2028\u2029", false));
                    return new AtomicNode(new Alt(new Node[] {crlf, one}));
                }
                case 'k': {
                    pos++;
                    if (pos >= p.length() || p.charAt(pos) != '<') throw error("\\k is not followed by '<' for named capturing group", pos);
                    pos++;
                    String name = groupName();
                    Integer g = names.get(name);
                    if (g == null) throw error("named capturing group <" + name + "> does not exist", pos - 1);
                    return new BackRefNode(g.intValue(), has(CASE_INSENSITIVE), has(UNICODE_CASE));
                }
                default:
                    break;
            }
            if (e >= '1' && e <= '9') {
                int at = pos;
                int g = e - '0';
                pos++;
                // More digits belong to the number while such a group exists.
                while (pos < p.length() && Character.isDigit(p.charAt(pos))) {
                    int next = g * 10 + (p.charAt(pos) - '0');
                    if (next > groups) break;
                    g = next;
                    pos++;
                }
                backRefs.add(new int[] {g, at});
                return new BackRefNode(g, has(CASE_INSENSITIVE), has(UNICODE_CASE));
            }
            return new CharNode(folded(parseEscape(false)));
        }

        /* An escape that stands for characters, after the backslash. */
        CharSet parseEscape(boolean inClass) {
            escapeIsChar = false;
            if (pos >= p.length()) throw error("Unexpected internal error", pos);
            char e = p.charAt(pos++);
            CharSet s = CharSet.escape(e, has(UNICODE_CHARACTER_CLASS));
            if (s != null) return s;
            if (e == 'p' || e == 'P') {
                String name;
                if (pos >= p.length()) throw error("Illegal character property name", pos);
                if (p.charAt(pos) == '{') {
                    int close = p.indexOf('}', pos);
                    if (close < 0) throw error("Unclosed character family", p.length());
                    name = p.substring(pos + 1, close);
                    pos = close + 1;
                } else {
                    name = p.substring(pos, pos + 1);
                    pos++;
                }
                CharSet prop = CharSet.property(name, e == 'P');
                if (prop == null) throw error("Unknown character property name {" + name + "}", pos - 1);
                return prop;
            }
            escapeIsChar = true;
            return CharSet.single(escapedChar(e));
        }

        char hex(int digits) {
            int v = 0;
            for (int i = 0; i < digits; i++) {
                int d = pos < p.length() ? Character.digit(p.charAt(pos), 16) : -1;
                if (d < 0) throw error(digits == 2 ? "Illegal hexadecimal escape sequence" : "Illegal Unicode escape sequence", pos);
                v = v * 16 + d;
                pos++;
            }
            return (char) v;
        }

        char escapedChar(char e) {
            switch (e) {
                case 't': return '\t';
                case 'n': return '\n';
                case 'r': return '\r';
                case 'f': return '\f';
                case 'a': return '\u0007';
                case 'e': return '\u001b';
                case '0': {
                    int v = -1;
                    int digits = 0;
                    while (pos < p.length() && digits < 3) {
                        int d = p.charAt(pos) - '0';
                        if (d < 0 || d > 7) break;
                        int next = (v < 0 ? 0 : v) * 8 + d;
                        if (next > 0377) break;
                        v = next;
                        pos++;
                        digits++;
                    }
                    if (v < 0) throw error("Illegal octal escape sequence", pos);
                    return (char) v;
                }
                case 'x': {
                    if (pos < p.length() && p.charAt(pos) == '{') {
                        int close = p.indexOf('}', pos);
                        if (close < 0 || close == pos + 1) throw error("Unclosed hexadecimal escape sequence", pos);
                        long v = 0;
                        for (int i = pos + 1; i < close; i++) {
                            int d = Character.digit(p.charAt(i), 16);
                            if (d < 0) throw error("Illegal hexadecimal escape sequence", i);
                            v = v * 16 + d;
                            if (v > 0x10FFFF) throw error("Hexadecimal codepoint is too big", i);
                        }
                        pos = close + 1;
                        if (v > 0xFFFF) throw error("Supplementary code points are not supported", pos - 1);
                        return (char) v;
                    }
                    return hex(2);
                }
                case 'u':
                    return hex(4);
                case 'c':
                    if (pos >= p.length()) throw error("Illegal control escape sequence", pos);
                    return (char) (p.charAt(pos++) ^ 64);
                default:
                    if ((e >= 'a' && e <= 'z') || (e >= 'A' && e <= 'Z') || (e >= '0' && e <= '9'))
                        throw error("Illegal/unsupported escape sequence");
                    return e;
            }
        }

        /* A bracketed class, after its "[": unions, ranges, nested classes and "&&" intersections. */
        CharSet parseClass() {
            int open = pos - 1;
            CharSet set = new CharSet();
            if (pos < p.length() && p.charAt(pos) == '^') {
                set.negated = true;
                pos++;
            }
            CharSet current = new CharSet();
            CharSet both = null;
            set.add(current);
            boolean first = true;
            while (true) {
                if (pos >= p.length()) throw error("Unclosed character class", p.length() - 1);
                char c = p.charAt(pos++);
                if (c == ']' && !first) break;
                first = false;
                if (has(COMMENTS) && (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f')) continue;
                if (c == '[') {
                    current.add(parseClass());
                    continue;
                }
                if (c == '&' && pos < p.length() && p.charAt(pos) == '&') {
                    pos++;
                    // What follows "&&" up to the next "&&" or the end of the class is one more operand.
                    if (both == null) {
                        set.subsets.remove(current);
                        both = new CharSet();
                        both.add(current);
                        set.add(both);
                    }
                    current = new CharSet();
                    both.intersect(current);
                    continue;
                }
                char lo = c;
                if (c == '\\') {
                    if (pos < p.length() && p.charAt(pos) == 'Q') {
                        pos++;
                        int e = p.indexOf("\\E", pos);
                        String quoted = e < 0 ? p.substring(pos) : p.substring(pos, e);
                        pos = e < 0 ? p.length() : e + 2;
                        for (int i = 0; i < quoted.length(); i++) current.add(quoted.charAt(i), quoted.charAt(i));
                        continue;
                    }
                    int at = pos;
                    CharSet sub = parseEscape(true);
                    if (!escapeIsChar) {
                        current.add(sub);
                        continue;
                    }
                    lo = sub.ranges.charAt(0);
                }
                if (pos + 1 < p.length() && p.charAt(pos) == '-' && p.charAt(pos + 1) != ']') {
                    int dash = pos;
                    pos++;
                    char hi = p.charAt(pos++);
                    if (hi == '[') throw error("Illegal character range", pos - 1);
                    if (hi == '\\') {
                        CharSet sub = parseEscape(true);
                        if (!escapeIsChar) throw error("Illegal character range", pos - 1);
                        hi = sub.ranges.charAt(0);
                    }
                    if (hi < lo) throw error("Illegal character range", pos - 1);
                    current.add(lo, hi);
                } else {
                    current.add(lo, lo);
                }
            }
            return set;
        }
    }
}
