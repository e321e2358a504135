/* Field access: instance fields of every primitive width and a reference,
 * static fields, read and written in a loop over an array of objects.
 * Argument: millions of object updates (default 25). */
public final class Fields {
    static final class Particle {
        int x, y;
        long ticks;
        short flags;
        byte kind;
        char tag;
        float weight;
        double energy;
        boolean alive;
        Particle next;
    }

    static int created;
    static long totalTicks;

    public static void main(String[] args) {
        int millions = args.length > 0 ? Integer.parseInt(args[0]) : 25;
        Particle[] ps = new Particle[64];
        for (int i = 0; i < ps.length; i++) {
            Particle p = new Particle();
            p.x = i;
            p.y = -i;
            p.kind = (byte) i;
            p.tag = (char) ('a' + (i % 26));
            p.weight = i;
            p.alive = true;
            ps[i] = p;
            created++;
        }
        for (int i = 0; i < ps.length; i++) {
            ps[i].next = ps[(i + 1) % ps.length];
        }
        int n = millions * 1000000;
        Particle p = ps[0];
        for (int i = 0; i < n; i++) {
            Particle q = p.next;
            p.x += q.y + 1;
            p.y = q.x - (p.y >> 1);
            p.ticks += p.x;
            p.flags = (short) (p.flags + q.kind);
            p.tag = (char) (p.tag ^ 1);
            p.energy += 0.5;
            p.alive = !q.alive;
            totalTicks += p.flags;
            p = q;
        }
        long sum = totalTicks + created;
        for (int i = 0; i < ps.length; i++) {
            Particle r = ps[i];
            sum = sum * 31 + r.x + r.y + r.ticks + r.flags + r.kind + r.tag + (long) r.weight
                    + (long) r.energy + (r.alive ? 1 : 0);
        }
        System.out.println("fields checksum " + sum);
    }
}
