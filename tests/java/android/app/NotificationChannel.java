// Stand-in: a notification channel.
package android.app;

public class NotificationChannel {
    private final String id;
    private final CharSequence name;
    private final int importance;

    public NotificationChannel(String id, CharSequence name, int importance) {
        this.id = id;
        this.name = name;
        this.importance = importance;
    }

    @Override
    public String toString() { return id + ", " + name + ", " + importance; }
}
