/* Window information codes, flags and options shared with the VM. */
package zub.ui;

public interface WindowConstants {
    int INFO_WINDOW_RECT = 1;
    int INFO_WINDOW_FLAGS = 2;
    int INFO_PARENT_RECT = 3;
    int INFO_CLIENT_RECT = 4;
    int INFO_FLAGS_FOR_SIZE = 5;
    int INFO_SCREEN_RECT = 6;
    int INFO_TASKBAR_ICON = 7;
    int INFO_WINDOW_ICON = 8;
    int INFO_GUI_FLAGS = 9;
    int INFO_TITLE = 10;
    int INFO_ACCEPT_DROPPED_FILES = 11;
    int INFO_NATIVE_WINDOW = 13;

    int FLAG_HAS_CLOSE_BUTTON = 0x1;
    int FLAG_IS_VISIBLE = 0x2;
    int FLAG_IS_ICONIZED = 0x4;
    int FLAG_HAS_TITLE = 0x8;
    int FLAG_CAN_MAXIMIZE = 0x10;
    int FLAG_CAN_MINIMIZE = 0x20;
    int FLAG_CAN_RESIZE = 0x40;
    int FLAG_IS_MODAL = 0x80;
    int FLAG_DONT_CLEAR_BACKGROUND = 0x100;
    int FLAG_HAS_TASKBAR_ENTRY = 0x200;
    int FLAG_SHOW_SIP_BUTTON = 0x400;
    int FLAG_MAXIMIZE_ON_PDA = 0x800;
    int FLAG_MAXIMIZE = 0x1000;
    int FLAG_MAIN_WINDOW_ROTATED = 0x2000;
    int FLAG_FULL_SCREEN = 0x4000;
    int FLAG_RESTORE = 0x8000;
    int FLAG_ALWAYS_ON_TOP = 0x10000;
    int FLAG_VISIBLE_ON_TO_FRONT = 0x20000;
    int FLAG_MAIN_WINDOW_COUNTER_ROTATED = 0x40000;
    int FLAG_IS_DEFAULT_SIZE = 0x80000000;

    int OPTION_FLAG_SET = 1;
    int OPTION_FLAG_CLEAR = 2;
    int OPTION_TASKBAR_ICON_MODIFY_ICON = 1;
    int OPTION_TASKBAR_ICON_MODIFY_TIP = 2;
    int GUI_FLAG_HAS_TASKBAR = 1;
    int SPECIAL_ROTATE_SCREEN = 6;
}
