package java.lang;
public class Throwable { private String message; public Throwable() {} public Throwable(String m) { message = m; } }
