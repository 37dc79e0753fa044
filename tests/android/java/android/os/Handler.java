package android.os;

public class Handler {
    private final Looper looper;

    public Handler(Looper looper) {
        if (looper == null) {
            throw new NullPointerException("no looper");
        }
        this.looper = looper;
    }

    public final boolean post(Runnable task) {
        looper.post(task);
        return true;
    }

    public final Looper getLooper() {
        return looper;
    }
}
