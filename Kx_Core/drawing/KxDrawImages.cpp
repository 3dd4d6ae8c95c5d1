#include "drawing/KxDrawImages.h"

#include "app/KxCoreServices.h"
#include "drawing/KxImage.h"

#include <QRect>
#include <cmath>

bool KxDrawImages::IsLoaded(int key)
{
    return KxCoreServices::Get().GetImage(key) != nullptr;
}

int KxDrawImages::Load(const QString& file, double width, double height)
{
    // The stored size is a placeholder extent: an image whose file is missing still shows its frame.
    const auto pixels = [](double v) { return std::isfinite(v) && v > 0.0 && v < 1e9 ? static_cast<int>(v) : 0; };
    const QRect extent(0, 0, pixels(width), pixels(height));
    return KxCoreServices::Get().AddImage(KxImage::Create(file, 0, &extent, nullptr).release());
}

void KxDrawImages::Release(int key)
{
    KxCoreServices::Get().DelImage(key);
}
