/* The parameters and result of one MathFunction call. */
package zub.sys;

public class MathFunctionData {
    public double[] doubleArrayOfParameters;
    public int parameterStartIndex;
    public int parameterCount;
    public double result;
    public int rowIndex;
    public int colIndex;
}
