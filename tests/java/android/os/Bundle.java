// Stand-in: an activity's saved state.
package android.os;

public final class Bundle {}
