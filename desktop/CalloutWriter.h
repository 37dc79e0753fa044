#pragma once

#include <cstdio>
#include <string>

/// Writes each host call-out as one JSON line {"id":N,"json":"..."} the moment it happens.
class CalloutWriter {
public:
    /// Opens path for writing ("-" is standard output); false when it cannot be opened.
    [[nodiscard]] bool open(const std::string& path);
    ~CalloutWriter();

    void write(int id, const std::string& json);

    /// The line written for one call-out, without the line break.
    static std::string formatLine(int id, const std::string& json);

private:
    std::FILE* file = nullptr;
    bool ownsFile = false;
};
