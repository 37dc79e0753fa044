package org.minigames.test;

import android.app.Activity;
import android.opengl.GLSurfaceView;
import android.os.Looper;
import android.util.Log;
import android.view.MotionEvent;
import android.widget.TextView;
import java.io.File;
import java.lang.reflect.Field;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.TreeSet;
import org.minigames.host.HostActivity;
import org.minigames.host.HostAudio;
import org.minigames.host.NativeBridge;

/**
 * Drives the real host activity on this JVM, on stand-ins for the Android classes it uses and for
 * the game library's natives, through one case named on the command line (each case runs in a JVM
 * of its own, since the activity keeps per-process state as on a phone).
 *
 * Arguments: CASE MANIFEST NATIVE_BRIDGE_CLASSES (the folder of the real NativeBridge's classes).
 */
public final class HostActivityTest {
    private static final String GL = " @GLThread";
    private static final String MAIN = " @main";
    private static final String APK = "/data/app/org.minigames-1/base.apk";
    private static final File FILES = new File("/data/user/0/org.minigames/files");
    private static final String FIRST_SURFACE_SIZE =
            Phone.SCREEN_WIDTH + " " + (Phone.SCREEN_HEIGHT - Phone.STATUS_BAR);

    private static Manifest manifest;
    private static File realNativeBridge;

    private HostActivityTest() {}

    public static void main(String[] args) throws Exception {
        if (args.length != 3) {
            throw new IllegalArgumentException("usage: HostActivityTest CASE MANIFEST NATIVE_BRIDGE_CLASSES");
        }
        manifest = Manifest.read(new File(args[1]));
        realNativeBridge = new File(args[2]);
        Looper.harnessPrepareMain();
        Method test = HostActivityTest.class.getDeclaredMethod(args[0]);
        test.invoke(null);
        System.out.println("1 passed, 0 failed: " + args[0]);
    }

    /** A phone that started the activity and drew its first frame; the calls so far are dropped. */
    private static Phone started() throws Exception {
        Phone phone = new Phone(manifest, FILES, APK);
        phone.start();
        phone.frame(0);
        NativeBridge.harnessTakeCalls();
        return phone;
    }

    static void firstSurface() throws Exception {
        Phone phone = new Phone(manifest, FILES, APK);
        Activity activity = phone.start();
        check(activity instanceof HostActivity, "the manifest's activity is " + activity.getClass());
        GLSurfaceView view = phone.surfaceView();
        check(view != null, "the content is " + activity.harnessContent());
        check(view.harnessClientVersion() == 2, "OpenGL ES " + view.harnessClientVersion());
        check(Arrays.equals(view.harnessConfigSizes(), new int[] {8, 8, 8, 8, 24, 8}),
                "EGL config " + Arrays.toString(view.harnessConfigSizes()));
        check(view.getPreserveEGLContextOnPause(), "the EGL context is not kept over a pause");
        // Before the first frame, where the library launches and its audio player opens the sounds.
        Field audioContext = HostAudio.class.getDeclaredField("context");
        audioContext.setAccessible(true);
        check(audioContext.get(null) == activity.getApplicationContext(),
                "the audio player has no Context to read the assets with: " + audioContext.get(null));
        phone.frame(1.0 / 60);
        expectCalls(NativeBridge.harnessTakeCalls(),
                "loadLibrary" + MAIN,
                "nativeConfigure " + new File(FILES, "settings").getAbsolutePath() + " " + APK + " null" + GL,
                "nativeSurfaceCreated" + GL,
                "nativeSurfaceChanged " + FIRST_SURFACE_SIZE + GL,
                "nativeFrame 0.0" + GL);
    }

    static void touchesInSurfacePixels() throws Exception {
        Phone phone = started();
        final int top = Phone.STATUS_BAR;
        boolean taken =
                phone.touch(MotionEvent.ACTION_DOWN, 0, new int[] {7}, new float[] {540}, new float[] {top + 1000});
        check(taken, "the first finger was not taken");
        phone.touch(MotionEvent.ACTION_POINTER_DOWN, 1, new int[] {7, 9}, new float[] {541, 100},
                new float[] {top + 1001, top + 20});
        phone.touch(MotionEvent.ACTION_MOVE, 0, new int[] {7, 9}, new float[] {545, 110},
                new float[] {top + 1005, top + 30});
        phone.touch(MotionEvent.ACTION_POINTER_UP, 0, new int[] {7, 9}, new float[] {546, 111},
                new float[] {top + 1006, top + 31});
        phone.touch(MotionEvent.ACTION_CANCEL, 0, new int[] {9}, new float[] {112}, new float[] {top + 32});
        phone.touch(MotionEvent.ACTION_DOWN, 0, new int[] {3}, new float[] {0}, new float[] {top});
        phone.touch(MotionEvent.ACTION_UP, 0, new int[] {3}, new float[] {1079}, new float[] {top + 2336});
        check(NativeBridge.harnessTakeCalls().isEmpty(), "a touch reached the library off the GL thread");
        phone.frame(1.0 / 60);
        List<String> calls = NativeBridge.harnessTakeCalls();
        calls.remove(calls.size() - 1); // the frame
        expectCalls(calls,
                "nativeTouch 0 7 540.0 1000.0" + GL,
                "nativeTouch 0 9 100.0 20.0" + GL,
                "nativeTouch 1 7 545.0 1005.0" + GL,
                "nativeTouch 1 9 110.0 30.0" + GL,
                "nativeTouch 2 7 546.0 1006.0" + GL,
                "nativeTouch 3 9 112.0 32.0" + GL,
                "nativeTouch 0 3 0.0 0.0" + GL,
                "nativeTouch 2 3 1079.0 2336.0" + GL);
    }

