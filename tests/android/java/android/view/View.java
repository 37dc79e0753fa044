package android.view;

import android.content.Context;

public class View {
    public interface OnTouchListener {
        boolean onTouch(View v, MotionEvent event);
    }

    private final Context context;
    private OnTouchListener touchListener;

    public View(Context context) {
        this.context = context;
    }

    public final Context getContext() {
        return context;
    }

    public void setOnTouchListener(OnTouchListener listener) {
        touchListener = listener;
    }

    public boolean onTouchEvent(MotionEvent event) {
        return false;
    }

    /** What the window does with a touch on this view: its listener first, then its own handler. */
    public boolean harnessDispatchTouch(MotionEvent event) {
        if (touchListener != null && touchListener.onTouch(this, event)) {
            return true;
        }
        return onTouchEvent(event);
    }
}
