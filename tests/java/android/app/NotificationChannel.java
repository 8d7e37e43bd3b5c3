// Stand-in: a notification channel.
package android.app;

public class NotificationChannel {
    private final String id;
    private final CharSequence name;
    private final int importance;
    private String description = "";

    public NotificationChannel(String id, CharSequence name, int importance) {
        this.id = id;
        this.name = name;
        this.importance = importance;
    }

    public void setDescription(String text) { description = text; }

    @Override
    public String toString() { return id + ", " + name + ", " + importance + ", " + description; }
}
