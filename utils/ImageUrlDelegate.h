#pragma once

/// A mix-in for objects that wait for remote pictures: when it is destroyed, every request it made
/// that is still waiting is withdrawn, so it is never called back.
class ImageUrlDelegate {
public:
    ImageUrlDelegate(const ImageUrlDelegate&) = delete;
    ImageUrlDelegate& operator=(const ImageUrlDelegate&) = delete;

protected:
    ImageUrlDelegate();
    virtual ~ImageUrlDelegate();
};
