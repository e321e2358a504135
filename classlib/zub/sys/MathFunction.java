/* A function evaluated by Double.matrixFunction. */
package zub.sys;

public interface MathFunction {
    void doFunction(MathFunctionData data);
}
