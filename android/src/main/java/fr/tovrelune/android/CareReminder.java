// One local notification at a moment the game computed from its creature, through the alarm
// service; cancelled when the player comes back. Called by native code through the Java bridge.
package fr.tovrelune.android;

import android.app.AlarmManager;
import android.app.NotificationManager;
import android.app.PendingIntent;
import android.content.Context;
import android.content.Intent;

public final class CareReminder {
    static final int Request = 4217;

    private CareReminder() {}

    private static PendingIntent pending(Context context, String title, String text) {
        Intent intent = new Intent(context, CareReminderReceiver.class);
        if (title != null) intent.putExtra(CareReminderReceiver.Title, title);
        if (text != null) intent.putExtra(CareReminderReceiver.Text, text);
        return PendingIntent.getBroadcast(context, Request, intent,
                PendingIntent.FLAG_UPDATE_CURRENT | PendingIntent.FLAG_IMMUTABLE);
    }

    // atMillis: the device's wall-clock time (milliseconds since 1970, UTC). Replaces any earlier one.
    public static void schedule(Context context, long atMillis, String title, String text) {
        AlarmManager alarms = (AlarmManager) context.getSystemService(Context.ALARM_SERVICE);
        alarms.set(AlarmManager.RTC_WAKEUP, atMillis, pending(context, title, text));
    }

    // The reminder not sent yet, and one already shown.
    public static void cancel(Context context) {
        AlarmManager alarms = (AlarmManager) context.getSystemService(Context.ALARM_SERVICE);
        alarms.cancel(pending(context, null, null));
        NotificationManager notifications = (NotificationManager) context.getSystemService(Context.NOTIFICATION_SERVICE);
        notifications.cancel(CareReminderReceiver.NotificationId);
    }
}
