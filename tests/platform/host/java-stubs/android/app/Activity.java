package android.app;

import android.content.Context;
import android.content.res.AssetManager;
import android.os.Bundle;
import android.view.Window;

public class Activity extends Context {
    protected void onCreate(Bundle savedInstanceState) {}
    protected void onDestroy() {}
    public void onBackPressed() {}
    public void finish() {}
    public final void runOnUiThread(Runnable action) {}
    public void setRequestedOrientation(int requestedOrientation) {}
    public Window getWindow() { throw new RuntimeException("Stub!"); }
    @Override
    public AssetManager getAssets() {
        throw new RuntimeException("Stub!");
    }
}
