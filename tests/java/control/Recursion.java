// Recursion: deep call chains, mutual recursion, recursion with objects, and memoised recursion.
import java.util.HashMap;

public class Recursion {
    static long fib(int n) {
        return n < 2 ? n : fib(n - 1) + fib(n - 2);
    }

    static HashMap<Integer, Long> memo = new HashMap<Integer, Long>();

    static long fibMemo(int n) {
        if (n < 2) return n;
        Long cached = memo.get(n);
        if (cached != null) return cached;
        long v = fibMemo(n - 1) + fibMemo(n - 2);
        memo.put(n, v);
        return v;
    }

    static int depth(int n) {
        return n == 0 ? 0 : 1 + depth(n - 1);
    }

    static boolean isEven(int n) {
        return n == 0 || isOdd(n - 1);
    }

    static boolean isOdd(int n) {
        return n != 0 && isEven(n - 1);
    }

    static int ackermann(int m, int n) {
        if (m == 0) return n + 1;
        if (n == 0) return ackermann(m - 1, 1);
        return ackermann(m - 1, ackermann(m, n - 1));
    }

    static void hanoi(int n, char from, char to, char via, StringBuilder moves) {
        if (n == 0) return;
        hanoi(n - 1, from, via, to, moves);
        moves.append(from).append(to).append(' ');
        hanoi(n - 1, via, to, from, moves);
    }

    static class Node {
        int value;
        Node left, right;

        Node(int v) {
            value = v;
        }

        void insert(int v) {
            if (v < value) {
                if (left == null) left = new Node(v); else left.insert(v);
            } else {
                if (right == null) right = new Node(v); else right.insert(v);
            }
        }

        void inOrder(StringBuilder sb) {
            if (left != null) left.inOrder(sb);
            sb.append(value).append(' ');
            if (right != null) right.inOrder(sb);
        }

        int height() {
            return 1 + Math.max(left == null ? 0 : left.height(), right == null ? 0 : right.height());
        }
    }

    public static void main(String[] args) {
        System.out.println(fib(20) + " " + fibMemo(90));
        System.out.println(depth(3000));
        System.out.println(isEven(1000) + " " + isOdd(777));
        System.out.println(ackermann(2, 3));
        StringBuilder moves = new StringBuilder();
        hanoi(4, 'A', 'C', 'B', moves);
        System.out.println(moves.toString().trim().split(" ").length + " " + moves.substring(0, 11));
        Node root = new Node(50);
        int[] values = {30, 70, 20, 40, 60, 80, 35, 45, 65};
        for (int v : values) root.insert(v);
        StringBuilder sb = new StringBuilder();
        root.inOrder(sb);
        System.out.println(sb.toString().trim() + " height " + root.height());
    }
}

// expect: 6765 2880067194370816120
// expect: 3000
// expect: true true
// expect: 9
// expect: 15 AB AC BC AB
// expect: 20 30 35 40 45 50 60 65 70 80 height 4
