// Threads that make progress without blocking calls: a main that spins on a
// flag another thread sets, two threads handing a turn back and forth by
// spinning, and synchronized counting that a thread switch never splits;
// deep recursion in a thread other than main; an exception thrown by an
// uncaught-exception handler (reported, the program goes on); and the
// frames Thread.getStackTrace gives.
public class SpinsAndStacks {
    static volatile boolean flag;
    static volatile int turn;
    static int count, methodCount;
    static final Object lock = new Object();

    static int depth(int n) {
        return n == 0 ? 0 : 1 + depth(n - 1);
    }

    static int forever(int n) {
        return forever(n + 1) + 1;
    }

    static synchronized void bump() {
        int v = methodCount;
        for (int k = 0; k < 3; k++) v += 0;
        methodCount = v + 1;
    }

    static Thread counter(final boolean useMethod) {
        return new Thread(new Runnable() {
            public void run() {
                for (int i = 0; i < 30000; i++) {
                    if (useMethod) {
                        bump();
                    } else {
                        synchronized (lock) {
                            int v = count;
                            for (int k = 0; k < 3; k++) v += 0;
                            count = v + 1;
                        }
                    }
                }
            }
        });
    }

    static Thread handOff(final int mine, final int next, final int rounds) {
        return new Thread(new Runnable() {
            public void run() {
                for (int i = 0; i < rounds; i++) {
                    while (turn != mine) {
                    }
                    turn = next;
                }
            }
        });
    }

    static void waitHere(Object o) throws InterruptedException {
        synchronized (o) {
            o.wait();
        }
    }

    public static void main(String[] args) throws Exception {
        Thread setter = new Thread(new Runnable() {
            public void run() {
                flag = true;
            }
        });
        setter.start();
        while (!flag) {
        }
        System.out.println("main saw the flag");
        setter.join();

        Thread a = handOff(0, 1, 10), b = handOff(1, 0, 10);
        a.start();
        b.start();
        a.join();
        b.join();
        System.out.println("hand-offs done, turn " + turn);

        Thread c1 = counter(false), c2 = counter(false), c3 = counter(true), c4 = counter(true);
        c1.start();
        c2.start();
        c3.start();
        c4.start();
        c1.join();
        c2.join();
        c3.join();
        c4.join();
        System.out.println("counts " + count + " " + methodCount);

        final int[] result = new int[2];
        Thread deep = new Thread(new Runnable() {
            public void run() {
                result[0] = depth(3000);
                try {
                    forever(0);
                } catch (StackOverflowError e) {
                    result[1] = 1;
                }
            }
        });
        deep.start();
        deep.join();
        System.out.println("depth " + result[0] + ", overflow caught " + (result[1] == 1));

        Thread failing = new Thread(new Runnable() {
            public void run() {
                throw new IllegalStateException("boom");
            }
        }, "worker");
        failing.setUncaughtExceptionHandler(new Thread.UncaughtExceptionHandler() {
            public void uncaughtException(Thread t, Throwable e) {
                System.out.println("handler got " + e.getMessage() + " in " + t.getName());
                throw new RuntimeException("from the handler");
            }
        });
        failing.start();
        failing.join();
        System.out.println("main goes on");

        StackTraceElement[] mine = Thread.currentThread().getStackTrace();
        System.out.println("own trace: " + mine[0].getClassName() + "." + mine[0].getMethodName() + " <- "
                + mine[1].getMethodName());
        final Object monitor = new Object();
        Thread waiting = new Thread(new Runnable() {
            public void run() {
                try {
                    waitHere(monitor);
                } catch (InterruptedException e) {
                    System.out.println("interrupted");
                }
            }
        });
        System.out.println("not started: " + waiting.getStackTrace().length);
        waiting.start();
        Thread.sleep(50);
        boolean seen = false;
        for (StackTraceElement e : waiting.getStackTrace()) seen |= e.getMethodName().equals("waitHere");
        System.out.println("waiting thread in waitHere: " + seen);
        synchronized (monitor) {
            monitor.notifyAll();
        }
        waiting.join();
        System.out.println("ended: " + waiting.getStackTrace().length);
    }
}
// expect: main saw the flag
// expect: hand-offs done, turn 0
// expect: counts 60000 60000
// expect: depth 3000, overflow caught true
// expect: handler got boom in worker
// expect: main goes on
// expect: own trace: java.lang.Thread.getStackTrace <- main
// expect: not started: 0
// expect: waiting thread in waitHere: true
// expect: ended: 0
