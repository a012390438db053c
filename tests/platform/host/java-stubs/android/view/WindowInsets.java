package android.view;

import android.graphics.Insets;

public final class WindowInsets {
    public static final class Type {
        public static int displayCutout() { return 128; }
    }
    public Insets getInsets(int typeMask) { throw new RuntimeException("Stub!"); }
    public DisplayCutout getDisplayCutout() { return null; }
    public RoundedCorner getRoundedCorner(int position) { return null; }
}