    static void pauseAndResumeKeepTheContext() throws Exception {
        Phone phone = started();
        phone.pause();
        check(!phone.frame(30), "a frame was drawn while paused");
        phone.resume();
        phone.frame(1.0 / 60);
        phone.frame(1.0 / 60);
        expectCalls(NativeBridge.harnessTakeCalls(),
                "nativePause" + GL,
                "nativeResume" + GL,
                "nativeSurfaceChanged " + FIRST_SURFACE_SIZE + GL,
                "nativeFrame 0.0" + GL,
                "nativeFrame " + (float) (1.0 / 60) + GL);
    }

    static void pauseAndResumeLoseTheContextWhereTheDeviceCannotKeepIt() throws Exception {
        GLSurfaceView.harnessDeviceKeepsContexts = false;
        Phone phone = started();
        phone.pause();
        phone.resume();
        phone.frame(1.0 / 60);
        expectCalls(NativeBridge.harnessTakeCalls(),
                "nativePause" + GL,
                "nativeResume" + GL,
                "nativeSurfaceCreated" + GL,
                "nativeSurfaceChanged " + FIRST_SURFACE_SIZE + GL,
                "nativeFrame 0.0" + GL);
    }

    static void rotationAndKeyboardKeepTheActivityInPortrait() throws Exception {
        Phone phone = started();
        Activity before = phone.activity();
        check(!phone.rotate(), "a rotation recreated the activity");
        check(!phone.attachKeyboard(), "a keyboard recreated the activity");
        phone.frame(1.0 / 60);
        check(phone.activity() == before, "another activity");
        check(phone.windowWidth() < phone.windowHeight(), "the window turned to landscape");
        List<String> calls = NativeBridge.harnessTakeCalls();
        expectCalls(calls, "nativeFrame " + (float) (1.0 / 60) + GL);
    }

    static void aMissingLibraryShowsAPlainMessage() throws Exception {
        NativeBridge.harnessLibraryMissing = true;
        Phone phone = new Phone(manifest, FILES, APK);
        Activity activity = phone.start();
        check(activity.harnessContent() instanceof TextView, "the content is " + activity.harnessContent());
        String shown = ((TextView) activity.harnessContent()).getText().toString();
        check(shown.contains("cannot start"), "the message reads: " + shown);
        List<String> log = Log.harnessLines();
        check(log.size() == 1 && log.get(0).startsWith("E/minigames: the game library cannot be loaded | "
                        + "java.lang.UnsatisfiedLinkError: dlopen failed"), "the log holds " + log);
        phone.pause();
        phone.resume();
        phone.touch(MotionEvent.ACTION_DOWN, 0, new int[] {0}, new float[] {10}, new float[] {100});
        phone.back();
        check(activity.isFinishing(), "back does not leave the message");
        check(NativeBridge.harnessTakeCalls().isEmpty(), "a native was called without the library");
    }

    static void callOutsReachTheListenerOnTheUiThread() throws Exception {
        Phone phone = started();
        final List<String> heard = new ArrayList<>();
        HostActivity.setCallOutListener(new HostActivity.CallOutListener() {
            @Override
            public void onCallOut(int id, String json) {
                heard.add(id + " " + json + " @" + Thread.currentThread().getName());
            }
        });
        NativeBridge.harnessDuringFrame = new Runnable() {
            @Override
            public void run() {
                HostActivity.callOut(0, "{\"params\":[\"KEY\",2,\"PLACEMENT\"]}");
                HostActivity.callOut(1, "{\"params\":[2]}");
            }
        };
        phone.frame(1.0 / 60);
        NativeBridge.harnessDuringFrame = null;
        check(heard.isEmpty(), "the listener was called on the GL thread: " + heard);
        phone.ui();
        expectCalls(heard, "0 {\"params\":[\"KEY\",2,\"PLACEMENT\"]}" + MAIN, "1 {\"params\":[2]}" + MAIN);

        HostActivity.setCallOutListener(null);
        Log.harnessClear();
        HostActivity.callOut(1, "{\"params\":[0]}");
        phone.ui();
        expectCalls(Log.harnessLines(), "I/minigames: call-out 1 {\"params\":[0]}");
    }

