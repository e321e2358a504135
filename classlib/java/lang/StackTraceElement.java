/* One frame of a recorded stack trace, read back from the trace text. */
package java.lang;

public final class StackTraceElement implements java.io.Serializable {
    private final String declaringClass;
    private final String methodName;
    private final String fileName;
    private final int lineNumber;

    public StackTraceElement(String declaringClass, String methodName, String fileName, int lineNumber) {
        this.declaringClass = declaringClass;
        this.methodName = methodName;
        this.fileName = fileName;
        this.lineNumber = lineNumber;
    }

    public String getClassName() {
        return declaringClass;
    }

    public String getMethodName() {
        return methodName;
    }

    public String getFileName() {
        return fileName;
    }

    public int getLineNumber() {
        return lineNumber;
    }

    public boolean isNativeMethod() {
        return lineNumber == -2;
    }

    public String toString() {
        String where;
        if (lineNumber == -2) {
            where = (fileName == null ? "" : fileName) + ":<native method>";
        } else if (fileName == null) {
            where = "Unknown Source";
        } else if (lineNumber >= 0) {
            where = fileName + ":" + lineNumber;
        } else {
            where = fileName;
        }
        return declaringClass + "." + methodName + "(" + where + ")";
    }

    public boolean equals(Object o) {
        if (!(o instanceof StackTraceElement)) return false;
        StackTraceElement e = (StackTraceElement) o;
        return e.declaringClass.equals(declaringClass) && e.methodName.equals(methodName)
                && e.lineNumber == lineNumber && (fileName == null ? e.fileName == null : fileName.equals(e.fileName));
    }

    public int hashCode() {
        return declaringClass.hashCode() * 31 + methodName.hashCode() + lineNumber;
    }

    /** Frames of "\n\tat class.method(File:line)" lines. */
    static StackTraceElement[] parse(String text) {
        java.util.ArrayList<StackTraceElement> list = new java.util.ArrayList<StackTraceElement>();
        String[] lines = text.split("\n");
        for (int i = 0; i < lines.length; i++) {
            String l = lines[i].trim();
            if (!l.startsWith("at ")) continue;
            l = l.substring(3);
            int paren = l.indexOf('(');
            String name = paren < 0 ? l : l.substring(0, paren);
            String loc = paren < 0 ? "" : l.substring(paren + 1, l.length() - (l.endsWith(")") ? 1 : 0));
            int dot = name.lastIndexOf('.');
            String cls = dot < 0 ? "" : name.substring(0, dot);
            String method = name.substring(dot + 1);
            String file = loc;
            int line = -1;
            int colon = loc.lastIndexOf(':');
            if (colon >= 0) {
                file = loc.substring(0, colon);
                String n = loc.substring(colon + 1);
                if (n.equals("<native method>")) {
                    line = -2;
                } else {
                    try {
                        line = Integer.parseInt(n);
                    } catch (NumberFormatException e) {
                        line = -1;
                    }
                }
            }
            list.add(new StackTraceElement(cls, method, file.length() == 0 ? null : file, line));
        }
        return list.toArray(new StackTraceElement[list.size()]);
    }
}
