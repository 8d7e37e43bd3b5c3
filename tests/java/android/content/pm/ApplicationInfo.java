// Stand-in: the application's own description.
package android.content.pm;

public class ApplicationInfo {
    public int icon = 2131165184;
}