    /** Back when the game takes it (a game being played pauses, a dialog closes): the app stays. */
    static void backThatTheGameTakesKeepsTheApp() throws Exception {
        Phone phone = started();
        NativeBridge.harnessBackTaken = true;
        phone.back();
        check(!phone.activity().isFinishing(), "the activity finished");
        expectCalls(NativeBridge.harnessTakeCalls(), "nativeBack" + GL, "nativeFrame 0.0" + GL);
    }

    /** Back on a start, pause or end screen leaves, and a later start is a fresh launch. */
    static void backOnAScreenLeavesAndALaterStartIsFresh() throws Exception {
        Phone phone = started();
        NativeBridge.harnessBackTaken = false;
        phone.back();
        check(phone.activity().isFinishing(), "the activity stays");
        phone.endIfFinishing();
        expectCalls(NativeBridge.harnessTakeCalls(),
                "nativeBack" + GL, "nativeFrame 0.0" + GL, "nativePause" + GL);

        phone.start();
        phone.frame(1.0 / 60);
        expectCalls(NativeBridge.harnessTakeCalls(),
                "loadLibrary" + MAIN,
                "nativeRelaunch" + GL,
                "nativeResume" + GL,
                "nativeSurfaceCreated" + GL,
                "nativeSurfaceChanged " + FIRST_SURFACE_SIZE + GL,
                "nativeFrame 0.0" + GL);

        // A recreation is no fresh launch: the game goes on.
        phone.recreate();
        phone.frame(1.0 / 60);
        List<String> calls = NativeBridge.harnessTakeCalls();
        check(!String.join("\n", calls).contains("nativeRelaunch"), "a recreation relaunched: " + calls);
    }

    static void framesAreMeasuredAtEveryDisplayRate() throws Exception {
        Phone phone = started();
        List<Float> expected = new ArrayList<>();
        for (double seconds : new double[] {1.0 / 90, 1.0 / 90, 1.0 / 120, 1.0 / 120, 0.25, 1.0 / 60}) {
            phone.frame(seconds);
            expected.add((float) seconds);
        }
        List<String> calls = NativeBridge.harnessTakeCalls();
        check(calls.size() == expected.size(), "frames: " + calls);
        for (int i = 0; i < calls.size(); i++) {
            float dt = Float.parseFloat(calls.get(i).split(" ")[1]);
            // Nanoseconds make the clock: a float of seconds from them is within a microsecond.
            check(Math.abs(dt - expected.get(i)) < 1e-6f,
                    "frame " + i + " measured " + dt + " for " + expected.get(i));
        }
    }

    static void theStandInNativesAreTheRealOnes() throws Exception {
        try (URLClassLoader loader = new URLClassLoader(new URL[] {realNativeBridge.toURI().toURL()}, null)) {
            Class<?> real = loader.loadClass("org.minigames.host.NativeBridge");
            URL realFrom = real.getProtectionDomain().getCodeSource().getLocation();
            check(!realFrom.equals(NativeBridge.class.getProtectionDomain().getCodeSource().getLocation()),
                    "the same class twice");
            expectCalls(new ArrayList<>(publicSurface(NativeBridge.class, true)),
                    publicSurface(real, false).toArray(new String[0]));
        }
    }

    /** The public static methods and constants of a class; the harness's own members left out. */
    private static TreeSet<String> publicSurface(Class<?> type, boolean skipHarness)
            throws IllegalAccessException {
        TreeSet<String> surface = new TreeSet<>();
        for (Method method : type.getDeclaredMethods()) {
            boolean harness = skipHarness && method.getName().startsWith("harness");
            if (Modifier.isPublic(method.getModifiers()) && !harness) {
                surface.add(method.getReturnType().getName() + " " + method.getName()
                        + Arrays.toString(method.getParameterTypes()));
            }
        }
        for (Field field : type.getDeclaredFields()) {
            if (Modifier.isPublic(field.getModifiers()) && !field.getName().startsWith("harness")) {
                surface.add(field.getName() + " = " + field.get(null));
            }
        }
        return surface;
    }

    private static void expectCalls(List<String> actual, String... expected) {
        check(actual.equals(Arrays.asList(expected)),
                "expected:\n  " + String.join("\n  ", expected)
                        + "\nbut was:\n  " + String.join("\n  ", actual));
    }

    private static void check(boolean ok, String message) {
        if (!ok) {
            throw new AssertionError(message);
        }
    }
}
