#pragma once

namespace engine {

// Every log site of the engine (the "%d" of "tag-site: text"), in one place so that no two share a
// number by accident. Tests and stored logs match on the numbers: never renumber one. The games and
// the app keep their own sites beside their code.

// Assets (empty tag).
inline constexpr int kLogImageMissing = 9001;       // an image file is missing
inline constexpr int kLogImageBroken = 9002;        // an image file does not decode
inline constexpr int kLogSpriteFrameUnknown = 9003; // no sprite frame of that name
inline constexpr int kLogSpriteSheet = 9004;        // a sprite sheet is missing or malformed
inline constexpr int kLogFont = 9005;               // a label's font cannot be loaded
inline constexpr int kLogParticles = 9006;          // a particle file is missing or malformed
inline constexpr int kLogAssetArchive = 9007;       // the APK named as the asset root is unusable
inline constexpr int kLogAssetEntry = 9008;         // an asset inside the APK cannot be read

// Settings ("settings").
inline constexpr int kLogSettingsLoad = 9400;           // the settings file cannot be read
inline constexpr int kLogSettingsRecovered = 9401;      // the settings came back from the backup
inline constexpr int kLogSettingsWriteFailed = 9402;    // the settings could not be saved
inline constexpr int kLogSettingsWriteRecovered = 9403; // saving works again after a failure
inline constexpr int kLogSettingsNoPath = 9404;         // no settings file: values stay in memory
inline constexpr int kLogSettingsNoLock = 9405;         // no lock file: writes go on without one

// HTTP ("http"); the native and the browser client share these two.
inline constexpr int kLogHttpFailed = 9420;  // a request failed
inline constexpr int kLogHttpNoQueue = 9421; // no completion queue: replies are dropped
inline constexpr int kLogHttpStart = 9422;   // the native client's worker did not start

// Audio ("audio").
inline constexpr int kLogAudioNoDevice = 9440;   // no audio device
inline constexpr int kLogAudioBadFile = 9441;    // a sound file cannot be loaded
inline constexpr int kLogAudioPlayFailed = 9442; // a sound or music cannot start

// Host bridge ("host").
inline constexpr int kLogHostNoJni = 9460;         // built without JNI: the desktop handlers answer
inline constexpr int kLogHostJavaException = 9461; // a Java call threw
inline constexpr int kLogHostNoEnvironment = 9462; // no JNI environment for the calling thread
inline constexpr int kLogHostClassMissing = 9463;  // a host class is not there to cache at load

// Actions (empty tag).
inline constexpr int kLogAnimationUnknown = 9600; // no animation of that name in the cache

// Input ("input").
inline constexpr int kLogTouchesDropped = 9620; // more touches came than a frame takes

// SDL backend ("sdl"). 9700 and 9701 were SDL_ttf's (it did not start; a font would not open).
inline constexpr int kLogSdlRaster = 9702;          // the label texture cannot be made or updated
inline constexpr int kLogSdlUpload = 9710;          // an image cannot be uploaded as a texture
inline constexpr int kLogSdlReadPixels = 9711;      // the frame cannot be read back for a screenshot
inline constexpr int kLogSdlStretch = 9712;         // a prepared (stretched) image cannot be kept
inline constexpr int kLogPngWrite = 9720;           // a PNG file cannot be written
inline constexpr int kLogSdlOffscreenCreate = 9730; // no off-screen surface or software renderer
inline constexpr int kLogSdlNoDisplay = 9740;       // no display, or the window does not open
inline constexpr int kLogSdlRenderer = 9741;        // no (accelerated) renderer for the window
inline constexpr int kLogSdlGlContext = 9742;       // no GL context: drawing in software
inline constexpr int kLogSdlFullScreen = 9743;      // full screen cannot be switched

// OpenGL ES 2.0 backend ("gles2") and its EGL context ("egl").
inline constexpr int kLogGlMissingEntryPoint = 9750; // the context lacks a GL function
// 9751 was its own text rasterizer's (a font could not be read).
inline constexpr int kLogGlLabelUpload = 9752;  // the label texture cannot be made or updated
inline constexpr int kLogGlShader = 9760;       // a shader does not compile or link
inline constexpr int kLogGlUpload = 9761;       // an image cannot be uploaded as a texture
inline constexpr int kLogEgl = 9770;            // an EGL call failed
inline constexpr int kLogEglEntryPoints = 9771; // the EGL context lacks OpenGL ES 2.0 functions

// The renderers' text rasterizer and label atlas ("text").
inline constexpr int kLogTextFont = 9780;      // a label font cannot be read or sized
inline constexpr int kLogTextAtlasFull = 9781; // a label does not fit in the label atlas

// Browser backend.
inline constexpr int kLogWebNoWebGL = 9800;        // no WebGL context, or one without GL ES 2.0
inline constexpr int kLogWebContext = 9801;        // the renderer did not start on a restored context
inline constexpr int kLogWebAudioMissing = 9810;   // a sound file cannot be read ("audio")
inline constexpr int kLogWebStorage = 9820;        // localStorage is refused ("settings")
inline constexpr int kLogWebStorageSkipped = 9821; // a localStorage entry names no settings file

} // namespace engine
