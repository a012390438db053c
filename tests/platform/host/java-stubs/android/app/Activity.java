package android.app;

import android.content.Context;
import android.content.res.AssetManager;
import android.os.Bundle;

public class Activity extends Context {
    protected void onCreate(Bundle savedInstanceState) {}
    protected void onDestroy() {}
    public void onBackPressed() {}
    public void finish() {}
    public final void runOnUiThread(Runnable action) {}
    public void setRequestedOrientation(int requestedOrientation) {}
    @Override
    public AssetManager getAssets() {
        throw new RuntimeException("Stub!");
    }
}
