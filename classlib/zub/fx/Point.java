/* A point: x, y. */
package zub.fx;

public class Point {
    public int x;
    public int y;

    public Point() {
    }

    public Point(int x, int y) {
        this.x = x;
        this.y = y;
    }

    public boolean equals(Object o) {
        return o instanceof Point && ((Point) o).x == x && ((Point) o).y == y;
    }

    public int hashCode() {
        return x * 31 + y;
    }

    public String toString() {
        return "Point[" + x + "," + y + "]";
    }
}
