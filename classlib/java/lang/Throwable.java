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
        appendTrace(sb, "", "", new String[0], 0);
        return sb.toString();
    }

    /**
     * Appends "caption + this", its frames (those it shares at the bottom with
     * the enclosing trace are summed up as "... n more"), its suppressed
     * exceptions and its cause.
     */
    private void appendTrace(StringBuilder sb, String caption, String prefix, String[] enclosing, int depth) {
        sb.append(prefix).append(caption).append(toString()).append('\n');
        String[] frames = frameLines();
        int m = frames.length - 1, n = enclosing.length - 1;
        while (m >= 0 && n >= 0 && frames[m].equals(enclosing[n])) {
            m--;
            n--;
        }
        int common = frames.length - 1 - m;
        for (int i = 0; i <= m; i++) sb.append(prefix).append('\t').append(frames[i]).append('\n');
        if (common != 0) sb.append(prefix).append("\t... ").append(common).append(" more\n");
        if (depth > 50) return;
        if (suppressed != null) {
            for (int i = 0; i < suppressed.size(); i++) {
                suppressed.get(i).appendTrace(sb, "Suppressed: ", prefix + "\t", frames, depth + 1);
            }
        }
        if (cause != null && cause != this) cause.appendTrace(sb, "Caused by: ", prefix, frames, depth + 1);
    }

    /** The frame lines of the trace, "at class.method(File:line)" each. */
    private String[] frameLines() {
        String t = traceText();
        java.util.ArrayList<String> lines = new java.util.ArrayList<String>();
        int i = 0;
        while (i < t.length()) {
            int nl = t.indexOf('\n', i);
            if (nl < 0) nl = t.length();
            String line = t.substring(i, nl).trim();
            if (line.length() > 0) lines.add(line);
            i = nl + 1;
        }
        return lines.toArray(new String[lines.size()]);
    }
}
