/* The root of everything that can be thrown. The VM fills the first two
 * fields: the message (when it raises an exception itself, without running a
 * constructor) and the stack-trace text (whenever a throwable is allocated). */
package java.lang;

import java.io.PrintStream;
import java.io.PrintWriter;
import zub.sys.Vm;

public class Throwable implements java.io.Serializable {
    private String detailMessage;
    /** "\n\tat class.method(File:line)" per frame, innermost first; written by the VM. */
    private String stackTraceText;
    private Throwable cause;
    private boolean causeSet;
    private java.util.ArrayList<Throwable> suppressed;

    /** Records the current call stack into this throwable, leaving out `skip` innermost frames. */
    private native void fillInStackTrace(int skip);

    public Throwable() {
    }

    public Throwable(String message) {
        detailMessage = message;
    }

    public Throwable(String message, Throwable cause) {
        detailMessage = message;
        this.cause = cause;
        causeSet = true;
    }

    public Throwable(Throwable cause) {
        detailMessage = cause == null ? null : cause.toString();
        this.cause = cause;
        causeSet = true;
    }

    protected Throwable(String message, Throwable cause, boolean enableSuppression, boolean writableStackTrace) {
        this(message, cause);
    }

    public String getMessage() {
        return detailMessage;
    }

    public String getLocalizedMessage() {
        return getMessage();
    }

    public Throwable getCause() {
        return cause;
    }

    public Throwable initCause(Throwable cause) {
        if (causeSet) throw new IllegalStateException("Can't overwrite cause with " + cause, this);
        if (cause == this) throw new IllegalArgumentException("Self-causation not permitted", this);
        this.cause = cause;
        causeSet = true;
        return this;
    }

    public Throwable fillInStackTrace() {
        fillInStackTrace(2);
        return this;
    }

    public String toString() {
        String s = getClass().getName();
        String message = getLocalizedMessage();
        return message != null ? s + ": " + message : s;
    }

    public final void addSuppressed(Throwable exception) {
        if (exception == this) throw new IllegalArgumentException("Self-suppression not permitted", exception);
        if (exception == null) throw new NullPointerException("Cannot suppress a null exception.");
        if (suppressed == null) suppressed = new java.util.ArrayList<Throwable>();
        suppressed.add(exception);
    }

    public final Throwable[] getSuppressed() {
        if (suppressed == null) return new Throwable[0];
        return suppressed.toArray(new Throwable[suppressed.size()]);
    }

    /** The frames of the recorded stack trace. */
    public StackTraceElement[] getStackTrace() {
        return StackTraceElement.parse(traceText());
    }

    public void setStackTrace(StackTraceElement[] stackTrace) {
        StringBuilder sb = new StringBuilder();
        for (int i = 0; i < stackTrace.length; i++) sb.append("\n\tat ").append(stackTrace[i]);
        stackTraceText = sb.toString();
    }

    /**
     * The recorded trace without the frames below a program's main method
     * (the reflective call through which the application object runs it).
     */
    private String traceText() {
        String t = Vm.nativeGetStackTrace(this);
        if (t == null) return "";
        int at = t.indexOf(MAIN_CALL);
        while (at >= 0) {
            int next = t.indexOf('\n', at + 1);
            if (next >= 0 && t.startsWith(MAIN_RUNNER, next)) return t.substring(0, at);
            at = t.indexOf(MAIN_CALL, at + 1);
        }
        return t;
    }

    private static final String MAIN_CALL = "\n\tat zub.reflect.Method.nativeInvoke(";
    private static final String MAIN_RUNNER = "\n\tat zub.ui.mApp.runMain(";

    public void printStackTrace() {
        printStackTrace(System.err);
    }

    public void printStackTrace(PrintStream s) {
        s.print(fullTrace());
        s.flush();
    }

    public void printStackTrace(PrintWriter s) {
        s.print(fullTrace());
        s.flush();
    }

    /** This throwable, its trace, its suppressed exceptions and its causes, as the standard format lays them out. */
    private String fullTrace() {
        StringBuilder sb = new StringBuilder();
        appendTrace(sb, "", "");
        return sb.toString();
    }

    private void appendTrace(StringBuilder sb, String caption, String prefix) {
        sb.append(prefix).append(caption).append(toString());
        String trace = traceText();
        if (prefix.length() > 0) trace = trace.replace("\n", "\n" + prefix);
        sb.append(trace).append('\n');
        if (suppressed != null) {
            for (int i = 0; i < suppressed.size(); i++) {
                suppressed.get(i).appendTrace(sb, "Suppressed: ", prefix + "\t");
            }
        }
        Throwable c = cause;
        int depth = 0;
        if (c != null && c != this && depth < 100) c.appendTrace(sb, "Caused by: ", prefix);
    }
}
