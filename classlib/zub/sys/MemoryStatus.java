/* The platform's memory figures, filled by Vm.nativeGetMemory. */
package zub.sys;

public class MemoryStatus {
    public int memoryLoad;
    public int totalPhysical;
    public int availablePhysical;
    public int totalVirtual;
    public int availableVirtual;
}
