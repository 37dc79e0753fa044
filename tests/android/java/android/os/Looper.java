package android.os;

import java.util.ArrayDeque;

/**
 * The main thread's loop: the thread that called harnessPrepareMain() is the UI thread, and what is
 * posted to it runs when that thread calls harnessRunPending().
 */
public final class Looper {
    private static Looper main;

    private final Thread thread;
    private final ArrayDeque<Runnable> queue = new ArrayDeque<>();

    private Looper(Thread thread) {
        this.thread = thread;
    }

    public static synchronized Looper getMainLooper() {
        return main;
    }

    public static synchronized Looper myLooper() {
        return main != null && main.thread == Thread.currentThread() ? main : null;
    }

    public Thread getThread() {
        return thread;
    }

    synchronized void post(Runnable task) {
        queue.add(task);
    }

    public static synchronized void harnessPrepareMain() {
        main = new Looper(Thread.currentThread());
    }

    /** Runs what was posted, including what that posts in turn; returns how many ran. */
    public int harnessRunPending() {
        if (Thread.currentThread() != thread) {
            throw new IllegalStateException("the main loop runs on the main thread");
        }
        int ran = 0;
        for (Runnable task; (task = next()) != null; ran++) {
            task.run();
        }
        return ran;
    }

    private synchronized Runnable next() {
        return queue.poll();
    }
}
