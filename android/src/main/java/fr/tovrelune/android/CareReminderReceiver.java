// Shows the care reminder when its alarm goes off; a tap on it opens the game.
package fr.tovrelune.android;

import android.app.Notification;
import android.app.NotificationChannel;
import android.app.NotificationManager;
import android.app.PendingIntent;
import android.content.BroadcastReceiver;
import android.content.Context;
import android.content.Intent;

public class CareReminderReceiver extends BroadcastReceiver {
    static final String Title = "fr.tovrelune.android.TITLE";
    static final String Text = "fr.tovrelune.android.TEXT";
    static final String Channel = "soins";
    static final int NotificationId = 1;

    @Override
    public void onReceive(Context context, Intent intent) {
        NotificationManager notifications = (NotificationManager) context.getSystemService(Context.NOTIFICATION_SERVICE);
        Notification.Builder builder;
        if (android.os.Build.VERSION.SDK_INT >= 26) {
            NotificationChannel channel = new NotificationChannel(Channel, context.getString(R.string.reminder_channel),
                    NotificationManager.IMPORTANCE_DEFAULT);
            channel.setDescription(context.getString(R.string.reminder_channel_description));
            notifications.createNotificationChannel(channel);
            builder = new Notification.Builder(context, Channel);
        } else {
            builder = new Notification.Builder(context);
        }
        Intent open = context.getPackageManager().getLaunchIntentForPackage(context.getPackageName());
        // The status bar shows only the alpha of a small icon: a white silhouette, not the launcher's.
        builder.setSmallIcon(R.drawable.ic_notification)
                .setContentTitle(intent.getStringExtra(Title))
                .setContentText(intent.getStringExtra(Text))
                .setAutoCancel(true);
        if (open != null) builder.setContentIntent(PendingIntent.getActivity(context, 0, open, PendingIntent.FLAG_IMMUTABLE));
        notifications.notify(NotificationId, builder.build());
    }
}
