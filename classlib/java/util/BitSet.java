/* A growable vector of bits in 64-bit words. */
package java.util;

import java.util.stream.IntStream;
import java.util.stream.StreamSupport;

public class BitSet implements Cloneable, java.io.Serializable {
    private long[] words;
    private int inUse; // words up to the last non-zero one

    public BitSet() {
        words = new long[1];
    }

    public BitSet(int nbits) {
        if (nbits < 0) throw new NegativeArraySizeException("nbits < 0: " + nbits);
        words = new long[(nbits + 63) >>> 6];
    }

    private BitSet(long[] w) {
        words = w;
        inUse = w.length;
        trim();
    }

    public static BitSet valueOf(long[] longs) {
        int n = longs.length;
        while (n > 0 && longs[n - 1] == 0) n--;
        return new BitSet(Arrays.copyOf(longs, n));
    }

    public static BitSet valueOf(byte[] bytes) {
        int n = bytes.length;
        while (n > 0 && bytes[n - 1] == 0) n--;
        long[] w = new long[(n + 7) / 8];
        for (int i = 0; i < n; i++) w[i >>> 3] |= (bytes[i] & 0xFFL) << (8 * (i & 7));
        return new BitSet(w);
    }

    public long[] toLongArray() {
        return Arrays.copyOf(words, inUse);
    }

    public byte[] toByteArray() {
        if (inUse == 0) return new byte[0];
        int len = 8 * (inUse - 1);
        for (long x = words[inUse - 1]; x != 0; x >>>= 8) len++;
        byte[] b = new byte[len];
        for (int i = 0; i < len; i++) b[i] = (byte) (words[i >>> 3] >>> (8 * (i & 7)));
        return b;
    }

    private void trim() {
        while (inUse > 0 && words[inUse - 1] == 0) inUse--;
    }

    private void ensure(int wordsRequired) {
        if (words.length < wordsRequired) words = Arrays.copyOf(words, Math.max(2 * words.length, wordsRequired));
        if (inUse < wordsRequired) inUse = wordsRequired;
    }

    private static void checkIndex(int bitIndex) {
        if (bitIndex < 0) throw new IndexOutOfBoundsException("bitIndex < 0: " + bitIndex);
    }

    private static void checkRange(int from, int to) {
        if (from < 0) throw new IndexOutOfBoundsException("fromIndex < 0: " + from);
        if (to < 0) throw new IndexOutOfBoundsException("toIndex < 0: " + to);
        if (from > to) throw new IndexOutOfBoundsException("fromIndex: " + from + " > toIndex: " + to);
    }

    public boolean get(int bitIndex) {
        checkIndex(bitIndex);
        int w = bitIndex >>> 6;
        return w < inUse && (words[w] & (1L << bitIndex)) != 0;
    }

    public BitSet get(int fromIndex, int toIndex) {
        checkRange(fromIndex, toIndex);
        BitSet r = new BitSet(Math.max(0, Math.min(toIndex, length()) - fromIndex));
        for (int i = nextSetBit(fromIndex); i >= 0 && i < toIndex; i = nextSetBit(i + 1)) r.set(i - fromIndex);
        return r;
    }

    public void set(int bitIndex) {
        checkIndex(bitIndex);
        int w = bitIndex >>> 6;
        ensure(w + 1);
        words[w] |= 1L << bitIndex;
    }

    public void set(int bitIndex, boolean value) {
        if (value) set(bitIndex);
        else clear(bitIndex);
    }

    public void set(int fromIndex, int toIndex) {
        checkRange(fromIndex, toIndex);
        if (fromIndex == toIndex) return;
        ensure(((toIndex - 1) >>> 6) + 1);
        for (int i = fromIndex; i < toIndex; i++) words[i >>> 6] |= 1L << i;
    }

    public void set(int fromIndex, int toIndex, boolean value) {
        if (value) set(fromIndex, toIndex);
        else clear(fromIndex, toIndex);
    }

    public void clear(int bitIndex) {
        checkIndex(bitIndex);
        int w = bitIndex >>> 6;
        if (w >= inUse) return;
        words[w] &= ~(1L << bitIndex);
        trim();
    }

    public void clear(int fromIndex, int toIndex) {
        checkRange(fromIndex, toIndex);
        int end = Math.min(toIndex, inUse << 6);
        for (int i = fromIndex; i < end; i++) words[i >>> 6] &= ~(1L << i);
        trim();
    }

    public void clear() {
        Arrays.fill(words, 0L);
        inUse = 0;
    }

    public void flip(int bitIndex) {
        checkIndex(bitIndex);
        int w = bitIndex >>> 6;
        ensure(w + 1);
        words[w] ^= 1L << bitIndex;
        trim();
    }

