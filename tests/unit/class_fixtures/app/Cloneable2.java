package app;
public interface Cloneable2 extends Shape { int sides(); }
