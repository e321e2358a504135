package app;
public class Rect extends Base {
  double weight;
  int[] data = new int[4];
  public Rect(int w, int h) { super(w, h); }
  public int area() { return super.area() + 0; }
  public String name() { return "rect"; }
  public int[] copy() { return data.clone(); }
  public long mix(long a, int b, double c) { return a + b + (long) c; }
  public int guarded(int x) {
    try { if (x < 0) throw new RuntimeException("neg"); return x; }
    catch (RuntimeException e) { return -1; }
  }
  public static int twice(int x) { return x * 3; }
  native void poke(int x);
}
