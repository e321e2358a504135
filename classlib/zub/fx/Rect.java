/* A rectangle: x, y, width, height. */
package zub.fx;

public class Rect {
    public int x;
    public int y;
    public int width;
    public int height;

    public Rect() {
    }

    public Rect(int x, int y, int width, int height) {
        set(x, y, width, height);
    }

    public Rect set(int x, int y, int width, int height) {
        this.x = x;
        this.y = y;
        this.width = width;
        this.height = height;
        return this;
    }

    public boolean contains(int px, int py) {
        return px >= x && py >= y && px - x < width && py - y < height;
    }

    public boolean isEmpty() {
        return width <= 0 || height <= 0;
    }

    public boolean equals(Object o) {
        if (!(o instanceof Rect)) return false;
        Rect r = (Rect) o;
        return r.x == x && r.y == y && r.width == width && r.height == height;
    }

    public int hashCode() {
        return ((x * 31 + y) * 31 + width) * 31 + height;
    }

    public String toString() {
        return "Rect[" + x + "," + y + "," + width + "," + height + "]";
    }
}
