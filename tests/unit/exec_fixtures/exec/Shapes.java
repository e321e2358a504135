package exec;

interface Shape {
    int area();
}

abstract class Base implements Shape {
    int describe() { return area() + kind(); }
    abstract int kind();
}

class Rect extends Base {
    final int w, h;
    Rect(int w, int h) { this.w = w; this.h = h; }
    public int area() { return w * h; }
    int kind() { return 1; }
}

class Square extends Rect {
    Square(int side) { super(side, side); }
    int kind() { return 2; }
}

class Counter {
    static int total;
    private int count;
    void bump() { count++; total++; }
}
