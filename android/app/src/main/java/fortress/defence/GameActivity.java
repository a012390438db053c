package fortress.defence;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.DialogInterface;
import android.content.pm.ActivityInfo;
import android.os.Build;
import android.os.Bundle;
import android.view.DisplayCutout;
import android.view.RoundedCorner;
import android.view.View;
import android.view.WindowInsets;
import android.view.WindowManager;
import android.widget.Toast;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.util.Locale;

import org.libsdl.app.SDLActivity;

import platform.host.HostBridge;

/**
 * The game's activity, and the host the game talks to.
 *
 * The game calls one public method of this class per message, with one String,
 * on the activity held in {@link #currentActivity}; it answers through
 * HostBridge.sendMessage to the scene object "ClientIdeMessage". The calls come
 * on the game's own thread, so anything that touches the screen goes to the UI
 * thread first.
 *
 * This build carries no distribution channel's SDK: there are no ads, no
 * account and no operations. Rewarded videos answer that they failed (so no
 * reward is granted), alerts are toasts, the quit and privacy dialogs are
 * Android's own, and the channel information names only the platform (every
 * optional button stays hidden). A channel's build replaces these methods with
 * calls into its SDK and keeps the names and the answers.
 */
public class GameActivity extends SDLActivity {
    /** The activity the game calls; the static field the native host reads. */
    public static Activity currentActivity;

