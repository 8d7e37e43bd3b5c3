// Stand-in, only so that our activity compiles on the desktop: the two members of SDL's activity
// it overrides. The APK carries SDL's own (SDL 2.26.5, android-project/app/src/main/java).
package org.libsdl.app;

public class SDLActivity extends android.app.Activity {
    protected String[] getLibraries() { return new String[] {"SDL2", "main"}; }

    protected void onCreate(android.os.Bundle savedInstanceState) {}
}
