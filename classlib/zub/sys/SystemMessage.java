/* One message of the main window's queue, filled by Vm.getMessage. */
package zub.sys;

public class SystemMessage {
    public int type;
    public int wparam;
    public int lparam;
    public int time;
    public int x;
    public int y;
    public int state;
}
