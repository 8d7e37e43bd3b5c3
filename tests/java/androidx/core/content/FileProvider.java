// Stand-in: the file provider hands a content URI for a file under its authority.
package androidx.core.content;

import android.content.Context;
import android.net.Uri;
import java.io.File;
import standin.Calls;
import standin.Device;

public class FileProvider {
    public static Uri getUriForFile(Context context, String authority, File file) {
        Calls.record("FileProvider.getUriForFile(" + authority + ", " + file.getPath() + ")");
        if (Device.fileProviderFailure != null) throw new IllegalArgumentException(Device.fileProviderFailure);
        return Uri.make("content://" + authority + "/cache/" + file.getName());
    }
}
