/* A file or directory name, and questions about it, over the VM's file natives. */
package java.io;

import java.util.ArrayList;

public class File implements Serializable, Comparable<File> {
    public static final char separatorChar = '/';
    public static final String separator = "/";
    public static final char pathSeparatorChar = ':';
    public static final String pathSeparator = ":";

    private final String path;

    public File(String pathname) {
        if (pathname == null) throw new NullPointerException();
        path = normalize(pathname);
    }

    public File(String parent, String child) {
        if (child == null) throw new NullPointerException();
        path = parent == null ? normalize(child) : join(normalize(parent), normalize(child));
    }

    public File(File parent, String child) {
        this(parent == null ? null : parent.path, child);
    }

    private static String normalize(String p) {
        StringBuilder sb = new StringBuilder();
        for (int i = 0; i < p.length(); i++) {
            char c = p.charAt(i);
            if (c == '/' && sb.length() > 0 && sb.charAt(sb.length() - 1) == '/') continue;
            sb.append(c);
        }
        if (sb.length() > 1 && sb.charAt(sb.length() - 1) == '/') sb.setLength(sb.length() - 1);
        return sb.toString();
    }

    private static String join(String parent, String child) {
        if (parent.length() == 0) return child;
        if (parent.endsWith("/")) return parent + child;
        return parent + "/" + child;
    }

    private zub.io.File vmFile() {
        zub.io.File f = new zub.io.File();
        f.name = path;
        return f;
    }

    public String getName() {
        int i = path.lastIndexOf('/');
        return path.substring(i + 1);
    }

    public String getParent() {
        int i = path.lastIndexOf('/');
        if (i < 0) return null;
        if (i == 0) return path.length() > 1 ? "/" : null;
        return path.substring(0, i);
    }

    public File getParentFile() {
        String p = getParent();
        return p == null ? null : new File(p);
    }

    public String getPath() {
        return path;
    }

    public boolean isAbsolute() {
        return path.startsWith("/");
    }

    public String getAbsolutePath() {
        if (isAbsolute()) return path;
        String dir = System.getProperty("user.dir");
        if (dir == null) return path;
        return path.length() == 0 ? dir : join(dir, path);
    }

    public File getAbsoluteFile() {
        return new File(getAbsolutePath());
    }

    /** The absolute path with "." and ".." parts resolved (links are not followed). */
    public String getCanonicalPath() throws IOException {
        String abs = getAbsolutePath();
        ArrayList<String> parts = new ArrayList<String>();
        int start = 1;
        while (start <= abs.length()) {
            int end = abs.indexOf('/', start);
            if (end < 0) end = abs.length();
            String part = abs.substring(start, end);
            if (part.equals("..")) {
                if (!parts.isEmpty()) parts.remove(parts.size() - 1);
            } else if (part.length() > 0 && !part.equals(".")) {
                parts.add(part);
            }
            start = end + 1;
        }
        if (parts.isEmpty()) return "/";
        StringBuilder sb = new StringBuilder();
        for (int i = 0; i < parts.size(); i++) sb.append('/').append(parts.get(i));
        return sb.toString();
    }

    public File getCanonicalFile() throws IOException {
        return new File(getCanonicalPath());
    }

    public boolean exists() {
        return vmFile().exists();
    }

    public boolean isDirectory() {
        return vmFile().isDirectory();
    }

    public boolean isFile() {
        zub.io.File f = vmFile();
        return f.exists() && !f.isDirectory();
    }

    public boolean canRead() {
        return exists();
    }

    public boolean canWrite() {
        return exists() && (vmFile().nativeGetSetPermissionsAndFlags(true, 0, 0) & 32768) == 0;
    }

    public long length() {
        return isFile() ? vmFile().getLength() & 0xFFFFFFFFL : 0L;
    }

    /** Milliseconds since 1970 of the last change, 0 when the file does not exist. */
    public long lastModified() {
        return zub.io.FileTimes.lastWriteMillis(path);
    }

    public boolean delete() {
        return vmFile().delete();
    }

    public void deleteOnExit() {
        vmFile().deleteOnExit();
    }

    public boolean mkdir() {
        return vmFile().createDir();
    }

    public boolean mkdirs() {
        if (exists()) return false;
        if (mkdir()) return true;
        File parent = getParentFile();
        return parent != null && (parent.mkdirs() || parent.exists()) && mkdir();
    }

    public boolean renameTo(File dest) {
        return vmFile().move(dest.vmFile());
    }

    public boolean createNewFile() throws IOException {
        if (exists()) return false;
        zub.io.RandomAccessFile f = new zub.io.RandomAccessFile(path, zub.io.RandomAccessFile.WRITE_ONLY);
        if (!f.wasOpened()) throw new IOException(f.error);
        f.close();
        return true;
    }

    /** The names in this directory, sorted by name; null when this is not a directory. */
    public String[] list() {
        if (!isDirectory()) return null;
        String[] names = vmFile().doList(null, 128);
        return names == null ? new String[0] : names;
    }

    public File[] listFiles() {
        String[] names = list();
        if (names == null) return null;
        File[] files = new File[names.length];
        for (int i = 0; i < names.length; i++) files[i] = new File(this, names[i]);
        return files;
    }

    public static File createTempFile(String prefix, String suffix) throws IOException {
        String dir = System.getProperty("java.io.tmpdir", "/tmp");
        for (int i = 0; i < 1000; i++) {
            File f = new File(dir, prefix + Math.abs(new java.util.Random().nextInt()) + (suffix == null ? ".tmp" : suffix));
            if (f.createNewFile()) return f;
        }
        throw new IOException("Unable to create temporary file");
    }

    public int compareTo(File other) {
        return path.compareTo(other.path);
    }

    public boolean equals(Object obj) {
        return obj instanceof File && ((File) obj).path.equals(path);
    }

    public int hashCode() {
        return path.hashCode() ^ 1234321;
    }

    public String toString() {
        return path;
    }
}
