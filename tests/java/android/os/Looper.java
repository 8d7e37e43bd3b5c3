// Stand-in: the main looper is one thread of its own, standing for the activity's UI thread (the
// game's thread, like a phone's, is another).
package android.os;

import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

public final class Looper {
    private static final Looper main = new Looper();
    private volatile Thread thread;
    final ExecutorService queue = Executors.newSingleThreadExecutor(runnable -> {
        Thread made = new Thread(runnable, "main");
        made.setDaemon(true);
        thread = made;
        return made;
    });

    private Looper() {}

    public static Looper getMainLooper() { return main; }

    public static Looper myLooper() { return Thread.currentThread() == main.thread ? main : null; }
}
