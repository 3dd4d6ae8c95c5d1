// KxToolBar: image lists by resolution, button sizes, colour squares and the release of owned lists.

#include "framework/ui/KxToolBar.h"

#include "framework/ui/KxWinApp.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"

#include <QAction>
#include <QIcon>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

using namespace kxw;

namespace
{
constexpr unsigned kOwnedBit[] = {1, 2, 4};  ///< normal, disabled, hot
constexpr int kDepth[] = {24, 4, 24};
} // namespace

KxToolBar::KxToolBar() = default;

KxToolBar::~KxToolBar() = default;

bool KxToolBar::CreateBar(Wnd* parent, int id)
{
    auto* bar = new QToolBar;
    if (!Wnd::Create(bar, parent, id))
        return false;
    if (auto* window = parent ? qobject_cast<QMainWindow*>(parent->GetWidget()) : nullptr)
        window->addToolBar(bar);
    return true;
}

bool KxToolBar::Create(Wnd* parent, std::uint32_t style, int id)
{
    m_style = style | kFlyBy;
    return CreateBar(parent, id);
}

bool KxToolBar::CreateEx(Wnd* parent, std::uint32_t ctrlStyle, std::uint32_t style, int id)
{
    m_ctrlStyle = ctrlStyle | kTransparent;
    m_style = style;
    return CreateBar(parent, id);
}

int KxToolBar::GetImageCount(const QImage& strip, int imageWidth)
{
    if (strip.width() <= 0 || imageWidth <= 0)
        return 1;
    return strip.width() / imageWidth;
}

int KxToolBar::GetIconSize(int* width, int* height, const QSize* size) const
{
    long cx = 16, cy = 15;
    KxWinApp* app = KxWinApp::Current();
    if (app)
        app->GetImageSize(&cx, &cy, size);
    else if (size)
        cx = size->width(), cy = size->height();
    *width = int(cx);
    *height = int(cy);
    const int dpi = app ? app->GetScreenResolution(1) : 96;
    return dpi <= 120 ? 0 : (dpi <= 144 ? 1 : 2);
}

void KxToolBar::AddBitmap(ListKind kind, const QImage& strip, const QImage* mask, const QColor& transparent,
                          const QSize* size)
{
    int w = 0, h = 0;
    GetIconSize(&w, &h, size);
    const int count = GetImageCount(strip, w);
    auto list = std::make_unique<ImageList>(QSize(w, h), kDepth[kind], count);
    list->Add(strip, mask, transparent);
    m_lists[kind] = list.get();
    m_owned[kind] = std::move(list);  // a list the bar made before of this kind goes
    m_OwnedLists |= kOwnedBit[kind];
    RefreshIcons();
}

void KxToolBar::AddBitmap(ListKind kind, unsigned bitmapId, unsigned maskId, const QColor& transparent,
                          const QSize* size)
{
    ImageStrip strip, mask;
    strip.Load(bitmapId);
    const bool withMask = maskId != 0 && mask.Load(maskId);
    AddBitmap(kind, strip.Image(), withMask ? &mask.Image() : nullptr, transparent, size);
}

void KxToolBar::AddBitmaps(ListKind kind, unsigned bitmapId, unsigned maskId, const QColor& transparent,
                           const QSize* size)
{
    KxWinApp* app = KxWinApp::Current();
    if (app) {
        bitmapId = app->GetImageID(bitmapId);
        maskId = maskId ? app->GetImageID(maskId) : 0;
    }
    AddBitmap(kind, bitmapId, maskId, transparent, size);
}

void KxToolBar::SetImageList(ListKind kind, ImageList* list)
{
    m_lists[kind] = list;
    if (m_owned[kind].get() != list) {
        m_owned[kind].reset();
        m_OwnedLists &= ~kOwnedBit[kind];
    }
    RefreshIcons();
}

void KxToolBar::AdaptSize()
{
    int w = 0, h = 0;
    GetIconSize(&w, &h, nullptr);
    m_imageSize = QSize(w, h);
    m_buttonSize = QSize(w + 7, h + 6);
    auto* bar = qobject_cast<QToolBar*>(GetWidget());
    if (!bar)
        return;
    bar->setIconSize(m_imageSize);
    for (QAction* action : bar->actions())
        if (QWidget* button = bar->widgetForAction(action); button && !action->isSeparator())
            button->setFixedSize(m_buttonSize);
}

void KxToolBar::SetButtons(const QList<uint>& ids)
{
    m_buttons = ids;
    auto* bar = qobject_cast<QToolBar*>(GetWidget());
    if (!bar)
        return;
    bar->clear();
    for (const uint id : ids) {
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* action = bar->addAction(QString());
        action->setData(id);
        QObject::connect(action, &QAction::triggered, Context(), [this, id] {
            if (Wnd* parent = GetParent())
                parent->SendMessage(kxm::WM_COMMAND, MakeWParam(id, 0), 0);
        });
    }
    RefreshIcons();
    if (m_buttonSize.isValid())
        AdaptSize();
}

void KxToolBar::RefreshIcons()
{
    auto* bar = qobject_cast<QToolBar*>(GetWidget());
    if (!bar)
        return;
    int image = 0;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator())
            continue;
        QIcon icon;
        const std::pair<ListKind, QIcon::Mode> modes[] = {
            {Normal, QIcon::Normal}, {Hot, QIcon::Active}, {Disabled, QIcon::Disabled}};
        for (const auto& [kind, mode] : modes)
            if (m_lists[kind] && image < m_lists[kind]->GetImageCount())
                icon.addPixmap(m_lists[kind]->GetImage(image), mode);
        action->setIcon(icon);
        ++image;
    }
}

void KxToolBar::SetColorButton(int index, const QColor& color)
{
    ImageList* list = m_lists[Normal];
    if (!list)
        return;
    QPixmap square(list->GetImageRect(index).size());
    square.fill(color.rgb());  // fully opaque
    if (list->Replace(index, square))
        RefreshIcons();
}

bool KxToolBar::DestroyWindow()
{
    if (!IsWindow())
        return false;
    for (int kind : {Normal, Disabled, Hot}) {
        if (!(m_OwnedLists & kOwnedBit[kind]) || !m_owned[kind])
            continue;
        if (m_lists[kind] == m_owned[kind].get())
            m_lists[kind] = nullptr;
        m_owned[kind].reset();
        m_OwnedLists &= ~kOwnedBit[kind];
    }
    return Wnd::DestroyWindow();
}
