/* String building and String/StringBuilder methods: appends of text, ints and
 * chars, then tokenising with indexOf/substring, hashing, comparisons, case
 * changes, replace and reverse.
 * Argument: repetitions (default 90) over a text of 3000 records. */
public final class Strings {
    public static void main(String[] args) {
        int reps = args.length > 0 ? Integer.parseInt(args[0]) : 90;
        long h = 0;
        int matches = 0;
        for (int r = 0; r < reps; r++) {
            StringBuilder sb = new StringBuilder();
            for (int i = 0; i < 3000; i++) {
                sb.append("item").append(i + r).append(',').append((i * 7) % 13).append(";");
            }
            String text = sb.toString();
            int pos = 0;
            int next;
            while ((next = text.indexOf(';', pos)) >= 0) {
                String record = text.substring(pos, next);
                int comma = record.indexOf(',');
                String name = record.substring(0, comma);
                int value = Integer.parseInt(record.substring(comma + 1));
                h = h * 31 + name.hashCode() + value;
                if (name.startsWith("item1") || name.endsWith("7")) {
                    matches++;
                }
                String upper = name.toUpperCase();
                if (upper.equals("ITEM42") || upper.compareTo("ITEM5") < 0) {
                    matches++;
                }
                pos = next + 1;
            }
            String replaced = text.replace(',', ':');
            h += replaced.indexOf("item999:") + replaced.lastIndexOf("item1") + text.length();
            String head = new StringBuilder(text.substring(0, 200)).reverse().toString();
            h = h * 31 + head.hashCode();
            h += String.valueOf(h & 0xffff).length() + Long.toString(r * 1234567L).hashCode();
            if (text.contains("item" + (r + 100) + ",")) {
                matches++;
            }
        }
        System.out.println("strings checksum " + h + " matches " + matches);
    }
}
