package java.lang;
public class Object {
  public Object() {}
  public native int hashCode();
  public boolean equals(Object o) { return this == o; }
  public String toString() { return "obj"; }
  protected void finalize() throws Throwable {}
  protected native Object clone() throws CloneNotSupportedException;
}
