/* Receives the ticks of a timer requested with Vm.requestTick. */
package zub.sys;

public interface TimerProc {
    void ticked(int id, int elapsed);
}
