package app;
public interface Shape { int area(); String name(); }
