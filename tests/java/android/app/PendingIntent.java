// Stand-in: a pending intent that describes itself.
package android.app;

import android.content.Context;
import android.content.Intent;

public class PendingIntent {
    public static final int FLAG_UPDATE_CURRENT = 134217728;
    public static final int FLAG_IMMUTABLE = 67108864;

    private final String text;

    private PendingIntent(String text) { this.text = text; }

    public static PendingIntent getBroadcast(Context context, int requestCode, Intent intent, int flags) {
        return new PendingIntent("broadcast " + requestCode + " " + intent + " flags=" + flags);
    }

    public static PendingIntent getActivity(Context context, int requestCode, Intent intent, int flags) {
        return new PendingIntent("activity " + requestCode + " " + intent + " flags=" + flags);
    }

    @Override
    public String toString() { return "PendingIntent{" + text + "}"; }
}
