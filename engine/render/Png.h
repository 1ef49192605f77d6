#pragma once
// PNG files of RGBA pixels (straight alpha, top row first), for screenshots and tools.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

// Creates missing parent folders. False with the reason in `error` on failure.
bool WritePng(const std::filesystem::path& file, const uint8_t* rgba, int width, int height,
              std::string* error);
bool ReadPng(const std::filesystem::path& file, std::vector<uint8_t>& rgba, int& width, int& height,
             std::string* error);

}  // namespace eng
