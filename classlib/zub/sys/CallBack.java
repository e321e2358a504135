/* Code run in the system queue (on the window thread) by Vm.callInSystemQueue. */
package zub.sys;

public interface CallBack {
    void callBack(Object data);
}
