/* Key codes and modifier bits of key and pen events. */
package zub.ui;

public interface IKeys {
    int ALT = 1, CONTROL = 2, SHIFT = 4, SPECIAL = 8;
    int PAGE_UP = 75000, PAGE_DOWN = 75001, HOME = 75002, END = 75003, UP = 75004, DOWN = 75005, LEFT = 75006,
            RIGHT = 75007, INSERT = 75008, ENTER = 75009, TAB = 75010, BACKSPACE = 75011, ESCAPE = 75012,
            DELETE = 75013, MENU = 75014, PDA_CANCEL = 75017, NEXT_TAB = 75018, PREV_TAB = 75019,
            NEXT_CONTROL = 75020, PREV_CONTROL = 75021, SOFTKEY1 = 75022, SOFTKEY2 = 75023, PEN = 76000,
            ACTION = 76001;
}
