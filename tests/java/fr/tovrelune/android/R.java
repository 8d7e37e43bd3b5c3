// Stand-in for the resource class the Android build generates from android/src/main/res (the
// numbers are the build's to choose); the stand-in context answers these strings.
package fr.tovrelune.android;

public final class R {
    private R() {}

    public static final class drawable {
        public static final int ic_notification = 0x7f080001;
    }

    public static final class string {
        public static final int reminder_channel = 0x7f0f0001;
        public static final int reminder_channel_description = 0x7f0f0002;
    }
}
