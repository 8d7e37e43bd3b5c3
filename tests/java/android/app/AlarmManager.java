// Stand-in: the alarm service, recording what is set and cancelled.
package android.app;

import standin.Calls;

public class AlarmManager {
    public static final int RTC_WAKEUP = 0;

    public void set(int type, long triggerAtMillis, PendingIntent operation) {
        Calls.record("AlarmManager.set(" + type + ", " + triggerAtMillis + ", " + operation + ")");
    }

    public void cancel(PendingIntent operation) { Calls.record("AlarmManager.cancel(" + operation + ")"); }
}
