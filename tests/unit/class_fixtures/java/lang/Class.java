package java.lang;
public final class Class<T> {
  private Class() {}
}
