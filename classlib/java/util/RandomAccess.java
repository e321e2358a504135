/* Marks lists with fast indexed access. */
package java.util;

public interface RandomAccess {
}
