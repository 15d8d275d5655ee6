// Ashvale - fuzz targets: the input of one run as a file, which is what every parser reads
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace ashvale::fuzz {

/// Writes the fuzzer's bytes to a file of this process with the given extension and returns its path.
inline std::string AsFile(const uint8_t* data, size_t size, const std::string& extension) {
    const std::string path = "/tmp/ashvale_fuzz_" + std::to_string(::getpid()) + extension;
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return path;
}

}  // namespace ashvale::fuzz
