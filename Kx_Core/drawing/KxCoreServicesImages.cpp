// The members of the core services that keep the application's image table; the locator itself
// (app/KxCoreServices.cpp) does not include the image class.

#include "app/KxCoreServices.h"

#include "drawing/KxImage.h"

int KxCoreServices::AddImage(KxImage* image)
{
    if (!image) return -1;
    for (const auto& [key, registered] : m_images)
        if (registered.get() == image) return key;
    const int key = m_nNextImageKey++;
    m_images.emplace(key, Own(std::unique_ptr<KxImage>(image)));
    return key;
}

KxImage* KxCoreServices::GetImage(int key) const
{
    const auto found = m_images.find(key);
    return found == m_images.end() ? nullptr : found->second.get();
}

int KxCoreServices::DelImage(int key)
{
    return m_images.erase(key) ? 1 : 0;
}
