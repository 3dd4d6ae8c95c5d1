// KxDrawBase: image and web-map elements added through the drawing state. The pictures are loaded into
// the application's image table (KxDrawImages); the element keeps the key.

#include "drawing/KxDrawBase.h"

#include "drawing/KxDrawImages.h"
#include "drawing/KxDrawTexts.h"
#include "drawing/KxImage.h"
#include "platform/KxFormat.h"
#include "platform/KxWaitCursor.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>
#include <QImageReader>
#include <QRect>
#include <QSize>
#include <algorithm>

namespace
{
/// Copies the text into the record's text slots (sized for it by AllocElement).
void ImageElementSetText(tagDRAWDESC* e, std::int64_t slot, const QString& text)
{
    const auto* from = reinterpret_cast<const char16_t*>(text.utf16());
    std::copy(from, from + text.size(), KxDrawDesc::TextAt(e, slot));
}

/// Pictures above this many bytes show a wait text while they load.
constexpr qint64 kImageElementWaitBytes = 250000;
} // namespace

int KxDrawBase::AddImage(double x, double y, double pixelSize, double angle, const QString& path, int fixed,
                         int transparent, const std::uint32_t* colour1, const std::uint32_t* colour2, const QRect* size,
                         KxFeedback* feedback)
{
    if (path.isEmpty() || (m_pTmpLayers && !m_pCurLayer)) return 0;
    kxw::WaitCursor wait;
    KxFeedback& pane = feedback ? *feedback : KxFeedback::Silent();
    const QFileInfo info(path);
    const bool waitText = info.size() > kImageElementWaitBytes;
    if (waitText) pane.Progress(kxw::Format(kxdraw::Text(5202), info.fileName()));
    const QSize pixels = size && !size->isEmpty() ? size->size() : QImageReader(path).size();
    const int key = KxDrawImages::Load(path, pixels.width(), pixels.height());
    if (waitText) pane.EndProgress();
    if (key < 0) return 0;
    return AddNewImage(x, y, pixelSize, angle, key, path, fixed, transparent, colour1, colour2, pixels.width(),
                       pixels.height(), &pane);
}

int KxDrawBase::AddNewImage(double x, double y, double pixelSize, double angle, int key, const QString& path, int fixed,
                            int transparent, const std::uint32_t* colour1, const std::uint32_t* colour2, double width,
                            double height, KxFeedback* feedback)
{
    using namespace KxDrawDesc;
    tagDRAWDESC* e = AllocElement(kDrawImage, path.size());
    if (!e) {
        KxDrawImages::Release(key);
        return 0;
    }
    SetImageKey(e, key);
    e->dwPen = m_dwPen;
    e->nInfo = (fixed ? kImageFixed : 0u) | (transparent ? kImageTransparent : 0u);
    const bool gradient = colour1 && colour2;
    const double data[kImageSlots] = {
        x, y, pixelSize, angle, gradient ? *colour1 : -1.0, gradient ? *colour2 : -1.0, width, height, 1.0};
    std::copy(data, data + kImageSlots, Slots(e));
    ImageElementSetText(e, kImageSlots, path);
    KxImage* image = gradient ? KxDrawImages::Find(key) : nullptr;
    if (image) image->SetColorGradient(*colour1, *colour2, feedback);
    return AddElement(e, 1);
}

int KxDrawBase::AddWMS(const QString& request, const QString& user, const QString& password, double x, double y,
                       double pixelSize, double angle, const QString& imageFile, int axisXY, int persistent)
{
    if (imageFile.isEmpty() || (m_pTmpLayers && !m_pCurLayer)) return 0;
    const int key = KxDrawImages::Load(imageFile, 100, 100);
    if (key < 0) return 0;
    AddNewPolyLine();
    QString text = imageFile + u'|' + request;
    // The user stays with the element even when its password is not known: it is looked up again.
    if (!user.isEmpty()) text += u'|' + user + u'|' + password;
    return AddNewWMS(text, key, x, y, pixelSize, angle, axisXY, persistent);
}

int KxDrawBase::AddNewWMS(const QString& text, int key, double x, double y, double pixelSize, double angle, int axisXY,
                          int persistent)
{
    using namespace KxDrawDesc;
    tagDRAWDESC* e = AllocElement(kDrawWMS, text.size());
    if (!e) {
        KxDrawImages::Release(key);
        return 0;
    }
    SetImageKey(e, key);
    e->dwPen = m_dwPen;
    e->nInfo = (persistent ? kWMSPersistent : 0u) | (axisXY ? kWMSAxisXY : 0u);
    const double data[kWMSSlots] = {x, y, pixelSize, angle, -1.0, -1.0, 1.0};
    std::copy(data, data + kWMSSlots, Slots(e));
    ImageElementSetText(e, kWMSSlots, text);
    return AddElement(e, 1);
}
