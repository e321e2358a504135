/* The application run by an empty command line: says which VM this is. */
package zub.ui;

import zub.sys.Version;

public class Welcome extends mApp {
    public Welcome() {
    }

    public void onStart() {
        System.out.println("zub " + Version.TEXT);
        System.exit(0);
    }
}
