// Stand-in: posts to its looper's thread, in order.
package android.os;

public class Handler {
    private final Looper looper;

    public Handler(Looper looper) { this.looper = looper; }

    public final boolean post(Runnable action) {
        looper.queue.execute(action);
        return true;
    }
}
