// An application's view of zub's stores: a catalog of numbered records
// (added, written, resized, deleted and renumbered, kept across reopening),
// and a record database file created, filled, queried and sorted by two
// criteria, with found-entry lists stored and loaded, runs of indexes, and a
// data processor that scrambles what is stored. Runs on zub only.
import zub.database.DataProcessor;
import zub.database.EntriesView;
import zub.database.LookupData;
import zub.database.Record;
import zub.database.RecordFile;
import zub.database.RecordFoundEntries;
import zub.io.Catalog;
import zub.util.ByteArray;
import zub.util.IntArray;

public class RecordDatabase {
    static final int NAME = 1, AGE = 2;

    static String text(Catalog c, int number) {
        if (!c.setRecordPos(number)) return "<none>";
        byte[] b = new byte[c.getRecordSize()];
        c.readBytes(b, 0, b.length);
        StringBuilder sb = new StringBuilder();
        for (int i = 0; i < b.length; i++) sb.append(b[i] == 0 ? '.' : (char) b[i]);
        return sb.toString();
    }

    static void put(Catalog c, String s) {
        int n = c.addRecord(s.length());
        c.writeBytes(s.getBytes(), 0, s.length());
        System.out.println("added " + n);
    }

    static String names(RecordFile f, IntArray ids) {
        StringBuilder sb = new StringBuilder();
        for (int i = 0; i < ids.length; i++) {
            Record r = f.readRecord(ids.data[i]);
            if (i > 0) sb.append(' ');
            sb.append(r.getText(NAME));
            if (r.has(AGE)) sb.append('/').append(r.getInt(AGE, 0));
        }
        return sb.toString();
    }

    static String list(IntArray a) {
        StringBuilder sb = new StringBuilder("[");
        for (int i = 0; i < a.length; i++) sb.append(i > 0 ? "," : "").append(a.data[i]);
        return sb.append(']').toString();
    }

    /** Adds 7 to every byte on the way in and takes it off on the way out. */
    static class Scrambler implements DataProcessor {
        int calls;

        public ByteArray processBlock(byte[] data, int offset, int length, boolean decode, ByteArray out) {
            calls++;
            out.data = new byte[length];
            for (int i = 0; i < length; i++) out.data[i] = (byte) (data[offset + i] + (decode ? -7 : 7));
            out.length = length;
            return out;
        }
    }

    static void fill(RecordFile f) {
        String[] people = {"mia", "ben", "ada", "zoe", "eli", "cam"};
        int[] ages = {31, 25, 31, -1, 25, 40};
        for (int i = 0; i < people.length; i++) {
            Record r = new Record().setText(NAME, people[i]);
            if (ages[i] >= 0) r.setInt(AGE, ages[i]);
            f.addRecord(r);
        }
    }

