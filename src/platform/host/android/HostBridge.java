package platform.host;

/**
 * The game's end of the line to the host app. The host calls init once with its
 * player class (the class whose static field currentActivity holds the running
 * activity, on which the game calls one method per message, with one String),
 * and sendMessage for every answer. sendMessage may be called from any thread:
 * the game queues the answer and hands it to the named object on its own thread
 * between frames.
 */
public final class HostBridge {
    private HostBridge() {}

    public static void init(Class<?> playerClass) {
        nativeInit(playerClass);
    }

    public static void sendMessage(String objectName, String methodName, String text) {
        nativeSendMessage(objectName, methodName, text == null ? "" : text);
    }

    /**
     * The parts of the screen the phone keeps for itself (a cutout, rounded
     * corners), in window pixels from each edge. Any thread, as often as they
     * change: the game takes the newest between frames.
     */
    public static void setSafeArea(int left, int top, int right, int bottom) {
        nativeSetSafeArea(left, top, right, bottom);
    }

    private static native void nativeInit(Class<?> playerClass);

    private static native void nativeSendMessage(String objectName, String methodName, String text);

    private static native void nativeSetSafeArea(int left, int top, int right, int bottom);
}
