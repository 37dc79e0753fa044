// The settings store's loader against arbitrary files: a settings file and its backup of any
// contents never crash the load, and reading after it gives stored values or the defaults.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "engine/runtime/Settings.h"
#include "fuzz/FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::setUp();
    FuzzedDataProvider input(data, size);
    const std::string file = input.ConsumeRandomLengthString();
    const std::string backup = input.ConsumeRemainingBytesAsString();

    const std::filesystem::path folder = FuzzEnvironment::folder() + "/settings";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "settings").string();
    FuzzEnvironment::writeFile("settings/settings", reinterpret_cast<const uint8_t*>(file.data()),
                               file.size());
    if (!backup.empty()) {
        FuzzEnvironment::writeFile("settings/settings.bak", reinterpret_cast<const uint8_t*>(backup.data()),
                                   backup.size());
    }
    engine::Settings& settings = engine::Settings::getInstance();
    settings.reset();
    settings.setFilePath(path);
    for (const char* key : {"gold", "sound", "music", "", "a"}) {
        (void)settings.getIntegerForKey(key, 7);
    }
    settings.reset();
    return 0;
}
