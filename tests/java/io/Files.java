// Files: writing, appending and reading back a file, its size, renaming, listing a directory and
// deleting, with the errors for missing files.
import java.io.*;
import java.util.Arrays;

public class Files {
    public static void main(String[] args) throws IOException {
        File dir = new File("/tmp", "zub-files-" + Long.toHexString(System.currentTimeMillis()) + "-" + (int) (Math.random() * 1e6));
        System.out.println(dir.exists() + " " + dir.mkdir() + " " + dir.exists() + " " + dir.isDirectory() + " " + dir.isFile());
        File f = new File(dir, "notes.txt");
        PrintWriter pw = new PrintWriter(new FileWriter(f));
        pw.println("line one");
        pw.println("line two \u00e9");
        pw.close();
        System.out.println(f.exists() + " " + f.isFile() + " " + f.length() + " " + f.getName() + " " + f.getParentFile().equals(dir));
        FileWriter more = new FileWriter(f, true);
        more.write("line three\n");
        more.close();
        BufferedReader br = new BufferedReader(new FileReader(f));
        String line;
        while ((line = br.readLine()) != null) System.out.println("> " + line);
        br.close();
        FileOutputStream fos = new FileOutputStream(new File(dir, "data.bin"));
        for (int i = 0; i < 1000; i++) fos.write(i);
        fos.write(new byte[] {1, 2, 3}, 1, 2);
        fos.close();
        FileInputStream fis = new FileInputStream(new File(dir, "data.bin"));
        byte[] buf = new byte[4096];
        int total = 0, r, sum = 0;
        while ((r = fis.read(buf)) > 0) {
            for (int i = 0; i < r; i++) sum += buf[i] & 0xFF;
            total += r;
        }
        fis.close();
        System.out.println(total + " " + sum);
        File renamed = new File(dir, "renamed.txt");
        System.out.println(f.renameTo(renamed) + " " + f.exists() + " " + renamed.exists());
        String[] names = dir.list();
        Arrays.sort(names);
        System.out.println(Arrays.toString(names));
        try {
            new FileInputStream(new File(dir, "missing.txt"));
        } catch (FileNotFoundException e) {
            System.out.println("FileNotFoundException");
        }
        new FileOutputStream(renamed).close();
        System.out.println(renamed.length());
        for (File child : dir.listFiles()) child.delete();
        System.out.println(dir.delete() + " " + dir.exists());
    }
}

// expect: false true true true false
// expect: true true 21 notes.txt true
// expect: > line one
// expect: > line two é
// expect: > line three
// expect: 1002 124721
// expect: true false true
// expect: [data.bin, renamed.txt]
// expect: FileNotFoundException
// expect: 0
// expect: true false
