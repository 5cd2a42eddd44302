// Compressing a file's bytes into the SZDD form that platform/lzexpand reads.
#pragma once
#include <cstdint>
#include <vector>

// `last` is the last character of the file's name (kept in the header).
std::vector<std::uint8_t> SzddCompress(const std::vector<std::uint8_t>& data, char last);
