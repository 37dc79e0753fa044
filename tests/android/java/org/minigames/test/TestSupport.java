package org.minigames.test;

import java.io.File;
import java.io.IOException;
import java.nio.file.Files;

/** What the JVM tests of the game library share. */
final class TestSupport {
    static final float FRAME_SECONDS = 1.0f / 60.0f;

    private TestSupport() {}

    static void check(boolean condition, String what) {
        if (!condition) {
            fail(what);
        }
    }

    static void fail(String why) {
        System.err.println("jvm test: " + why);
        System.exit(1);
    }

    static void deleteTree(File file) throws IOException {
        File[] children = file.listFiles();
        if (children != null) {
            for (File child : children) {
                deleteTree(child);
            }
        }
        Files.deleteIfExists(file.toPath());
    }
}
