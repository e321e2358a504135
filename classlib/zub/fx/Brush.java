/* A solid brush of one colour. */
package zub.fx;

public class Brush {
    public zub.fx.Color color;
    public int style;

    public static final int SOLID = 0;

    public Brush(Color color) {
        this.color = color;
    }
}
