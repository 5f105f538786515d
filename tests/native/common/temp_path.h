#pragma once
// A path in the system's temporary folder that no other test process uses:
// the native and sanitized tests run at the same time, each test in a process
// of its own, so a fixed name would be shared.
#include <filesystem>
#include <random>
#include <string>

inline std::filesystem::path uniqueTempPath(const std::string& stem, const std::string& extension = "") {
    return std::filesystem::temp_directory_path() /
           (stem + "_" + std::to_string(std::random_device{}()) + extension);
}
