// Stand-in: an intent that describes itself for the call record.
package android.content;

import android.net.Uri;
import standin.Calls;

public class Intent {
    private final String action;
    private Uri data;
    private String type;
    private int flags;

    public Intent(String action) {
        this.action = action;
        Calls.record("new Intent(" + action + ")");
    }

    public Intent(String action, Uri uri) {
        this.action = action;
        this.data = uri;
        Calls.record("new Intent(" + action + ", " + uri + ")");
    }

    public Intent setDataAndType(Uri uri, String type) {
        Calls.record("setDataAndType(" + uri + ", " + type + ")");
        this.data = uri;
        this.type = type;
        return this;
    }

    public Intent addFlags(int flags) {
        Calls.record("addFlags(" + flags + ")");
        this.flags |= flags;
        return this;
    }

    @Override
    public String toString() {
        return "Intent{" + action + (data != null ? " " + data : "") + (type != null ? " " + type : "")
                + (flags != 0 ? " flags=" + flags : "") + "}";
    }
}
