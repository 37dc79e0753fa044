#pragma once

#include <string>

/// Image files made in memory for the loader tests.
namespace TestPictures {

/// A PNG of width x height pixels of one RGBA colour.
std::string png(int width, int height, unsigned char r, unsigned char g, unsigned char b,
                unsigned char a = 255);
/// A grey PNG: small to send even when it is very large.
std::string greyPng(int width, int height);
/// A JPEG of width x height pixels of one colour.
std::string jpeg(int width, int height, unsigned char r, unsigned char g, unsigned char b);

} // namespace TestPictures
