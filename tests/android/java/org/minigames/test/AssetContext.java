package org.minigames.test;

import android.content.Context;
import android.content.res.AssetManager;
import java.io.File;

/** The tests' Context: its assets are the files below a folder. */
public final class AssetContext extends Context {
    private final AssetManager assets;

    public AssetContext(String assetRoot) {
        assets = new AssetManager(new File(assetRoot));
    }

    @Override
    public AssetManager getAssets() {
        return assets;
    }
}
