/* FormattedTextSpecs of the class library (fields and natives the VM relies on). */
package zub.fx;

public class FormattedTextSpecs {
}
