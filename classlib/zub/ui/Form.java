/* A window that holds a form of controls. */
package zub.ui;

public class Form extends Window {
    public String title;

    public Form() {
    }

    public Form(String title) {
        this.title = title;
    }
}
