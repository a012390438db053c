package android.view;

public abstract class Window {
    public final WindowManager.LayoutParams getAttributes() { throw new RuntimeException("Stub!"); }
    public void setAttributes(WindowManager.LayoutParams a) {}
    public abstract View getDecorView();
}
