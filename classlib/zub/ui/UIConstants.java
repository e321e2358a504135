/* Frame styles of 3-D rectangles. */
package zub.ui;

public interface UIConstants {
    int BDR_RAISEDOUTER = 1, BDR_SUNKENOUTER = 2, BDR_RAISEDINNER = 4, BDR_SUNKENINNER = 8, BDR_OUTLINE = 16,
            BDR_NOBORDER = 32, BDR_DOTTED = 64;
    int BF_LEFT = 0x10000, BF_TOP = 0x20000, BF_RIGHT = 0x40000, BF_BOTTOM = 0x80000, BF_RECT = 0xF0000;
}
