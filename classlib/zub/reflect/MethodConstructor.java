/* What methods and constructors share: the VM fills the first eight fields
 * from the method record. */
package zub.reflect;

public abstract class MethodConstructor {
    int methodRecord;
    int classRecord;
    /** The first letter of the return type. */
    int returnLetter;
    String descriptor;
    int modifiers;
    Class<?> declaringClass;
    Reflect reflect;
    String name;

    public native Class<?>[] getExceptionTypes();

    public String getName() {
        return name;
    }

    public String getDescriptor() {
        return descriptor;
    }

    public int getModifiers() {
        return modifiers;
    }

    public Class<?> getDeclaringClass() {
        return declaringClass;
    }
}