    static final String RECEIVER = "ClientIdeMessage";

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);  // loads the native libraries; the game starts later
        currentActivity = this;
        if (!mBrokenLibraries) {
            HostBridge.init(GameActivity.class);
            watchSafeArea();
        }
    }

    @Override
    protected void onDestroy() {
        if (currentActivity == this) currentActivity = null;
        super.onDestroy();
    }

    /** The game is played in landscape, either way up, whatever its window asks for. */
    @Override
    public void setOrientationBis(int w, int h, boolean resizable, String hint) {
        setRequestedOrientation(ActivityInfo.SCREEN_ORIENTATION_SENSOR_LANDSCAPE);
    }

    /** The back key asks before it leaves the game. */
    @Override
    public void onBackPressed() {
        askQuit();
    }

    // ---- messages from the game (its thread) ----------------------------------

    public void onReady(String text) {}

    public void onChannelInfo(String text) {
        answer("callChannel", "{\"platform\":\"Android\"}");
    }

    public void onReqOperate(String text) {}  // no operations without a channel

    public void ADShowVideo(String placement) {
        answer("callFail", "no video in this build");
    }

    public void TestADShowVideo(String placement) {
        answer("callFail", "no video in this build");
    }

    public void ADShowNative(String placement) {}

    public void TestADShowNative(String placement) {}

    public void TestADInterstitial(String text) {}

    public void showIconNavtive(String text) {}

    public void ADShowAlert(String text) {
        toast(text);
    }

    public void ADShowQuit(String text) {
        askQuit();
    }

    public void onLogout(String text) {}  // no account without a channel

    public void YinSiZhengCe(String text) {
        final String policy = readAsset("host/privacy.txt");
        if (policy == null) return;
        runOnUiThread(new Runnable() {
            @Override
            public void run() {
                new AlertDialog.Builder(GameActivity.this).setMessage(policy).setPositiveButton(chinese() ? "好" : "OK", null).show();
            }
        });
    }

    public void ADShowMoreExciting(String text) {}

    public void YinSiZhengCeVal(String text) {
        String policy = readAsset("host/privacy.txt");
        answer("callYSVal", policy == null ? "-1" : policy);
    }

    public void reportAdShow(String adId) {}

    public void reportAdClick(String adId) {}

    public void startDownload(String adId) {}

    public void reportAdclose(String adId) {}

    public void icon_reportAdShow(String adId) {}

    public void icon_reportAdClick(String adId) {}

    public void icon_startDownload(String adId) {}

    public void icon_reportAdclose(String adId) {}

    // ---- the safe area ---------------------------------------------------------

    /**
     * The game draws over the whole screen, the notch's edge included, and is
     * told which parts of it the phone keeps for itself (a cutout, rounded
     * corners), so its buttons stay clear of them. The insets are read again
     * whenever the window is laid out anew: on turning the phone over, on a
     * resize, on a fold.
     */
    void watchSafeArea() {
        if (Build.VERSION.SDK_INT >= 28) {
            WindowManager.LayoutParams attributes = getWindow().getAttributes();
            attributes.layoutInDisplayCutoutMode = WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
            getWindow().setAttributes(attributes);
        }
        View root = getWindow().getDecorView();
        root.setOnApplyWindowInsetsListener(new View.OnApplyWindowInsetsListener() {
            @Override
            public WindowInsets onApplyWindowInsets(View view, WindowInsets insets) {
                int[] safe = safeInsets(insets);
                HostBridge.setSafeArea(safe[0], safe[1], safe[2], safe[3]);
                return view.onApplyWindowInsets(insets);
            }
        });
        root.requestApplyInsets();
    }

    /** Left, top, right and bottom insets in window pixels; zero before Android 9. */
    static int[] safeInsets(WindowInsets insets) {
        int[] safe = new int[4];
        if (Build.VERSION.SDK_INT >= 30) {
            android.graphics.Insets cutout = insets.getInsets(WindowInsets.Type.displayCutout());
            safe[0] = cutout.left;
            safe[1] = cutout.top;
            safe[2] = cutout.right;
            safe[3] = cutout.bottom;
        } else if (Build.VERSION.SDK_INT >= 28) {
            DisplayCutout cutout = insets.getDisplayCutout();
            if (cutout != null) {
                safe[0] = cutout.getSafeInsetLeft();
                safe[1] = cutout.getSafeInsetTop();
                safe[2] = cutout.getSafeInsetRight();
                safe[3] = cutout.getSafeInsetBottom();
            }
        }
        if (Build.VERSION.SDK_INT >= 31) {
            roundCorner(safe, insets.getRoundedCorner(RoundedCorner.POSITION_TOP_LEFT), 0, 1);
            roundCorner(safe, insets.getRoundedCorner(RoundedCorner.POSITION_TOP_RIGHT), 2, 1);
            roundCorner(safe, insets.getRoundedCorner(RoundedCorner.POSITION_BOTTOM_RIGHT), 2, 3);
            roundCorner(safe, insets.getRoundedCorner(RoundedCorner.POSITION_BOTTOM_LEFT), 0, 3);
        }
        return safe;
    }

    /**
     * A rounded corner hides what lies outside its arc. A button whose corner
     * sits at the arc's middle point is whole: that is (1 - 1/sqrt 2), about
     * 0.29, of the radius from both edges the corner joins.
     */
    static void roundCorner(int[] safe, RoundedCorner corner, int horizontal, int vertical) {
        if (corner == null) return;
        int clear = (int) Math.ceil(corner.getRadius() * (1 - Math.sqrt(0.5)));
        safe[horizontal] = Math.max(safe[horizontal], clear);
        safe[vertical] = Math.max(safe[vertical], clear);
    }

    // ---- helpers ---------------------------------------------------------------

    static void answer(String callback, String text) {
        HostBridge.sendMessage(RECEIVER, callback, text);
    }

    static boolean chinese() {
        return Locale.getDefault().getLanguage().equals("zh");
    }

    void toast(final String text) {
        runOnUiThread(new Runnable() {
            @Override
            public void run() {
                Toast.makeText(GameActivity.this, text, Toast.LENGTH_SHORT).show();
            }
        });
    }

    /** Finishing the activity sends the game its quit event; it saves and ends. */
    void askQuit() {
        runOnUiThread(new Runnable() {
            @Override
            public void run() {
                new AlertDialog.Builder(GameActivity.this)
                        .setMessage(chinese() ? "退出游戏？" : "Quit the game?")
                        .setPositiveButton(chinese() ? "退出" : "Quit", new DialogInterface.OnClickListener() {
                            @Override
                            public void onClick(DialogInterface dialog, int which) {
                                finish();
                            }
                        })
                        .setNegativeButton(chinese() ? "继续" : "Keep playing", null)
                        .show();
            }
        });
    }

    /** A text packed from the game's assets folder, or null. */
    String readAsset(String name) {
        try (InputStream in = getAssets().open(name)) {
            ByteArrayOutputStream out = new ByteArrayOutputStream();
            byte[] chunk = new byte[8192];
            for (int n; (n = in.read(chunk)) > 0; ) out.write(chunk, 0, n);
            return new String(out.toByteArray(), StandardCharsets.UTF_8);
        } catch (IOException e) {
            return null;
        }
    }
}
