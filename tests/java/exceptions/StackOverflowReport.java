// A stack overflow is reported with its name and trace: caught, its trace keeps the innermost
// 1024 frames; uncaught in a thread, the report names the thread and the error and prints at
// most that many frames.
import java.io.ByteArrayOutputStream;
import java.io.PrintStream;

public class StackOverflowReport {
    static int depth;

    static int recurse(int n) {
        depth++;
        return recurse(n + 1) + 1;
    }

    public static void main(String[] args) throws Exception {
        try {
            recurse(0);
        } catch (StackOverflowError e) {
            StackTraceElement[] trace = e.getStackTrace();
            System.out.println(e + " deep " + (depth > 400) + " frames " + trace.length + " top " + trace[0].getMethodName());
        }
        depth = 0;
        try {
            recurse(0);
        } catch (StackOverflowError e) {
            System.out.println("again " + (depth > 400));
        }
        ByteArrayOutputStream captured = new ByteArrayOutputStream();
        PrintStream err = System.err;
        System.setErr(new PrintStream(captured, true));
        Thread t = new Thread("deep") {
            public void run() {
                recurse(0);
            }
        };
        t.start();
        t.join();
        System.setErr(err);
        String[] lines = captured.toString().split("\n");
        System.out.println(lines[0]);
        System.out.println(lines[1].startsWith("\tat "));
        System.out.println(lines.length > 100 && lines.length <= 1025);
        System.out.println("end");
    }
}
// expect: java.lang.StackOverflowError deep true frames 1024 top recurse
// expect: again true
// expect: Exception in thread "deep" java.lang.StackOverflowError
// expect: true
// expect: true
// expect: end
