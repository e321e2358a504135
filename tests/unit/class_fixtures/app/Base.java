package app;
public abstract class Base implements Shape {
  public static final long BIG = 0x1122334455667788L;
  public static final int SMALL = 123456;
  public static final String TEXT = "base";
  public static final double PI = 3.25;
  static int counter;
  protected int w, h;
  protected long stamp;
  Base(int w, int h) { this.w = w; this.h = h; counter++; }
  public int area() { return w * h; }
  private int secret() { return 7; }
  public static int twice(int x) { return x * 2; }
  public String name() { return TEXT; }
}
