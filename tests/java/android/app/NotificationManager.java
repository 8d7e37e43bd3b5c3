// Stand-in: the notification service, recording what is shown and cancelled.
package android.app;

import standin.Calls;

public class NotificationManager {
    public static final int IMPORTANCE_DEFAULT = 3;

    public void createNotificationChannel(NotificationChannel channel) { Calls.record("createNotificationChannel(" + channel + ")"); }
    public void notify(int id, Notification notification) { Calls.record("notify(" + id + ", " + notification + ")"); }
    public void cancel(int id) { Calls.record("NotificationManager.cancel(" + id + ")"); }
}
