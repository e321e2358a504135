// Message boxes answered by the input script (or, without one, by their
// default buttons): prints each box's answer.
import zub.sys.Vm;

public class MessageBoxes {
    public static void main(String[] args) {
        System.out.println(Vm.messageBox("Save", "Save the changes?", 3));          // Yes, No, Cancel
        System.out.println(Vm.messageBox("Again", "Try once more?", 5));           // Retry, Cancel
        System.out.println(Vm.messageBox("Pick", "The second is the default", 0x104)); // Yes, No; No by default
        System.out.println(Vm.messageBox("Plain", "After the script", 1));         // OK, Cancel
    }
}
