// Stand-in: the game's activity.
package android.app;

public class Activity extends android.content.Context {
    public Activity() {}
}
