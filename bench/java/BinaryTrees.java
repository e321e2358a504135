/* Allocation churn with a live set: builds and walks many short-lived complete
 * binary trees while one long-lived tree stays reachable, so the collector
 * runs often with live data to keep.
 * Argument: maximum depth (default 16). */
public final class BinaryTrees {
    static final class Node {
        final Node left, right;

        Node(Node left, Node right) {
            this.left = left;
            this.right = right;
        }

        int check() {
            return left == null ? 1 : 1 + left.check() + right.check();
        }
    }

    static Node build(int depth) {
        return depth == 0 ? new Node(null, null) : new Node(build(depth - 1), build(depth - 1));
    }

    public static void main(String[] args) {
        int maxDepth = args.length > 0 ? Integer.parseInt(args[0]) : 16;
        int minDepth = 4;
        if (maxDepth < minDepth + 2) {
            maxDepth = minDepth + 2;
        }
        long checksum = build(maxDepth + 1).check();
        Node longLived = build(maxDepth);
        for (int depth = minDepth; depth <= maxDepth; depth += 2) {
            int iterations = 1 << (maxDepth - depth + minDepth);
            long check = 0;
            for (int i = 0; i < iterations; i++) {
                check += build(depth).check();
            }
            checksum = checksum * 31 + check;
        }
        checksum = checksum * 31 + longLived.check();
        System.out.println("trees depth " + maxDepth + " checksum " + checksum);
    }
}
