package org.minigames.test;

import java.util.ArrayList;
import java.util.List;

/** What the game library wrote to the stand-in liblog (tests/android/StandInLog.cpp). */
final class AndroidLog {
    static final int DEBUG = 3; // android/log.h's priorities
    static final int WARN = 5;

    /** One line as written. */
    static final class Record {
        final int priority;
        final String tag;
        final boolean onMainThread;
        final String text;

        Record(String line) {
            String[] parts = line.split(" ", 4);
            priority = Integer.parseInt(parts[0]);
            tag = parts[1];
            onMainThread = parts[2].equals("main");
            text = parts.length > 3 ? parts[3] : "";
        }

        @Override
        public String toString() {
            return priority + " " + tag + (onMainThread ? " (main) " : " (other) ") + text;
        }
    }

    private AndroidLog() {}

    /** Loads the stand-in; before the game library, so that the library's liblog is this one. */
    static void load(String library) {
        System.load(new java.io.File(library).getAbsolutePath());
    }

    /** The calling thread is the game's main thread from now on. */
    static native void markMainThread();

    private static native String[] records();

    static List<Record> all() {
        List<Record> parsed = new ArrayList<>();
        for (String line : records()) {
            parsed.add(new Record(line));
        }
        return parsed;
    }

    /** The first line whose text contains fragment, or null. */
    static Record find(String fragment) {
        for (Record record : all()) {
            if (record.text.contains(fragment)) {
                return record;
            }
        }
        return null;
    }
}
