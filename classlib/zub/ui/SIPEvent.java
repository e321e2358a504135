/* The soft input panel was shown or hidden. */
package zub.ui;

public class SIPEvent {
    public static final int SIP_SHOWN = 900, SIP_HIDDEN = 901;

    public int type;
    public Object target;
}
