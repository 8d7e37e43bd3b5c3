// Stand-in: an intent that describes itself for the call record.
package android.content;

import android.net.Uri;
import java.util.TreeMap;
import standin.Calls;

public class Intent {
    private final String action;
    private String component;
    private final TreeMap<String, String> extras = new TreeMap<>();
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

    public Intent(Context context, Class<?> target) {
        this.action = null;
        this.component = target.getName();
        Calls.record("new Intent(Context, " + component + ")");
    }

    public Intent putExtra(String name, String value) {
        Calls.record("putExtra(" + name + ", " + value + ")");
        extras.put(name, value);
        return this;
    }

    public String getStringExtra(String name) { return extras.get(name); }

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
        StringBuilder text = new StringBuilder("Intent{");
        text.append(action != null ? action : component);
        if (data != null) text.append(" ").append(data);
        if (type != null) text.append(" ").append(type);
        if (flags != 0) text.append(" flags=").append(flags);
        extras.forEach((name, value) -> text.append(" ").append(name).append("=").append(value));
        return text.append("}").toString();
    }
}
