package app;
// Class literals: a pooled class lists them for ldc.
public class Literals {
  static Object square() { return Square.class; }
  static Object ints() { return int[].class; }
  static Object squares() { return Square[].class; }
  static Object again() { return Square.class; }
}
