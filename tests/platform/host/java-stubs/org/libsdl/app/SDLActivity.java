package org.libsdl.app;

import android.app.Activity;
import android.os.Bundle;

public class SDLActivity extends Activity {
    public static boolean mBrokenLibraries = true;
    protected String[] getLibraries() { return new String[] {"SDL2", "main"}; }
    @Override
    protected void onCreate(Bundle savedInstanceState) {}
    @Override
    protected void onDestroy() {}
    @Override
    public void onBackPressed() {}
    public void setOrientationBis(int w, int h, boolean resizable, String hint) {}
}
