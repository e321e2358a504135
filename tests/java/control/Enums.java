// Enums: values, valueOf, ordinal and name, fields and constructors, constant-specific bodies,
// abstract methods, switch, EnumMap-free lookups, compareTo and use as map keys.
import java.util.HashMap;
import java.util.Map;

public class Enums {
    enum Planet {
        MERCURY(3.303e+23, 2.4397e6), EARTH(5.976e+24, 6.37814e6), JUPITER(1.9e+27, 7.1492e7);

        private final double mass;
        private final double radius;

        Planet(double mass, double radius) {
            this.mass = mass;
            this.radius = radius;
        }

        double surfaceGravity() {
            return 6.67300E-11 * mass / (radius * radius);
        }
    }

    enum Op {
        PLUS("+") {
            int apply(int a, int b) {
                return a + b;
            }
        },
        TIMES("*") {
            int apply(int a, int b) {
                return a * b;
            }
        };

        final String symbol;

        Op(String symbol) {
            this.symbol = symbol;
        }

        abstract int apply(int a, int b);

        public String toString() {
            return symbol;
        }
    }

    enum Level { LOW, MEDIUM, HIGH }

    public static void main(String[] args) {
        for (Planet p : Planet.values()) {
            System.out.println(p + " " + p.ordinal() + " " + (Math.round(p.surfaceGravity() * 100) / 100.0));
        }
        System.out.println(Planet.valueOf("EARTH").name() + " " + Planet.values().length + " " + Planet.EARTH.compareTo(Planet.JUPITER));
        for (Op op : Op.values()) System.out.println("6 " + op + " 7 = " + op.apply(6, 7) + " (" + op.name() + ")");
        try {
            Level.valueOf("EXTREME");
        } catch (IllegalArgumentException e) {
            System.out.println(e.getMessage());
        }
        Map<Level, Integer> counts = new HashMap<Level, Integer>();
        Level[] seen = {Level.LOW, Level.HIGH, Level.LOW, Level.MEDIUM, Level.LOW};
        for (Level l : seen) {
            Integer c = counts.get(l);
            counts.put(l, c == null ? 1 : c + 1);
        }
        System.out.println(counts.get(Level.LOW) + " " + counts.get(Level.MEDIUM) + " " + counts.get(Level.HIGH) + " " + counts.size());
        Level l = Level.MEDIUM;
        switch (l) {
            case LOW: System.out.println("low"); break;
            case MEDIUM: System.out.println("medium"); break;
            case HIGH: System.out.println("high"); break;
        }
        System.out.println(Level.HIGH.getDeclaringClass().getSimpleName() + " " + Op.PLUS.getDeclaringClass().getSimpleName() + " " + (Level.LOW == Level.valueOf("LOW")));
    }
}

// expect: MERCURY 0 3.7
// expect: EARTH 1 9.8
// expect: JUPITER 2 24.81
// expect: EARTH 3 -1
// expect: 6 + 7 = 13 (PLUS)
// expect: 6 * 7 = 42 (TIMES)
// expect: No enum constant Enums.Level.EXTREME
// expect: 3 1 1 3
// expect: medium
// expect: Level Op true
