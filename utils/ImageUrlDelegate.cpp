/*
 * Reports each delegate's construction and destruction to the manager, which drops its requests on
 * destruction.
 */
#include "utils/ImageUrlDelegate.h"

#include "utils/ImageUrlLoaderManager.h"

ImageUrlDelegate::ImageUrlDelegate() {
    ImageUrlLoaderManager::getInstance()->registerDelegate(this);
}

ImageUrlDelegate::~ImageUrlDelegate() {
    ImageUrlLoaderManager::getInstance()->unregisterDelegate(this);
}
