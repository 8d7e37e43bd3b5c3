// Stand-in: a URI is its text.
package android.net;

import standin.Calls;

public class Uri {
    private final String text;

    private Uri(String text) { this.text = text; }

    public static Uri parse(String text) {
        Calls.record("Uri.parse(" + text + ")");
        return new Uri(text);
    }

    public static Uri make(String text) { return new Uri(text); }

    @Override
    public String toString() { return text; }
}
