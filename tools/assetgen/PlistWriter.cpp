/*
 * Builds property list text in memory, leaving the writing of files to the caller. Both functions
 * start from the shared header, which opens the plist element, and must close it themselves.
 * frameSheet turns packed positions into one dictionary per frame, and particles fills a fixed
 * table of settings that varies with the style parameter. Paths go in without XML escaping; this
 * holds because checkPath in the manifest parser admits no '<', '>' or '&'.
 */
#include "tools/assetgen/PlistWriter.h"

#include <cstdio>
#include <utility>

namespace assetgen {

namespace {

constexpr const char* kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                                "<plist version=\"1.0\">\n";

// %g drops trailing zeros and keeps six significant digits, so 0.3 prints as 0.3 and 90 as 90.
std::string real(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

} // namespace

std::string PlistWriter::frameSheet(const std::string& atlasPath, const std::vector<PackedFrame>& frames) {
    std::string out = kHeader;
    out += "<dict>\n  <key>frames</key>\n  <dict>\n";
    for (const auto& f : frames) {
        // The frame's manifest path is its key. Position comes from the packer but size from the
        // manifest entry, so the manifest must still be alive, because PackedFrame refers to the
        // entry by pointer.
        out += "    <key>" + f.frame->path + "</key>\n    <dict>\n";
        out += "      <key>x</key><integer>" + std::to_string(f.x) + "</integer>\n";
        out += "      <key>y</key><integer>" + std::to_string(f.y) + "</integer>\n";
        out += "      <key>w</key><integer>" + std::to_string(f.frame->width) + "</integer>\n";
        out += "      <key>h</key><integer>" + std::to_string(f.frame->height) + "</integer>\n";
        out += "    </dict>\n";
    }
    out += "  </dict>\n  <key>metadata</key>\n  <dict>\n";
    out += "    <key>textureFileName</key><string>" + atlasPath + "</string>\n";
    out += "  </dict>\n</dict>\n</plist>\n";
    return out;
}

std::string PlistWriter::particles(const ManifestEntry& entry) {
    // Any style other than "sparkle" gives the burst. In both, emissionRate times duration equals
    // maxParticles: 800 x 0.3 = 240 for the burst and 400 x 0.3 = 120 for the sparkle. Change
    // these three together, or the burst is cut short or the limit is never reached.
    bool sparkle = entry.param("style") == "sparkle";
    // A short bright burst: many particles at once, thrown outwards, fading from gold to red.
    const std::pair<const char*, double> values[] = {
        {"duration", 0.3},
        {"emissionRate", sparkle ? 400 : 800},
        {"maxParticles", sparkle ? 120 : 240},
        {"particleLifespan", 0.8},
        {"particleLifespanVariance", 0.3},
        {"angle", 90},
        {"angleVariance", 180},
        {"speed", sparkle ? 260 : 380},
        {"speedVariance", 120},
        {"gravityx", 0},
        {"gravityy", -420},
        {"sourcePositionVariancex", 40},
        {"sourcePositionVariancey", 10},
        {"startParticleSize", 34},
        {"startParticleSizeVariance", 14},
        {"finishParticleSize", 6},
        {"startColorRed", 1.0},
        {"startColorGreen", sparkle ? 0.95 : 0.85},
        {"startColorBlue", sparkle ? 0.6 : 0.25},
        {"startColorAlpha", 1.0},
        {"finishColorRed", 1.0},
        {"finishColorGreen", sparkle ? 0.5 : 0.25},
        {"finishColorBlue", sparkle ? 0.9 : 0.1},
        {"finishColorAlpha", 0.0},
    };
    std::string out = kHeader;
    out += "<dict>\n";
    for (const auto& [key, value] : values) {
        out += "  <key>" + std::string(key) + "</key><real>" + real(value) + "</real>\n";
    }
    // The texture is a string, so it is written apart from the numeric table.
    out += "  <key>textureFileName</key><string>" + entry.param("texture") + "</string>\n";
    out += "</dict>\n</plist>\n";
    return out;
}

} // namespace assetgen