    public void flip(int fromIndex, int toIndex) {
        checkRange(fromIndex, toIndex);
        if (fromIndex == toIndex) return;
        ensure(((toIndex - 1) >>> 6) + 1);
        for (int i = fromIndex; i < toIndex; i++) words[i >>> 6] ^= 1L << i;
        trim();
    }

    public int nextSetBit(int fromIndex) {
        if (fromIndex < 0) throw new IndexOutOfBoundsException("fromIndex < 0: " + fromIndex);
        int w = fromIndex >>> 6;
        if (w >= inUse) return -1;
        long word = words[w] & (-1L << fromIndex);
        while (true) {
            if (word != 0) return (w << 6) + Long.numberOfTrailingZeros(word);
            if (++w == inUse) return -1;
            word = words[w];
        }
    }

    public int nextClearBit(int fromIndex) {
        if (fromIndex < 0) throw new IndexOutOfBoundsException("fromIndex < 0: " + fromIndex);
        int w = fromIndex >>> 6;
        if (w >= inUse) return fromIndex;
        long word = ~words[w] & (-1L << fromIndex);
        while (true) {
            if (word != 0) return (w << 6) + Long.numberOfTrailingZeros(word);
            if (++w == inUse) return inUse << 6;
            word = ~words[w];
        }
    }

    public int previousSetBit(int fromIndex) {
        if (fromIndex < 0) {
            if (fromIndex == -1) return -1;
            throw new IndexOutOfBoundsException("fromIndex < -1: " + fromIndex);
        }
        for (int i = Math.min(fromIndex, (inUse << 6) - 1); i >= 0; i--) if (get(i)) return i;
        return -1;
    }

    public int previousClearBit(int fromIndex) {
        if (fromIndex < 0) {
            if (fromIndex == -1) return -1;
            throw new IndexOutOfBoundsException("fromIndex < -1: " + fromIndex);
        }
        for (int i = fromIndex; i >= 0; i--) if (!get(i)) return i;
        return -1;
    }

    public int length() {
        if (inUse == 0) return 0;
        return 64 * (inUse - 1) + (64 - Long.numberOfLeadingZeros(words[inUse - 1]));
    }

    public boolean isEmpty() {
        return inUse == 0;
    }

    public boolean intersects(BitSet set) {
        for (int i = Math.min(inUse, set.inUse) - 1; i >= 0; i--) if ((words[i] & set.words[i]) != 0) return true;
        return false;
    }

    public int cardinality() {
        int n = 0;
        for (int i = 0; i < inUse; i++) n += Long.bitCount(words[i]);
        return n;
    }

    public void and(BitSet set) {
        if (this == set) return;
        while (inUse > set.inUse) words[--inUse] = 0;
        for (int i = 0; i < inUse; i++) words[i] &= set.words[i];
        trim();
    }

    public void or(BitSet set) {
        if (this == set) return;
        ensure(set.inUse);
        for (int i = 0; i < set.inUse; i++) words[i] |= set.words[i];
        trim();
    }

    public void xor(BitSet set) {
        ensure(set.inUse);
        for (int i = 0; i < set.inUse; i++) words[i] ^= set.words[i];
        trim();
    }

    public void andNot(BitSet set) {
        for (int i = Math.min(inUse, set.inUse) - 1; i >= 0; i--) words[i] &= ~set.words[i];
        trim();
    }

    public int size() {
        return words.length * 64;
    }

    public IntStream stream() {
        return StreamSupport.intStream(new PrimitiveIterator.OfInt() {
            int next = nextSetBit(0);

            public boolean hasNext() {
                return next >= 0;
            }

            public int nextInt() {
                if (next < 0) throw new NoSuchElementException();
                int i = next;
                next = i == Integer.MAX_VALUE ? -1 : nextSetBit(i + 1);
                return i;
            }
        }, false);
    }

    public int hashCode() {
        long h = 1234;
        for (int i = inUse; --i >= 0;) h ^= words[i] * (i + 1);
        return (int) ((h >> 32) ^ h);
    }

    public boolean equals(Object obj) {
        if (!(obj instanceof BitSet)) return false;
        if (this == obj) return true;
        BitSet set = (BitSet) obj;
        if (inUse != set.inUse) return false;
        for (int i = 0; i < inUse; i++) if (words[i] != set.words[i]) return false;
        return true;
    }

    public Object clone() {
        try {
            BitSet c = (BitSet) super.clone();
            c.words = words.clone();
            return c;
        } catch (CloneNotSupportedException e) {
            throw new InternalError(e);
        }
    }

    public String toString() {
        StringBuilder b = new StringBuilder("{");
        for (int i = nextSetBit(0); i >= 0; i = nextSetBit(i + 1)) {
            if (b.length() > 1) b.append(", ");
            b.append(i);
        }
        return b.append('}').toString();
    }
}
