/* PageFormat of the class library (fields and natives the VM relies on). */
package zub.fx.print;

public class PageFormat {
}
