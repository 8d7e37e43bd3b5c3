// Stand-in: the device log, on the JVM's standard error.
package android.util;

public final class Log {
    private Log() {}

    public static int w(String tag, String message) {
        System.err.println("W/" + tag + ": " + message);
        return 0;
    }
}
