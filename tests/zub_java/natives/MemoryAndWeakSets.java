// The memory natives of zub.sys.Vm (collection, used memory, object count,
// the list of live objects, the resident-VM query) and every native of
// zub.util.WeakSet, including elements the collector drops.
import zub.sys.Vm;
import zub.util.ObjectFinder;
import zub.util.WeakSet;

public class MemoryAndWeakSets {
    static final class Named {
        final String name;

        Named(String name) {
            this.name = name;
        }

        public String toString() {
            return name;
        }
    }

    static String list(Object[] refs) {
        StringBuilder b = new StringBuilder("[");
        for (int i = 0; i < refs.length; i++) b.append(i == 0 ? "" : " ").append(refs[i]);
        return b.append("]").toString();
    }

    public static void main(String[] args) {
        Vm.gc();
        Object marker = new Named("marker");
        int used = Vm.getUsedMemory(true), objects = Vm.countObjects(true);
        System.out.println("used > 0: " + (used > 0) + ", objects > 0: " + (objects > 0));
        System.out.println("used without collecting >= 0: " + (Vm.getUsedMemory(false) > 0));
        Object[] live = Vm.getReferencedObjects();
        boolean found = false;
        for (Object o : live) found |= o == marker;
        System.out.println("marker among the live objects: " + found);
        System.out.println("the list leaves itself out: " + (live.length <= Vm.countObjects(false)));
        System.out.println("resident VM: " + Vm.isLoaded(false));

        WeakSet set = new WeakSet(2);
        Named a = new Named("a"), b = new Named("b"), c = new Named("c");
        System.out.println("empty: " + set.isEmpty());
        set.add(a);
        set.add(b);
        set.add(a);
        set.add(null);
        set.add(c);  // grows the storage
        System.out.println("after adds: " + list(set.getRefs()) + " empty: " + set.isEmpty());
        System.out.println("contains b: " + set.contains(b) + ", null: " + set.contains(null));
        set.remove(b);
        System.out.println("after remove: " + list(set.getRefs()) + " contains b: " + set.contains(b));
        Object hit = set.find(new ObjectFinder() {
            public boolean lookingFor(Object o) {
                return o.toString().equals("c");
            }
        });
        System.out.println("find c: " + hit + ", find null finder: " + set.find(null));
        Named temporary = new Named("temp");
        set.add(temporary);
        System.out.println("with a temporary: " + set.getRefs().length);
        temporary = null;
        Vm.gc();
        System.out.println("after a collection: " + list(set.getRefs()));
        set.clear();
        System.out.println("after clear: contains a: " + set.contains(a) + ", empty: " + set.isEmpty());
        System.out.println(marker + " " + a + " " + c);
    }
}
// expect: used > 0: true, objects > 0: true
// expect: used without collecting >= 0: true
// expect: marker among the live objects: true
// expect: the list leaves itself out: true
// expect: resident VM: false
// expect: empty: true
// expect: after adds: [a b c] empty: false
// expect: contains b: true, null: false
// expect: after remove: [a c] contains b: false
// expect: find c: c, find null finder: null
// expect: with a temporary: 3
// expect: after a collection: [a c]
// expect: after clear: contains a: false, empty: false
// expect: marker a c
