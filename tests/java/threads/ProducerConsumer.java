// ProducerConsumer: two producers and one consumer share a bounded buffer through wait/notifyAll,
// with sleeps between items; main joins them all, a waiter is interrupted out of wait, a timed
// wait and a timed join run out, and sleeps really pass. Output depends only on the program.
import java.util.LinkedList;

public class ProducerConsumer {
    static final int CAPACITY = 3;
    static final LinkedList<Integer> buffer = new LinkedList<Integer>();
    static int produced = 0;
    static int maxSeen = 0;

    static void put(int item) throws InterruptedException {
        synchronized (buffer) {
            while (buffer.size() >= CAPACITY) buffer.wait();
            buffer.addLast(item);
            produced++;
            if (buffer.size() > maxSeen) maxSeen = buffer.size();
            buffer.notifyAll();
        }
    }

    static int take() throws InterruptedException {
        synchronized (buffer) {
            while (buffer.isEmpty()) buffer.wait();
            int item = buffer.removeFirst();
            buffer.notifyAll();
            return item;
        }
    }

    static class Producer extends Thread {
        final int base, count, pause;

        Producer(String name, int base, int count, int pause) {
            super(name);
            this.base = base;
            this.count = count;
            this.pause = pause;
        }

        public void run() {
            try {
                for (int i = 0; i < count; i++) {
                    put(base + i);
                    if (pause > 0) Thread.sleep(pause);
                }
            } catch (InterruptedException e) {
                System.out.println(getName() + " interrupted");
            }
        }
    }

    static class Consumer extends Thread {
        final int expected;
        long sum = 0;
        int taken = 0;
        int lastFromA = -1, lastFromB = -1;
        boolean ordered = true;

        Consumer(int expected) {
            super("consumer");
            this.expected = expected;
        }

        public void run() {
            try {
                while (taken < expected) {
                    int item = take();
                    sum += item;
                    taken++;
                    // Each producer's items arrive in the order it made them.
                    if (item < 1000) {
                        if (item <= lastFromA) ordered = false;
                        lastFromA = item;
                    } else {
                        if (item <= lastFromB) ordered = false;
                        lastFromB = item;
                    }
                    if (taken % 5 == 0) Thread.sleep(3);
                }
            } catch (InterruptedException e) {
                System.out.println("consumer interrupted");
            }
        }
    }

    public static void main(String[] args) throws Exception {
        long t0 = System.currentTimeMillis();
        Thread.sleep(50);
        long slept = System.currentTimeMillis() - t0;
        System.out.println("main slept at least 45 ms: " + (slept >= 45));

        Producer a = new Producer("producer-a", 0, 20, 1);
        Producer b = new Producer("producer-b", 1000, 15, 2);
        Consumer c = new Consumer(35);
        c.start();
        a.start();
        b.start();
        System.out.println("alive after start: " + a.isAlive() + " " + b.isAlive() + " " + c.isAlive());
        a.join();
        b.join();
        c.join();
        System.out.println("produced " + produced + ", consumed " + c.taken + ", sum " + c.sum);
        System.out.println("per-producer order kept: " + c.ordered);
        System.out.println("buffer bound kept: " + (maxSeen <= CAPACITY) + ", left " + buffer.size());
        System.out.println("alive after join: " + a.isAlive() + " " + b.isAlive() + " " + c.isAlive());

        // A thread waiting without limit is interrupted out of its wait.
        final Object lock = new Object();
        Thread waiter = new Thread(new Runnable() {
            public void run() {
                synchronized (lock) {
                    try {
                        lock.wait();
                        System.out.println("waiter notified (wrong)");
                    } catch (InterruptedException e) {
                        System.out.println("waiter interrupted, flag cleared: " + !Thread.currentThread().isInterrupted());
                    }
                }
            }
        }, "waiter");
        waiter.start();
        Thread.sleep(20);
        waiter.interrupt();
        waiter.join();

        // A timed wait nobody notifies runs out.
        long w0 = System.currentTimeMillis();
        synchronized (lock) {
            lock.wait(30);
        }
        System.out.println("timed wait ran out: " + (System.currentTimeMillis() - w0 >= 25));

        // A timed join of a thread that outlives it returns with the thread still alive.
        Thread slow = new Thread(new Runnable() {
            public void run() {
                try {
                    Thread.sleep(150);
                } catch (InterruptedException e) {
                    System.out.println("slow interrupted");
                }
                System.out.println("slow done");
            }
        }, "slow");
        slow.start();
        slow.join(20);
        System.out.println("slow alive after timed join: " + slow.isAlive());
        slow.join();
        System.out.println("slow alive after join: " + slow.isAlive());

        // notify wakes one waiter at a time.
        final int[] woken = new int[1];
        Thread[] sleepers = new Thread[3];
        for (int i = 0; i < 3; i++) {
            sleepers[i] = new Thread(new Runnable() {
                public void run() {
                    synchronized (lock) {
                        try {
                            lock.wait();
                            woken[0]++;
                        } catch (InterruptedException e) {
                            System.out.println("sleeper interrupted");
                        }
                    }
                }
            });
            sleepers[i].start();
        }
        Thread.sleep(20);
        synchronized (lock) {
            lock.notify();
        }
        Thread.sleep(20);
        System.out.println("woken after notify: " + woken[0]);
        synchronized (lock) {
            lock.notifyAll();
        }
        for (Thread t : sleepers) t.join();
        System.out.println("woken after notifyAll: " + woken[0]);
        System.out.println("main ends");
    }
}

// expect: main slept at least 45 ms: true
// expect: alive after start: true true true
// expect: produced 35, consumed 35, sum 15295
// expect: per-producer order kept: true
// expect: buffer bound kept: true, left 0
// expect: alive after join: false false false
// expect: waiter interrupted, flag cleared: true
// expect: timed wait ran out: true
// expect: slow alive after timed join: true
// expect: slow done
// expect: slow alive after join: false
// expect: woken after notify: 1
// expect: woken after notifyAll: 3
// expect: main ends
