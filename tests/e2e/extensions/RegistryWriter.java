import zubx.registry.Registry;
import zubx.registry.RegistryData;
import zubx.registry.RegistryKey;

/** Writes count values named <prefix><i> into one shared key (run in several processes at once). */
public class RegistryWriter {
    public static void main(String[] args) {
        String prefix = args[0];
        int count = Integer.parseInt(args[1]);
        int failed = 0;
        for (int i = 0; i < count; i++) {
            RegistryKey k = new RegistryKey(Registry.HKEY_CURRENT_USER, "Software\\Shared\\" + prefix + (i % 5), true, true);
            if (!k.setAnIntValue(prefix + i, i)) failed++;
        }
        RegistryKey shared = new RegistryKey(Registry.HKEY_CURRENT_USER, "Software\\Shared");
        System.out.println(prefix + " failed " + failed + ", sub-keys now " + shared.getSubKeyCount());
    }
}
