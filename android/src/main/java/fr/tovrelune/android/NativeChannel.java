// The way back from our Java classes to the game's native code: the game opens a channel, hands
// its number to a Java class, and that class sends what happens, from whatever thread it is on.
package fr.tovrelune.android;

public final class NativeChannel {
    private NativeChannel() {}

    // subject: which ad or request the message is about (0 for none).
    public static native void send(long channel, String name, long subject, String text, long number);
}
