// The app module: the host activity (../java), the game library built by the NDK from the root
// CMakeLists.txt with the android platform for three ABIs, and the asset tree the host build
// generated, all stored uncompressed so that the library reads the assets and loads itself from the
// APK in place. The values that tools/apk.sh shares are in ../gradle.properties.
import javax.inject.Inject

plugins {
    id("com.android.application")
}

fun setting(name: String): String = providers.gradleProperty("minigames.$name").get()

val adServerSetting = setting("adServer")

/// Writes res/xml/network_security_config.xml for the ad server through the script tools/apk.sh runs.
abstract class NetworkSecurityConfig : DefaultTask() {
    @get:Input abstract val adServer: Property<String>
    @get:InputFile abstract val script: RegularFileProperty
    @get:OutputDirectory abstract val outputDir: DirectoryProperty
    @get:Inject abstract val exec: ExecOperations

    @TaskAction
    fun write() {
        val file = outputDir.file("xml/network_security_config.xml").get().asFile
        file.parentFile.mkdirs()
        file.outputStream().use { out ->
            exec.exec {
                commandLine("bash", script.get().asFile.path, adServer.get())
                standardOutput = out
            }
        }
    }
}

val networkSecurityConfig = tasks.register<NetworkSecurityConfig>("networkSecurityConfig") {
    adServer.set(adServerSetting)
    script.set(layout.projectDirectory.file("network-security-config.sh"))
    outputDir.set(layout.buildDirectory.dir("generated/networkSecurityConfig"))
}

android {
    namespace = setting("applicationId")
    compileSdk = setting("compileSdk").toInt()
    // The root CMakeLists.txt needs CMake 3.25 or later; the SDK manager's package of this version (or
    // a CMake on the PATH) must be there.
    ndkVersion = "26.3.11579264"

    defaultConfig {
        applicationId = setting("applicationId")
        minSdk = setting("minSdk").toInt()
        targetSdk = setting("targetSdk").toInt()
        versionCode = setting("versionCode").toInt()
        versionName = setting("versionName")
        ndk {
            abiFilters += listOf("arm64-v8a", "armeabi-v7a", "x86_64")
        }
        externalNativeBuild {
            cmake {
                arguments += listOf(
                    "-DMINIGAMES_PLATFORM=android",
                    "-DANDROID_STL=c++_shared",
                    "-DMINIGAMES_AD_SERVER=$adServerSetting",
                )
                targets += "minigames_android"
            }
        }
    }

    externalNativeBuild {
        cmake {
            path = file("../../CMakeLists.txt")
            version = "3.30.5"
        }
    }

    sourceSets {
        getByName("main") {
            java.srcDir("../java")
            assets.srcDir(rootProject.file(setting("assets")))
        }
    }

    compileOptions {
        sourceCompatibility = JavaVersion.VERSION_1_8
        targetCompatibility = JavaVersion.VERSION_1_8
    }

    // Stored, not deflated: the library reads its assets from the APK in place, and SoundPool and
    // MediaPlayer play a stored entry through the APK's file descriptor, offset and length.
    androidResources {
        noCompress += listOf("")
    }
    // The libraries stay stored and page-aligned in the APK and load from there.
    packaging {
        jniLibs {
            useLegacyPackaging = false
        }
    }
}

androidComponents {
    onVariants { variant ->
        variant.sources.res?.addGeneratedSourceDirectory(networkSecurityConfig, NetworkSecurityConfig::outputDir)
    }
}
