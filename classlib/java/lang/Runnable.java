/* A piece of work to run, for example on a Thread. */
package java.lang;

public interface Runnable {
    void run();
}
