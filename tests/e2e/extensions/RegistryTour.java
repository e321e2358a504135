import zubx.registry.Registry;
import zubx.registry.RegistryData;
import zubx.registry.RegistryKey;

/** Writes, reads, enumerates and deletes registry keys through zubx.registry, and reads the launcher's file-type keys. */
public class RegistryTour {
    public static void main(String[] args) {
        RegistryKey zub = new RegistryKey(Registry.HKEY_CLASSES_ROOT, ".zub");
        System.out.println(".zub valid: " + zub.isValid);
        System.out.println(".zub default: " + zub.getString(null));
        RegistryKey cmd = new RegistryKey(Registry.HKEY_CLASSES_ROOT, "ZubFile10\\Shell\\Open\\Command");
        String command = cmd.getString(null);
        System.out.println("open command ends with %1: " + (command != null && command.endsWith("\"%1\"")));
        RegistryKey type = new RegistryKey(Registry.HKEY_CLASSES_ROOT, "ZubFile10");
        String[] subKeys = (String[]) type.getSubKeys(0);
        StringBuffer sb = new StringBuffer();
        for (int i = 0; i < subKeys.length; i++) sb.append(i == 0 ? "" : ",").append(subKeys[i]);
        System.out.println("ZubFile10 sub-keys: " + sb);

        RegistryKey app = new RegistryKey(Registry.HKEY_CURRENT_USER, "Software\\Tour", true, true);
        System.out.println("created: " + app.isValid);
        System.out.println("set: " + app.setAStringValue("name", "zub") + " " + app.setAnIntValue("count", 3)
                + " " + app.setABinaryValue("raw", new byte[] {1, 2, 3}));
        new RegistryKey(Registry.HKEY_CURRENT_USER, "Software\\Tour\\beta", true, true);
        new RegistryKey(Registry.HKEY_CURRENT_USER, "Software\\Tour\\Alpha", true, true);
        RegistryData d = new RegistryData();
        app.getNamedValue("count", d);
        System.out.println("count: " + d.intValue);
        for (int i = 0; app.getIndexedValue(i, d); i++) {
            Object v = d.value instanceof byte[] ? "bytes[" + ((byte[]) d.value).length + "]" : d.value;
            System.out.println("value " + i + ": " + d.name + (d.name.equals("count") ? "" : " = " + v));
        }
        String[] kids = (String[]) app.getSubKeys(RegistryKey.SORT_DESCENDING);
        System.out.println("sub-keys descending: " + kids[0] + "," + kids[1]);
        long[] order = (long[]) app.getSubKeys(RegistryKey.GET_INDEXES_AS_LONGS);
        System.out.println("indexes: " + order[0] + "," + order[1]);
        System.out.println("delete: " + app.deleteAKey());
        System.out.println("still valid: " + new RegistryKey(Registry.HKEY_CURRENT_USER, "Software\\Tour").isValid);
        System.out.println("special folder 0: " + Registry.getSpecialFolder(0));
    }
}
