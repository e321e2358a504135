package sched;

import zub.sys.CallBack;
import zub.sys.TimerProc;
import zub.sys.Vm;

/** A timer whose first tick stalls; records when each tick came and what it was told. */
public class Ticks implements TimerProc, CallBack {
    static Ticks last;
    long requested;
    int count;
    int[] at = new int[64];
    int[] elapsed = new int[64];
    int[] ids = new int[64];
    int stallMillis;
    int calls;
    boolean callInSystemQueue;
    Object data;

    public void ticked(int id, int elapsedMillis) {
        if (count < at.length) {
            at[count] = (int) (System.currentTimeMillis() - requested);
            elapsed[count] = elapsedMillis;
            ids[count] = id;
        }
        count++;
        if (count == 1 && stallMillis > 0) {
            long until = System.currentTimeMillis() + stallMillis;
            while (System.currentTimeMillis() < until) {
            }
        }
    }

    public void callBack(Object d) {
        calls++;
        data = d;
        callInSystemQueue = Vm.amInSystemQueue();
    }

    static int request(int interval, boolean repeat, int stall) {
        Ticks t = new Ticks();
        t.stallMillis = stall;
        t.requested = System.currentTimeMillis();
        last = t;
        return Vm.requestTick(t, interval, repeat);
    }

    static int count() {
        return last.count;
    }

    static int at(int i) {
        return last.at[i];
    }

    static int elapsed(int i) {
        return last.elapsed[i];
    }

    static int id(int i) {
        return last.ids[i];
    }

    static void callBackSoon(String data) {
        Ticks t = new Ticks();
        last = t;
        Vm.callInSystemQueue(null, t, data);
    }

    static int calls() {
        return last.calls;
    }

    static boolean calledInSystemQueue() {
        return last.callInSystemQueue;
    }

    static Object data() {
        return last.data;
    }
}
