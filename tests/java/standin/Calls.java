// What the stand-in Android classes were asked, in order, for the tests to compare.
package standin;

import java.util.ArrayList;
import java.util.List;

public final class Calls {
    private static final List<String> calls = new ArrayList<>();

    private Calls() {}

    public static synchronized void record(String call) { calls.add(call); }

    // Every call since the last take, one a line.
    public static synchronized String take() {
        String joined = String.join("\n", calls);
        calls.clear();
        return joined;
    }
}
