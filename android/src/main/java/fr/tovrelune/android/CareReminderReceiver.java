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
            notifications.createNotificationChannel(
                    new NotificationChannel(Channel, "Soins de la créature", NotificationManager.IMPORTANCE_DEFAULT));
            builder = new Notification.Builder(context, Channel);
        } else {
            builder = new Notification.Builder(context);
        }
        Intent open = context.getPackageManager().getLaunchIntentForPackage(context.getPackageName());
        builder.setSmallIcon(context.getApplicationInfo().icon)
                .setContentTitle(intent.getStringExtra(Title))
                .setContentText(intent.getStringExtra(Text))
                .setAutoCancel(true);
        if (open != null) builder.setContentIntent(PendingIntent.getActivity(context, 0, open, PendingIntent.FLAG_IMMUTABLE));
        notifications.notify(NotificationId, builder.build());
    }
}
