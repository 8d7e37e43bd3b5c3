// A Java class for the bridge's own tests: one member of each kind, exceptions, and objects
// watched through weak references so a test can see whether the bridge still holds any.
package standin;

import fr.tovrelune.android.NativeChannel;
import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CyclicBarrier;

public class Probe {
    public static int staticInt = 7;
    public static long staticLong = 1L << 40;
    public static boolean staticFlag = true;
    public static double staticDouble = 2.5;
    public static String staticText = "Éclosion de la créature 🥚";
    public static Probe staticNull = null;

    public int count;
    public float ratio = 0.25f;
    public String name;

    private static final List<WeakReference<Probe>> watched = new ArrayList<>();

    public Probe(String name, int count) {
        this.name = name;
        this.count = count;
    }

    public static synchronized Probe make(String name) {
        Probe probe = new Probe(name, 0);
        watched.add(new WeakReference<>(probe));
        return probe;
    }

    // Probes made by make() that something still holds after a collection.
    public static synchronized int reachableAfterCollection() {
        for (int i = 0; i < 5; ++i) {
            System.gc();
            try { Thread.sleep(10); } catch (InterruptedException e) { break; }
        }
        int reachable = 0;
        for (WeakReference<Probe> reference : watched) if (reference.get() != null) ++reachable;
        return reachable;
    }

    public static synchronized void forgetWatched() { watched.clear(); }

    public static int add(int a, int b) { return a + b; }
    public static long twice(long value) { return value * 2; }
    public static double half(double value) { return value / 2; }
    public static float third(float value) { return value / 3; }
    public static boolean not(boolean value) { return !value; }
    public static short shortOf(short value) { return value; }
    public static char charOf(char value) { return value; }
    public static String echo(String text) { return text; }
    public static int length(String text) { return text.length(); }
    public static String nothing() { return null; }
    public static Object nullObject() { return null; }
    public static String describe(Probe probe) { return probe == null ? "null" : probe.name + "/" + probe.count; }
    public static Object textAsObject() { return "texte"; }
    public static Probe[] pair() { return new Probe[] {new Probe("a", 1), new Probe("b", 2)}; }
    public static int count(Probe[] probes) { return probes.length; }
    public static String packageOf(android.content.Context context) { return context.getPackageName(); }
    public static String kindOf(Object value) { return value.getClass().getSimpleName(); }
    public static int size(CharSequence text) { return text.length(); }
    public static void fail(String message) { throw new IllegalStateException(message); }
    public static void failWithoutMessage() { throw new NullPointerException(); }
    public static int checked() throws Exception { throw new Exception("contrôlée"); }

    public String greet(String who, int times) { return name + " salue " + who + " x" + times; }
    public void bump() { ++count; }
    public Probe child(String childName) { return make(name + "." + childName); }

    // Sends `count` messages on the channel from each of `threads` new Java threads.
    public static void sendFromThreads(long channel, int threads, int count) throws InterruptedException {
        List<Thread> started = new ArrayList<>();
        // Every sender stays alive until all have sent: a thread that ended could hand its native
        // identity to the next one started, and the receiver would count fewer senders than there were.
        CyclicBarrier allSent = new CyclicBarrier(threads);
        for (int t = 0; t < threads; ++t) {
            final int thread = t;
            Thread sender = new Thread(() -> {
                for (int i = 0; i < count; ++i) NativeChannel.send(channel, "tick", thread, "fil " + thread + " é", i);
                try {
                    allSent.await();
                } catch (Exception interrupted) {
                    Thread.currentThread().interrupt();
                }
            });
            sender.start();
            started.add(sender);
        }
        for (Thread sender : started) sender.join();
    }
}
