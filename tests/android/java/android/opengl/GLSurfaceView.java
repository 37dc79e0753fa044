package android.opengl;

import android.content.Context;
import android.view.View;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * A GL view with a GL thread of its own, which runs only when the harness steps it: each step runs
 * the queued events first (as the real thread does, paused or not), then, when the view is resumed
 * and its window has a surface, makes the EGL context and surface it lacks (onSurfaceCreated with a
 * new context, onSurfaceChanged with a new surface) and draws a frame when asked. Pausing drops the
 * EGL surface, and the context too unless it is preserved and the device keeps contexts.
 */
public class GLSurfaceView extends View {
    public interface Renderer {
        void onSurfaceCreated(GL10 gl, EGLConfig config);

        void onSurfaceChanged(GL10 gl, int width, int height);

        void onDrawFrame(GL10 gl);
    }

    /** Whether the device's GL driver can keep a context over a pause; some cannot. */
    public static volatile boolean harnessDeviceKeepsContexts = true;

    private static final GL10 GL = new GL10() {};
    private static final EGLConfig CONFIG = new EGLConfig() {};

    private final List<Runnable> events = new ArrayList<>();
    private ExecutorService glThread;
    private Renderer renderer;
    private int clientVersion = 1;
    private int[] configSizes;
    private boolean preserveContext;
    // Touched on the GL thread only.
    private boolean paused;
    private boolean haveContext;
    private boolean haveEglSurface;
    private int windowWidth;
    private int windowHeight;
    private int eglWidth;
    private int eglHeight;

    public GLSurfaceView(Context context) {
        super(context);
    }

    public void setEGLContextClientVersion(int version) {
        requireNoRenderer();
        clientVersion = version;
    }

    public void setEGLConfigChooser(int redSize, int greenSize, int blueSize, int alphaSize, int depthSize,
            int stencilSize) {
        requireNoRenderer();
        configSizes = new int[] {redSize, greenSize, blueSize, alphaSize, depthSize, stencilSize};
    }

    public void setPreserveEGLContextOnPause(boolean preserveOnPause) {
        preserveContext = preserveOnPause;
    }

    public boolean getPreserveEGLContextOnPause() {
        return preserveContext;
    }

    public void setRenderer(Renderer value) {
        requireNoRenderer();
        renderer = value;
        glThread = Executors.newSingleThreadExecutor(task -> {
            Thread thread = new Thread(task, "GLThread");
            thread.setDaemon(true);
            return thread;
        });
    }

    public void queueEvent(Runnable event) {
        if (event == null) {
            throw new IllegalArgumentException("event must not be null");
        }
        synchronized (events) {
            events.add(event);
        }
    }

    public void onPause() {
        onGlThread(() -> {
            runEvents();
            paused = true;
            haveEglSurface = false;
            if (!preserveContext || !harnessDeviceKeepsContexts) {
                haveContext = false;
            }
        });
    }

    public void onResume() {
        onGlThread(() -> paused = false);
    }

    /** The window's surface is there, this size in pixels. */
    public void harnessSurface(int width, int height) {
        onGlThread(() -> {
            windowWidth = width;
            windowHeight = height;
            step(false);
        });
    }

    /** One turn of the GL thread that draws a frame when it can; whether it drew. */
    public boolean harnessDrawFrame() {
        boolean[] drew = {false};
        onGlThread(() -> drew[0] = step(true));
        return drew[0];
    }

    public int harnessClientVersion() {
        return clientVersion;
    }

    public int[] harnessConfigSizes() {
        return configSizes == null ? null : configSizes.clone();
    }

    public void harnessStop() {
        if (glThread != null) {
            glThread.shutdownNow();
        }
    }

    private boolean step(boolean draw) {
        runEvents();
        if (paused || renderer == null || windowWidth <= 0) {
            return false;
        }
        if (!haveContext) {
            renderer.onSurfaceCreated(GL, CONFIG);
            haveContext = true;
            haveEglSurface = false;
        }
        if (!haveEglSurface || eglWidth != windowWidth || eglHeight != windowHeight) {
            eglWidth = windowWidth;
            eglHeight = windowHeight;
            haveEglSurface = true;
            renderer.onSurfaceChanged(GL, eglWidth, eglHeight);
        }
        if (draw) {
            renderer.onDrawFrame(GL);
        }
        return draw;
    }

    private void runEvents() {
        while (true) {
            Runnable event;
            synchronized (events) {
                if (events.isEmpty()) {
                    return;
                }
                event = events.remove(0);
            }
            event.run();
        }
    }

    private void onGlThread(Runnable task) {
        if (glThread == null) {
            throw new IllegalStateException("setRenderer has not been called");
        }
        try {
            glThread.submit(task).get();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            throw new IllegalStateException(e);
        } catch (ExecutionException e) {
            Throwable cause = e.getCause();
            if (cause instanceof RuntimeException) {
                throw (RuntimeException) cause;
            }
            if (cause instanceof Error) {
                throw (Error) cause;
            }
            throw new IllegalStateException(cause);
        }
    }

    private void requireNoRenderer() {
        if (renderer != null) {
            throw new IllegalStateException("setRenderer has already been called for this instance.");
        }
    }
}
