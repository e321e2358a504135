// Monitors: synchronized (null) raises NullPointerException; wait, notify and notifyAll without
// owning the monitor raise IllegalMonitorStateException; Thread.holdsLock follows synchronized
// blocks and methods, nested entries and exceptions; arrays have monitors too; a thread that
// enters a monitor another thread owns waits for it, and wait gives the monitor up meanwhile.
public class Monitors {
    static final Object lock = new Object();
    static final StringBuffer log = new StringBuffer();

    static synchronized void staticSync() {
        System.out.println("static synchronized " + Thread.holdsLock(Monitors.class));
    }

    synchronized void instanceSync() {
        System.out.println("synchronized " + Thread.holdsLock(this) + " " + Thread.holdsLock(lock));
    }

    static synchronized void throwsInside() {
        throw new RuntimeException("inside");
    }

    synchronized void waitInMethod() throws InterruptedException {
        wait(5);
        System.out.println("waited in method " + Thread.holdsLock(this));
    }

    static void attempt(int k, Object target) throws InterruptedException {
        try {
            switch (k) {
                case 0: target.wait(); break;
                case 1: target.wait(10); break;
                case 2: target.notify(); break;
                case 3: target.notifyAll(); break;
                default: synchronized (target) { System.out.println("entered"); }
            }
            System.out.println("no exception");
        } catch (IllegalMonitorStateException e) {
            System.out.println("IllegalMonitorStateException");
        } catch (NullPointerException e) {
            System.out.println("NullPointerException");
        }
    }

    public static void main(String[] args) throws Exception {
        for (int k = 0; k < 4; k++) attempt(k, lock);
        attempt(4, null);
        try {
            Thread.holdsLock(null);
        } catch (NullPointerException e) {
            System.out.println("holdsLock(null): NullPointerException");
        }
        System.out.println(Thread.holdsLock(lock));
        synchronized (lock) {
            System.out.println(Thread.holdsLock(lock));
            synchronized (lock) {
                System.out.println(Thread.holdsLock(lock));
            }
            System.out.println(Thread.holdsLock(lock));
            lock.notify();
            lock.notifyAll();
            lock.wait(1);
            System.out.println("after wait " + Thread.holdsLock(lock));
        }
        System.out.println(Thread.holdsLock(lock));
        int[] array = new int[2];
        synchronized (array) {
            array.notify();
            array.notifyAll();
            array.wait(1);
            System.out.println("array " + Thread.holdsLock(array));
        }
        attempt(2, array);
        staticSync();
        new Monitors().instanceSync();
        new Monitors().waitInMethod();
        System.out.println(Thread.holdsLock(Monitors.class));
        try {
            throwsInside();
        } catch (RuntimeException e) {
            System.out.println(e.getMessage() + " released " + !Thread.holdsLock(Monitors.class));
        }
        try {
            synchronized (lock) {
                throw new IllegalStateException("block");
            }
        } catch (IllegalStateException e) {
            System.out.println(e.getMessage() + " released " + !Thread.holdsLock(lock));
        }
        // another thread waits for a monitor main owns
        final Object shared = new Object();
        Thread other = new Thread() {
            public void run() {
                synchronized (shared) {
                    log.append("other in;");
                }
            }
        };
        synchronized (shared) {
            other.start();
            Thread.sleep(30);
            log.append("main leaves;");
        }
        other.join();
        System.out.println(log);
        // wait gives the monitor up to the notifier
        final Object box = new Object();
        Thread notifier = new Thread() {
            public void run() {
                synchronized (box) {
                    System.out.println("notifier holds " + Thread.holdsLock(box));
                    box.notify();
                }
            }
        };
        synchronized (box) {
            notifier.start();
            box.wait();
            System.out.println("woken holds " + Thread.holdsLock(box));
        }
        notifier.join();
    }
}
// expect: IllegalMonitorStateException
// expect: IllegalMonitorStateException
// expect: IllegalMonitorStateException
// expect: IllegalMonitorStateException
// expect: NullPointerException
// expect: holdsLock(null): NullPointerException
// expect: false
// expect: true
// expect: true
// expect: true
// expect: after wait true
// expect: false
// expect: array true
// expect: IllegalMonitorStateException
// expect: static synchronized true
// expect: synchronized true false
// expect: waited in method true
// expect: false
// expect: inside released true
// expect: block released true
// expect: main leaves;other in;
// expect: notifier holds true
// expect: woken holds true
