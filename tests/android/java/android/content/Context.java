package android.content;

import android.content.res.AssetManager;

/** Stands in for Android's Context: only what the host's audio player asks of it. */
public abstract class Context {
    public abstract AssetManager getAssets();
}
