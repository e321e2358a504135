// Threads: start and join, shared state, sleep, a thread that outlives main, current thread names
// and an uncaught exception in a thread (the program still ends normally).
public class Threads {
    static int shared = 0;

    static class Worker extends Thread {
        final int n;

        Worker(int n) {
            super("worker-" + n);
            this.n = n;
        }

        public void run() {
            for (int i = 0; i < n; i++) shared += i;
            System.out.println(getName() + " done, shared=" + shared);
        }
    }

    public static void main(String[] args) throws InterruptedException {
        System.out.println("main is " + Thread.currentThread().getName());
        Worker w1 = new Worker(10);
        w1.start();
        w1.join();
        Worker w2 = new Worker(100);
        w2.start();
        w2.join();
        System.out.println("after joins shared=" + shared + " alive=" + w1.isAlive());
        Thread sleeper = new Thread(new Runnable() {
            public void run() {
                try {
                    Thread.sleep(20);
                } catch (InterruptedException e) {
                    System.out.println("interrupted");
                }
                System.out.println("sleeper woke in " + Thread.currentThread().getName());
            }
        }, "sleeper");
        sleeper.start();
        sleeper.join();
        Thread failing = new Thread(new Runnable() {
            public void run() {
                throw new IllegalStateException("thread failure");
            }
        });
        failing.start();
        failing.join();
        System.out.println("main continues after failing thread");
        Thread late = new Thread(new Runnable() {
            public void run() {
                try {
                    Thread.sleep(100);
                } catch (InterruptedException e) {
                    System.out.println("interrupted");
                }
                System.out.println("late thread runs after main");
            }
        });
        late.start();
        System.out.println("main ends");
    }
}

// expect: main is main
// expect: worker-10 done, shared=45
// expect: worker-100 done, shared=4995
// expect: after joins shared=4995 alive=false
// expect: sleeper woke in sleeper
// expect: main continues after failing thread
// expect: main ends
// expect: late thread runs after main
