package org.minigames.test;

import java.io.File;
import java.util.Arrays;
import java.util.HashSet;
import java.util.Set;
import javax.xml.parsers.DocumentBuilderFactory;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.NodeList;

/** What the app's AndroidManifest.xml says about the launcher activity, as the phone reads it. */
final class Manifest {
    private static final String ANDROID = "http://schemas.android.com/apk/res/android";

    final String activityClass;
    final boolean portrait;
    final Set<String> configChanges;

    private Manifest(String activityClass, boolean portrait, Set<String> configChanges) {
        this.activityClass = activityClass;
        this.portrait = portrait;
        this.configChanges = configChanges;
    }

    static Manifest read(File file) throws Exception {
        DocumentBuilderFactory factory = DocumentBuilderFactory.newInstance();
        factory.setNamespaceAware(true);
        factory.setFeature("http://apache.org/xml/features/disallow-doctype-decl", true);
        Document document = factory.newDocumentBuilder().parse(file);
        NodeList activities = document.getElementsByTagName("activity");
        if (activities.getLength() != 1) {
            throw new IllegalStateException(file + " has " + activities.getLength() + " activities, not one");
        }
        Element activity = (Element) activities.item(0);
        String changes = activity.getAttributeNS(ANDROID, "configChanges");
        return new Manifest(activity.getAttributeNS(ANDROID, "name"),
                "portrait".equals(activity.getAttributeNS(ANDROID, "screenOrientation")),
                new HashSet<>(Arrays.asList(changes.isEmpty() ? new String[0] : changes.split("\\|"))));
    }

    /** Whether the activity handles these changes itself rather than being recreated. */
    boolean handles(String... changes) {
        return configChanges.containsAll(Arrays.asList(changes));
    }
}
