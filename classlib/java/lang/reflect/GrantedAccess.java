/* The calls into the VM's member natives once java.lang.reflect has allowed
 * them: the VM treats this class as a system caller. */
package java.lang.reflect;

import zub.reflect.Wrapper;

final class GrantedAccess {
    private GrantedAccess() {
    }

    static Wrapper get(zub.reflect.Field field, Object obj, Wrapper into) {
        return field.nativeGetValue(obj, into);
    }

    static Wrapper set(zub.reflect.Field field, Object obj, Wrapper value) {
        return field.nativeSetValue(obj, value);
    }

    static Wrapper invoke(zub.reflect.Method method, Object obj, Wrapper[] args, Wrapper result) {
        return method.nativeInvoke(obj, args, result);
    }

    static Object newInstance(zub.reflect.Constructor constructor, Wrapper[] args) {
        return constructor.nativeNewInstance(args);
    }
}
