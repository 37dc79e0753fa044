package org.minigames.host;

import java.util.ArrayList;
import java.util.List;

/** Stands in for the host activity: its static callOut records what the library sends. */
public final class HostActivity {
    /** One call-out as received. */
    public static final class CallOut {
        public final int id;
        public final String json;

        CallOut(int id, String json) {
            this.id = id;
            this.json = json;
        }

        @Override
        public String toString() {
            return id + " " + json;
        }
    }

    private static final List<CallOut> received = new ArrayList<>();

    private HostActivity() {}

    public static synchronized void callOut(int id, String json) {
        received.add(new CallOut(id, json));
    }

    public static synchronized List<CallOut> callOuts() {
        return new ArrayList<>(received);
    }
}
