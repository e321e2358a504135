/* Constants of the VM services: parameters, SIP control and cursors. */
package zub.sys;

public interface VmConstants {
    int TIMER_TICK = 1;
    int MAX_TIMER_ENTRIES = 3;
    int SET_NO_WINDOWS = 4;
    int SET_ALWAYS_SHOW_SIP_BUTTON = 5;
    int SET_USE_SIP = 10;
    /** getParameter: the object heap's current size, and the most it may grow to, in KiB. */
    int HEAP_SIZE_KB = 20;
    int HEAP_MAX_KB = 21;

    int SIP_ON = 1;
    int SIP_LEAVE_BUTTON = 2;
    int SIP_LOCK = 4;
    int SIP_FREEZE = 8;
    int SIP_UNFREEZE = 16;
    int SIP_OVERRIDE_USE_SIP = 32;

    int WAIT_CURSOR = 1;

    int VM_FLAG_NO_WINDOWS = 0x80;
    int VM_FLAG_SIP_BUTTON_ALWAYS_SHOWN = 0x20000;
}
