// The Android project: one app module (app/) around the game library, built from the root
// CMakeLists.txt. Not built on the machines of this repository (no Android SDK or NDK there);
// see docs/ANDROID.md.
pluginManagement {
    repositories {
        google()
        mavenCentral()
        gradlePluginPortal()
    }
}
dependencyResolutionManagement {
    repositoriesMode.set(RepositoriesMode.FAIL_ON_PROJECT_REPOS)
    repositories {
        google()
        mavenCentral()
    }
}
rootProject.name = "minigames"
include(":app")
