// Exceptions: try/catch/finally, nesting, rethrow, custom checked and unchecked exceptions, causes,
// finally with return, multi-catch, try-with-resources with suppressed exceptions, VM-raised exceptions.
public class Exceptions {
    static class AppException extends Exception {
        final int code;

        AppException(String message, int code) {
            super(message);
            this.code = code;
        }
    }

    static class Resource implements AutoCloseable {
        final String name;
        final boolean failOnClose;

        Resource(String name, boolean failOnClose) {
            this.name = name;
            this.failOnClose = failOnClose;
            System.out.println("open " + name);
        }

        public void close() throws Exception {
            System.out.println("close " + name);
            if (failOnClose) throw new IllegalStateException("close failed: " + name);
        }
    }

    static int depth = 0;

    static void fail(int code) throws AppException {
        throw new AppException("failure " + code, code);
    }

    @SuppressWarnings("finally")
    static int finallyWins() {
        try {
            return 1;
        } finally {
            return 2;
        }
    }

    static int finallyRuns(StringBuilder log) {
        int x = 10;
        try {
            return x;
        } finally {
            x = 20;
            log.append("finally-ran x=").append(x);
        }
    }

    static String classify(Object o) {
        try {
            String s = (String) o;
            return "length " + s.length();
        } catch (ClassCastException | NullPointerException e) {
            return e.getClass().getSimpleName();
        }
    }

    public static void main(String[] args) throws Exception {
        try {
            fail(7);
        } catch (AppException e) {
            System.out.println("caught " + e.getMessage() + " code " + e.code);
        } finally {
            System.out.println("finally 1");
        }
        try {
            try {
                throw new IllegalArgumentException("inner");
            } finally {
                System.out.println("inner finally");
            }
        } catch (RuntimeException e) {
            System.out.println("outer caught " + e);
        }
        try {
            try {
                fail(1);
            } catch (AppException e) {
                throw new RuntimeException("wrapped", e);
            }
        } catch (RuntimeException e) {
            System.out.println(e.getMessage() + " cause=" + e.getCause().getMessage() + " " + (e.getCause() instanceof AppException));
        }
        try {
            try {
                throw new UnsupportedOperationException("first");
            } catch (UnsupportedOperationException e) {
                System.out.println("rethrowing " + e.getMessage());
                throw e;
            }
        } catch (Exception e) {
            System.out.println("got it again: " + e.getClass().getName());
        }
        System.out.println(finallyWins());
        StringBuilder log = new StringBuilder();
        System.out.println(finallyRuns(log) + " " + log);
        System.out.println(classify("abc") + " " + classify(5) + " " + classify(null));
        try (Resource a = new Resource("a", false); Resource b = new Resource("b", true)) {
            System.out.println("body");
            throw new IllegalArgumentException("body failed");
        } catch (IllegalArgumentException e) {
            System.out.println("caught " + e.getMessage() + " suppressed " + e.getSuppressed().length + " " + e.getSuppressed()[0].getMessage());
        }
        Object nothing = null;
        try {
            nothing.hashCode();
        } catch (NullPointerException e) {
            System.out.println("NPE");
        }
        try {
            Object x = "string";
            Integer i = (Integer) x;
            System.out.println(i);
        } catch (ClassCastException e) {
            System.out.println("CCE");
        }
        try {
            "abc".charAt(5);
        } catch (StringIndexOutOfBoundsException e) {
            System.out.println("SIOOBE");
        }
        try {
            Integer.parseInt("12x");
        } catch (NumberFormatException e) {
            System.out.println(e.getMessage());
        }
        try {
            throw new Error("custom error");
        } catch (Throwable t) {
            System.out.println(t + " " + (t instanceof Exception));
        }
        Throwable t = new Exception("top", new IllegalStateException("root"));
        System.out.println(t.getCause() + " | " + new RuntimeException(new Exception("inner")).getMessage());
        int count = 0;
        for (int i = 0; i < 1000; i++) {
            try {
                if (i % 3 == 0) throw new AppException("loop", i);
                count++;
            } catch (AppException e) {
                count += 2;
            } finally {
                count += 1;
            }
        }
        System.out.println(count);
    }
}

// expect: caught failure 7 code 7
// expect: finally 1
// expect: inner finally
// expect: outer caught java.lang.IllegalArgumentException: inner
// expect: wrapped cause=failure 1 true
// expect: rethrowing first
// expect: got it again: java.lang.UnsupportedOperationException
// expect: 2
// expect: 10 finally-ran x=20
// expect: length 3 ClassCastException NullPointerException
// expect: open a
// expect: open b
// expect: body
// expect: close b
// expect: close a
// expect: caught body failed suppressed 1 close failed: b
// expect: NPE
// expect: CCE
// expect: SIOOBE
// expect: For input string: "12x"
// expect: java.lang.Error: custom error false
// expect: java.lang.IllegalStateException: root | java.lang.Exception: inner
// expect: 2334
