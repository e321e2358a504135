package app;
public class Square extends Rect implements Cloneable2 {
  public Square(int s) { super(s, s); }
  public int sides() { return 4; }
  public int area() { return w * w; }
  public int useShape(Shape s) { return s.area() + Base.counter + twice(2); }
}
