// The catalog and record database work of bench/catalog_bench.sh, on zub:
//   catalog N      N records of 64 bytes added and written, then all read back
//   sort FILE N    N records of a name and an age written to a record file,
//                  then sorted by age, then name
// Prints the seconds of each timed part and a checksum.
import zub.database.LookupData;
import zub.database.Record;
import zub.database.RecordFile;
import zub.io.Catalog;
import zub.util.IntArray;

public class CatalogBench {
    public static void main(String[] args) {
        if (args[0].equals("catalog")) catalog(Integer.parseInt(args[1]));
        else sort(args[1], Integer.parseInt(args[2]));
    }

    static void catalog(int n) {
        Catalog c = new Catalog("Bench", Catalog.CREATE);
        byte[] block = new byte[64];
        long t0 = System.currentTimeMillis();
        for (int i = 0; i < n; i++) {
            block[0] = (byte) i;
            block[63] = (byte) (i >> 8);
            c.addRecord(64);
            c.writeBytes(block, 0, 64);
        }
        c.close();
        long t1 = System.currentTimeMillis();
        c = new Catalog("Bench", Catalog.READ_WRITE);
        long sum = 0;
        for (int i = 0; i < n; i++) {
            c.setRecordPos(i);
            c.readBytes(block, 0, 64);
            sum += (block[0] & 0xFF) + (block[63] & 0xFF);
        }
        long t2 = System.currentTimeMillis();
        System.out.println("catalog write " + (t1 - t0) / 1000.0 + " s, read " + (t2 - t1) / 1000.0 + " s, checksum " + sum);
        c.delete();
    }

    static void sort(String path, int n) {
        RecordFile f = new RecordFile(path, true);
        long seed = 42;
        long t0 = System.currentTimeMillis();
        for (int i = 0; i < n; i++) {
            seed = (seed * 6364136223846793005L + 1442695040888963407L);
            int age = (int) ((seed >>> 33) % 90);
            StringBuilder name = new StringBuilder();
            for (int k = 0; k < 6; k++) name.append((char) ('a' + (int) ((seed >>> (20 + 4 * k)) & 15)));
            f.addRecord(new Record().setText(1, name.toString()).setInt(2, age));
        }
        long t1 = System.currentTimeMillis();
        IntArray ids = f.getAllRecords();
        long t2 = System.currentTimeMillis();
        boolean ok = new LookupData(0).by(2, LookupData.TYPE_INT).by(1, LookupData.TYPE_TEXT).sort(f, ids, null);
        long t3 = System.currentTimeMillis();
        Record first = f.readRecord(ids.data[0]), last = f.readRecord(ids.data[ids.length - 1]);
        System.out.println("database fill " + (t1 - t0) / 1000.0 + " s, scan " + (t2 - t1) / 1000.0 + " s, sort "
                + (t3 - t2) / 1000.0 + " s (" + ok + ", " + ids.length + " records, first " + first.getText(1) + "/"
                + first.getInt(2, 0) + ", last " + last.getText(1) + "/" + last.getInt(2, 0) + ")");
        f.close();
    }
}