    public static void main(String[] args) {
        String home = System.getenv("ZUB_HOME");

        // ---- catalogs ----
        Catalog c = new Catalog("Contacts", Catalog.READ_WRITE);
        System.out.println("missing opened: " + c.isOpen());
        c = new Catalog("Contacts", Catalog.CREATE);
        System.out.println("created: " + c.isOpen() + " records " + c.getRecordCount());
        put(c, "anna");
        put(c, "bert");
        put(c, "carl");
        put(c, "dora");
        System.out.println("closed: " + c.close());
        c = new Catalog("Contacts", Catalog.READ_WRITE);
        System.out.println("reopened with " + c.getRecordCount() + ": " + text(c, 0) + " " + text(c, 3));
        c.setRecordPos(1);
        System.out.println("delete 1: " + c.deleteRecord() + ", size now " + c.getRecordSize());
        System.out.println(c.getRecordCount() + ": " + text(c, 0) + " " + text(c, 1) + " " + text(c, 2) + " " + text(c, 3));
        c.setRecordPos(0);
        c.resizeRecord(2);
        c.resizeRecord(6);
        System.out.println("resized: " + text(c, 0));
        System.out.println("too long a name: " + new Catalog("abcdefghijklmnopqrstuvwxyz123456", Catalog.CREATE).isOpen());
        String[] all = Catalog.listCatalogs();
        System.out.println("catalogs: " + all.length + " " + all[0]);
        System.out.println("deleted: " + c.delete() + ", list " + Catalog.listCatalogs());

        // ---- a record database ----
        RecordFile f = new RecordFile(home + "/people.zdb", true);
        fill(f);
        IntArray ids = f.getAllRecords();
        System.out.println("records " + list(ids) + ": " + names(f, ids));
        f.deleteRecord(ids.data[1]);
        ids = f.getAllRecords();
        System.out.println("after deleting ben: " + names(f, ids));
        LookupData byAgeThenName = new LookupData(0).by(AGE, LookupData.TYPE_INT).by(NAME, LookupData.TYPE_TEXT);
        System.out.println("sorted: " + byAgeThenName.sort(f, ids, null) + " " + names(f, ids));
        LookupData byNameDown = new LookupData(LookupData.DESCENDING).by(NAME, LookupData.TYPE_TEXT);
        byNameDown.sort(f, ids, null);
        System.out.println("by name, descending: " + names(f, ids));
        LookupData missingLast = new LookupData(LookupData.MISSING_FIELDS_LAST).by(AGE, LookupData.TYPE_INT);
        missingLast.sort(f, ids, null);
        System.out.println("missing ages last: " + names(f, ids));
        System.out.println("aged 25 to 31: " + names(f, f.findRange(AGE, 25, 31)));
        System.out.println("named eli: " + names(f, f.findText(NAME, "eli")));
        f.close();
        f = new RecordFile(home + "/people.zdb", false);
        System.out.println("reopened: " + names(f, f.getAllRecords()));

        RecordFoundEntries found = new RecordFoundEntries();
        found.entries = f.getAllRecords();
        ByteArray stored = new ByteArray();
        found.write(stored);
        RecordFoundEntries loaded = new RecordFoundEntries();
        System.out.println("entries stored in " + stored.length + " bytes, loaded " + loaded.read(stored) + " " + list(loaded.entries));

        int[] sorted = {1, 2, 3, 7, 8};
        IntArray ranges = new IntArray();
        EntriesView.nativeToRanges(sorted, sorted.length, ranges);
        System.out.println("ranges " + list(ranges));
        int[] indexes = {2, 5, 9};
        System.out.println("removed at " + EntriesView.nativeAdjustIndexes(indexes, 3, 5, -1) + ": " + indexes[0] + "," + indexes[1] + "," + indexes[2]);
        f.close();

        // ---- with a data processor ----
        RecordFile s = new RecordFile(home + "/secret.zdb", true);
        Scrambler scrambler = new Scrambler();
        s.processor = scrambler;
        fill(s);
        IntArray sids = s.getAllRecords();
        new LookupData(0).by(NAME, LookupData.TYPE_TEXT).sort(s, sids, null);
        System.out.println("scrambled, sorted: " + names(s, sids) + " (processor called: " + (scrambler.calls > 6) + ")");
        s.processor = null;
        Record raw = s.readRecord(sids.data[0]);
        System.out.println("read without the processor: " + (raw == null || !"ada".equals(raw.getText(NAME))));
        s.close();
    }
}
// expect: missing opened: false
// expect: created: true records 0
// expect: added 0
// expect: added 1
// expect: added 2
// expect: added 3
// expect: closed: true
// expect: reopened with 4: anna dora
// expect: delete 1: true, size now -1
// expect: 3: anna carl dora <none>
// expect: resized: an....
// expect: too long a name: false
// expect: catalogs: 1 Contacts
// expect: deleted: true, list null
// expect: records [1,4,7,10,13,16]: mia/31 ben/25 ada/31 zoe eli/25 cam/40
// expect: after deleting ben: mia/31 ada/31 zoe eli/25 cam/40
// expect: sorted: true zoe eli/25 ada/31 mia/31 cam/40
// expect: by name, descending: zoe mia/31 eli/25 cam/40 ada/31
// expect: missing ages last: eli/25 mia/31 ada/31 cam/40 zoe
// expect: aged 25 to 31: mia/31 ada/31 eli/25
// expect: named eli: eli/25
// expect: reopened: mia/31 ada/31 zoe eli/25 cam/40
// expect: entries stored in 6 bytes, loaded true [1,7,10,13,16]
// expect: ranges [1,3,7,2]
// expect: removed at 1: 2,5,8
// expect: scrambled, sorted: ada/31 ben/25 cam/40 eli/25 mia/31 zoe (processor called: true)
// expect: read without the processor: true
