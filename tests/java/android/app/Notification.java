// Stand-in: a notification and its builder, describing what was built.
package android.app;

import android.content.Context;

public class Notification {
    private final String text;

    Notification(String text) { this.text = text; }

    @Override
    public String toString() { return "Notification{" + text + "}"; }

    public static class Builder {
        private final StringBuilder parts = new StringBuilder();

        public Builder(Context context) { parts.append("sans canal"); }
        public Builder(Context context, String channel) { parts.append("canal ").append(channel); }

        public Builder setSmallIcon(int icon) { parts.append(", icône ").append(icon); return this; }
        public Builder setContentTitle(CharSequence title) { parts.append(", ").append(title); return this; }
        public Builder setContentText(CharSequence text) { parts.append(", ").append(text); return this; }
        public Builder setAutoCancel(boolean cancel) { parts.append(cancel ? ", auto" : ""); return this; }
        public Builder setContentIntent(PendingIntent intent) { parts.append(", ").append(intent); return this; }
        public Notification build() { return new Notification(parts.toString()); }
    }
}
