// Runs several test programs (by class name) in this one JVM, each with its standard output
// captured into OUTDIR/<name>.out, so the checks that run every program with the library's
// classes do not start a JVM per program.
package zubcheck;

import java.io.ByteArrayOutputStream;
import java.io.FileOutputStream;
import java.io.PrintStream;

public class RunPrograms {
    public static void main(String[] args) throws Exception {
        String outDir = args[0];
        PrintStream realOut = System.out;
        for (int i = 1; i < args.length; i++) {
            ByteArrayOutputStream captured = new ByteArrayOutputStream();
            System.setOut(new PrintStream(captured, true, "UTF-8"));
            try {
                Class.forName("zubcheck." + args[i]).getMethod("main", String[].class).invoke(null, (Object) new String[0]);
            } catch (java.lang.reflect.InvocationTargetException e) {
                e.getCause().printStackTrace();
            } finally {
                System.out.flush();
                System.setOut(realOut);
            }
            FileOutputStream f = new FileOutputStream(outDir + "/" + args[i] + ".out");
            f.write(captured.toByteArray());
            f.close();
        }
    }
}
