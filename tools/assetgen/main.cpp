/*
 * The command line of the asset generator: it reads the options, loads the catalogue, then takes
 * one of two paths. Web art is drawn from an existing asset tree; otherwise the manifest is loaded
 * against the catalogue's game folders and the generator makes either a contact sheet or the
 * assets. The exit code is 0 on success, 1 when a load or a step fails and 2 for a bad command
 * line.
 */
#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/Catalogue.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/WebArt.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include <cairo.h>
#include <fontconfig/fontconfig.h>

// Defaults let a developer run `assetgen --contact-sheet sheet.png` from anywhere.
#ifndef ASSETGEN_DEFAULT_MANIFEST
#define ASSETGEN_DEFAULT_MANIFEST "resources/assets.manifest"
#endif
#ifndef ASSETGEN_DEFAULT_RESOURCES
#define ASSETGEN_DEFAULT_RESOURCES "resources"
#endif
#ifndef ASSETGEN_DEFAULT_OUT
#define ASSETGEN_DEFAULT_OUT "assets"
#endif
#ifndef ASSETGEN_DEFAULT_CATALOGUE
#define ASSETGEN_DEFAULT_CATALOGUE "catalogue.json"
#endif

int main(int argc, char** argv) {
    std::string manifestFile = ASSETGEN_DEFAULT_MANIFEST;
    std::string resources = ASSETGEN_DEFAULT_RESOURCES;
    std::string out = ASSETGEN_DEFAULT_OUT;
    std::string catalogueFile = ASSETGEN_DEFAULT_CATALOGUE;
    // assetTree is where web art reads and out is where it writes. They share a default, but
    // --assets and --out each move only their own.
    std::string stamp, contactSheet, assetTree = ASSETGEN_DEFAULT_OUT;
    bool webArt = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Advances the loop's own i, so the value is not read as an option next: for "--out DIR",
        // i goes from 1 to 2 and the loop resumes at 3. The text after an option is taken as it
        // stands, even if it starts with dashes.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "assetgen: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--manifest") {
            manifestFile = value();
        } else if (arg == "--resources") {
            resources = value();
        } else if (arg == "--out") {
            out = value();
        } else if (arg == "--stamp") {
            stamp = value();
        } else if (arg == "--contact-sheet") {
            contactSheet = value();
        } else if (arg == "--catalogue") {
            catalogueFile = value();
        } else if (arg == "--web-art") {
            // Shares its variable with --catalogue, so the later of the two on the command line
            // wins.
            catalogueFile = value();
            webArt = true;
        } else if (arg == "--assets") {
            assetTree = value();
        } else {
            std::fprintf(
                stderr,
                "usage: assetgen [--catalogue CATALOGUE.json] [--manifest FILE] [--resources DIR] "
                "[--out DIR] [--stamp FILE] [--contact-sheet FILE.png]\n"
                "       assetgen --web-art CATALOGUE.json [--assets ASSET_TREE] --out DIR\n"
                "The catalogue is the game table as the build writes it (minigames_catalogue_json).\n");
            return 2;
        }
    }
    std::string error;
    const auto catalogue = assetgen::Catalogue::load(catalogueFile, error);
    if (!catalogue) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    // This path returns before the manifest is read, so --manifest, --resources, --stamp and
    // --contact-sheet have no effect on it.
    if (webArt) {
        // The web page's pictures, drawn from an asset tree generated before.
        error = assetgen::WebArt::write(*catalogue, assetTree, out);
        // Comes before the error test so that success and failure both release cairo's caches.
        cairo_debug_reset_static_data();
        if (!error.empty()) {
            std::fprintf(stderr, "assetgen: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    auto manifest = assetgen::Manifest::load(manifestFile, catalogue->gameFolders(), error);
    if (!manifest) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    assetgen::AssetGenerator generator(*manifest, resources, out);
    // A contact sheet takes the place of the normal run; one call never does both.
    if (!contactSheet.empty()) {
        error = generator.writeContactSheet(contactSheet);
    } else {
        error = generator.run();
    }
    // cairo and fontconfig keep their font caches for the life of the process; handing them back
    // here lets a leak checker (the asan preset runs this generator) report only real leaks.
    cairo_debug_reset_static_data();
    // Must follow cairo's reset, because cairo's font caches can hold fontconfig objects until
    // then.
    FcFini();
    if (!error.empty()) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    // Reached only on success, so a failed run leaves an earlier stamp as it was. The number is
    // the count of manifest entries.
    if (!stamp.empty()) {
        std::ofstream(stamp) << manifest->entries().size() << " assets\n";
    }
    return 0;
}
