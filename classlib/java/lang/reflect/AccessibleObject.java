/* The accessibility switch of reflected members and the language's access
 * check of the code that uses them. Once access is settled here the members
 * act through GrantedAccess, which the VM lets use every member. */
package java.lang.reflect;

public class AccessibleObject {
    private boolean accessible;

    protected AccessibleObject() {
    }

    public void setAccessible(boolean flag) {
        accessible = flag;
    }

    public static void setAccessible(AccessibleObject[] array, boolean flag) {
        for (int i = 0; i < array.length; i++) array[i].setAccessible(flag);
    }

    public boolean isAccessible() {
        return accessible;
    }

    /** 2: the caller is a system class; 1: the language lets the caller use the member; 0: it does not. */
    private static native int callerAccess(Class<?> declaring, int classModifiers, int modifiers);

    /** How the caller may use the member (as callerAccess); refused access raises IllegalAccessException. */
    int checkAccess(Class<?> declaring, int modifiers) throws IllegalAccessException {
        int access = callerAccess(declaring, declaring.getModifiers(), modifiers);
        if (access == 0 && !accessible) {
            throw new IllegalAccessException("cannot access a member of class " + declaring.getName()
                    + " with modifiers \"" + Modifier.toString(modifiers) + "\"");
        }
        return access;
    }
}
