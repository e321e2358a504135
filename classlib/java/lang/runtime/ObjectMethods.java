/* Bootstrap of the equals, hashCode and toString methods of records. The VM links these call sites itself: this method is never called. */
package java.lang.runtime;

import java.lang.invoke.CallSite;
import java.lang.invoke.MethodHandle;
import java.lang.invoke.MethodHandles;
import java.lang.invoke.TypeDescriptor;

public class ObjectMethods {
    private ObjectMethods() {
    }

    public static Object bootstrap(MethodHandles.Lookup lookup, String methodName, TypeDescriptor type,
                                   Class<?> recordClass, String names, MethodHandle... getters) {
        throw new BootstrapMethodError("ObjectMethods.bootstrap is linked by the VM");
    }
}
