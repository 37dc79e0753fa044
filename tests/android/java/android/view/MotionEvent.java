package android.view;

public final class MotionEvent {
    public static final int ACTION_DOWN = 0;
    public static final int ACTION_UP = 1;
    public static final int ACTION_MOVE = 2;
    public static final int ACTION_CANCEL = 3;
    public static final int ACTION_OUTSIDE = 4;
    public static final int ACTION_POINTER_DOWN = 5;
    public static final int ACTION_POINTER_UP = 6;

    private final int action;
    private final int actionIndex;
    private final int[] ids;
    private final float[] xs;
    private final float[] ys;

    private MotionEvent(int action, int actionIndex, int[] ids, float[] xs, float[] ys) {
        this.action = action;
        this.actionIndex = actionIndex;
        this.ids = ids.clone();
        this.xs = xs.clone();
        this.ys = ys.clone();
    }

    public final int getActionMasked() {
        return action;
    }

    public final int getActionIndex() {
        return actionIndex;
    }

    public final int getPointerCount() {
        return ids.length;
    }

    public final int getPointerId(int pointerIndex) {
        return ids[pointerIndex];
    }

    public final float getX(int pointerIndex) {
        return xs[pointerIndex];
    }

    public final float getY(int pointerIndex) {
        return ys[pointerIndex];
    }

    public final float getX() {
        return xs[0];
    }

    public final float getY() {
        return ys[0];
    }

    /** An event with every pointer in window coordinates. */
    public static MotionEvent harnessObtain(int action, int actionIndex, int[] ids, float[] xs, float[] ys) {
        return new MotionEvent(action, actionIndex, ids, xs, ys);
    }

    /** The same event in the coordinates of a view whose top left is at (left, top) in the window. */
    public MotionEvent harnessInView(float left, float top) {
        float[] viewXs = new float[xs.length];
        float[] viewYs = new float[ys.length];
        for (int i = 0; i < xs.length; i++) {
            viewXs[i] = xs[i] - left;
            viewYs[i] = ys[i] - top;
        }
        return new MotionEvent(action, actionIndex, ids, viewXs, viewYs);
    }
}
