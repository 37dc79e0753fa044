#pragma once

#include <cstdint>
#include <string>

/// A valid PNG of width x height blank pixels (one bit each, every row zero), written a row at a
/// time: an image of any size, which takes kilobytes of file and of memory to make.
std::string blankPng(uint32_t width, uint32_t height);

/// Only the signature and the header of a PNG claiming width x height pixels, with an empty image
/// data chunk and the end: a few dozen bytes that ask for as much memory as the size says.
std::string pngHeaderOnly(uint32_t width, uint32_t height);
