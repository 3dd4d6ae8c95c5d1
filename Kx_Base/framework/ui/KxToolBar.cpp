// KxToolBar: image lists by resolution, button sizes, colour squares and the release of owned lists.

#include "framework/ui/KxToolBar.h"

#include "framework/ui/KxCommandIcons.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxCmdUI.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxStringTable.h"

#include <QAction>
#include <QIcon>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

using namespace kxw;

namespace
{
// Indexed by ListKind, as is kDepth, so both must follow the order of that enum; Hot = 2 gives bit
// 4.
constexpr unsigned kOwnedBit[] = {1, 2, 4}; ///< normal, disabled, hot
constexpr int kDepth[] = {24, 4, 24};

/// The update request of one button: enables and checks its action.
class ToolBarButtonCmdUI : public kxw::CmdUI
{
public:
    explicit ToolBarButtonCmdUI(QAction* action) : m_action(action) {}
    void Enable(bool on) override
    {
        m_action->setEnabled(on);
        // Marks the enabled state as decided for this update.
        m_bEnableChanged = true;
    }
    void SetCheck(int check) override
    {
        // An action has to be checkable to show a check. It stays checkable afterwards, and any
        // nonzero value, not just 1, shows as checked.
        m_action->setCheckable(true);
        m_action->setChecked(check != 0);
    }
    void SetRadio(bool on) override { SetCheck(on ? 1 : 0); }
    // The buttons carry pictures only, so a text from an update handler is dropped.
    void SetText(const QString&) override {}

private:
    QAction* m_action;
};
} // namespace

KxToolBar::KxToolBar() = default;

KxToolBar::~KxToolBar() = default;

bool KxToolBar::CreateBar(Wnd* parent, int id)
{
    auto* bar = new QToolBar;
    if (!Wnd::Create(bar, parent, id)) return false;
    // Only a QMainWindow can dock the bar; with another parent, or none, this step is skipped and
    // creation still succeeds.
    if (auto* window = parent ? qobject_cast<QMainWindow*>(parent->GetWidget()) : nullptr) window->addToolBar(bar);
    return true;
}

bool KxToolBar::Create(Wnd* parent, std::uint32_t style, int id)
{
    m_style = style | kFlyBy;
    return CreateBar(parent, id);
}

bool KxToolBar::CreateEx(Wnd* parent, std::uint32_t ctrlStyle, std::uint32_t style, int id)
{
    // Has the same value as kFlyBy, 0x8000, but belongs to the separate control style; the bar
    // style is stored as passed.
    m_ctrlStyle = ctrlStyle | kTransparent;
    m_style = style;
    return CreateBar(parent, id);
}

int KxToolBar::GetImageCount(const QImage& strip, int imageWidth)
{
    if (strip.width() <= 0 || imageWidth <= 0) return 1;
    // Whole images only: a strip of 170 pixels with images of 16 gives 10 and the last 10 pixels
    // are not counted. The test above also prevents a division by zero.
    return strip.width() / imageWidth;
}

int KxToolBar::GetIconSize(int* width, int* height, const QSize* size) const
{
    // These values remain when there is neither an application nor a given size. With an
    // application, GetImageSize receives the given size and decides.
    long cx = 16, cy = 15;
    KxWinApp* app = KxWinApp::Current();
    if (app)
        app->GetImageSize(&cx, &cy, size);
    else if (size)
        cx = size->width(), cy = size->height();
    *width = int(cx);
    *height = int(cy);
    const int dpi = app ? app->GetScreenResolution(1) : 96;
    // 120 dpi still belongs to class 0 and 144 to class 1; without an application 96 dpi gives
    // class 0.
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
    // Pointing to the new list before the old one is freed by the next line keeps m_lists from
    // ever holding a dead pointer.
    m_lists[kind] = list.get();
    m_owned[kind] = std::move(list); // a list the bar made before of this kind goes
    m_OwnedLists |= kOwnedBit[kind];
    RefreshIcons();
}

void KxToolBar::AddBitmap(ListKind kind, unsigned bitmapId, unsigned maskId, const QColor& transparent,
                          const QSize* size)
{
    ImageStrip strip, mask;
    strip.Load(bitmapId);
    // A mask that fails to load is treated like none, leaving the transparent colour. Both strips
    // must live until the call below returns, since the mask is passed by address.
    const bool withMask = maskId != 0 && mask.Load(maskId);
    AddBitmap(kind, strip.Image(), withMask ? &mask.Image() : nullptr, transparent, size);
}

void KxToolBar::AddBitmaps(ListKind kind, unsigned bitmapId, unsigned maskId, const QColor& transparent,
                           const QSize* size)
{
    KxWinApp* app = KxWinApp::Current();
    if (app) {
        bitmapId = app->GetImageID(bitmapId);
        // Mask id 0 means "no mask" and must not be mapped: at a higher resolution the added 1 or
        // 2 would turn it into a real id.
        maskId = maskId ? app->GetImageID(maskId) : 0;
    }
    AddBitmap(kind, bitmapId, maskId, transparent, size);
}

void KxToolBar::SetImageList(ListKind kind, ImageList* list)
{
    m_lists[kind] = list;
    // Handing back the list the bar already owns keeps it owned. Any other list, null included,
    // releases the bar's own list of this kind.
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
    // Images of 24 x 23 give buttons of 31 x 29. The sizes are stored even without a widget, and a
    // valid m_buttonSize tells SetButtons to apply them to new buttons.
    m_buttonSize = QSize(w + 7, h + 6);
    auto* bar = qobject_cast<QToolBar*>(GetWidget());
    if (!bar) return;
    bar->setIconSize(m_imageSize);
    // Only the buttons take the button size: a control placed in the bar (an item box) keeps its own.
    for (QAction* action : bar->actions())
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)); button && !action->isSeparator())
            button->setFixedSize(m_buttonSize);
}

void KxToolBar::SetButtons(const QList<uint>& ids)
{
    m_buttons = ids;
    auto* bar = qobject_cast<QToolBar*>(GetWidget());
    if (!bar) return;
    bar->clear();
    for (const uint id : ids) {
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* action = bar->addAction(QString());
        action->setData(id);
        // The command's string: the status prompt, and after its line break the tool tip.
        const QString prompt = kxw::StringTable::Load(id);
        const qsizetype newline = prompt.indexOf(QLatin1Char('\n'));
        action->setStatusTip(prompt.left(newline));
        // Without a line break newline is -1, and left(-1) returns the whole string, so prompt and
        // tip are then the same.
        action->setToolTip(newline < 0 ? prompt : prompt.mid(newline + 1));
        // The parent is looked up at the click, not when the buttons are made. Qt drops the
        // connection when the context object is destroyed.
        QObject::connect(action, &QAction::triggered, Context(), [this, id] {
            if (Wnd* parent = GetParent()) parent->SendMessage(kxm::WM_COMMAND, MakeWParam(id, 0), 0);
        });
    }
    RefreshIcons();
    // New tool buttons start without the fixed size, so an AdaptSize made earlier has to be
    // repeated for them.
    if (m_buttonSize.isValid()) AdaptSize();
}

void KxToolBar::RefreshIcons()
{
    auto* bar = qobject_cast<QToolBar*>(GetWidget());
    if (!bar) return;
    int image = 0;
    for (QAction* action : bar->actions()) {
        // Separators use up no image: for the ids 10, 0, 20 the command 20 shows image 1.
        if (action->isSeparator()) continue;
        QIcon icon;
        const std::pair<ListKind, QIcon::Mode> modes[] = {
            {Normal, QIcon::Normal}, {Hot, QIcon::Active}, {Disabled, QIcon::Disabled}};
        for (const auto& [kind, mode] : modes)
            if (m_lists[kind] && image < m_lists[kind]->GetImageCount())
                icon.addPixmap(m_lists[kind]->GetImage(image), mode);
        const uint id = action->data().toUInt();
        // A swatch goes before the strip and replaces the pictures of all three modes. Until
        // AdaptSize has run, its square is 16 x 15.
        if (const auto swatch = m_swatches.constFind(id); swatch != m_swatches.constEnd()) {
            QPixmap square(m_imageSize.isValid() ? m_imageSize : QSize(16, 15));
            square.fill(swatch.value().rgb());
            icon = QIcon(square);
        } else if (icon.isNull()) {
            icon = KxCommandIcons::Icon(id); // no bitmap strip: the command's picture
        }
        action->setIcon(icon);
        ++image;
    }
}

// Counts images, not command ids, and changes the list itself: one handed over with SetImageList
// is altered for its owner too.
void KxToolBar::SetColorButton(int index, const QColor& color)
{
    ImageList* list = m_lists[Normal];
    if (!list) return;
    QPixmap square(list->GetImageRect(index).size());
    square.fill(color.rgb()); // fully opaque
    if (list->Replace(index, square)) RefreshIcons();
}

// An action found earlier is no longer in the bar after the next SetButtons, so look it up again
// instead of keeping the pointer.
QAction* KxToolBar::FindButton(uint id) const
{
    auto* bar = qobject_cast<QToolBar*>(GetWidget());
    if (!bar) return nullptr;
    for (QAction* action : bar->actions())
        if (!action->isSeparator() && action->data().toUInt() == id) return action;
    return nullptr;
}

// Colours are kept by command id, apart from the actions, and so survive SetButtons and a change
// of image lists.
void KxToolBar::SetButtonSwatch(uint id, const QColor& color)
{
    if (color.isValid())
        m_swatches.insert(id, color);
    else
        m_swatches.remove(id);
    RefreshIcons();
}

void KxToolBar::UpdateButtons(kxw::CmdTarget* target)
{
    auto* bar = qobject_cast<QToolBar*>(GetWidget());
    if (!bar || !target || !bar->isVisible()) return;
    for (QAction* action : bar->actions()) {
        const uint id = action->data().toUInt();
        // Controls placed in the bar, such as an item box, are left out, so their enabled state is
        // not touched here.
        if (id == 0 || action->isSeparator() || !qobject_cast<QToolButton*>(bar->widgetForAction(action))) continue;
        // A new request for each button, so that m_bEnableChanged from one command does not carry
        // over to the next.
        ToolBarButtonCmdUI ui(action);
        ui.m_nID = id;
        ui.m_pOther = this;
        ui.DoUpdate(target, true);
    }
}

void KxToolBar::OnIdleUpdateCmdUI()
{
    // Without a parent, or with one that is no command target, the cast gives null and
    // UpdateButtons returns at once.
    UpdateButtons(dynamic_cast<kxw::CmdTarget*>(GetParent()));
}

bool KxToolBar::DestroyWindow()
{
    if (!IsWindow()) return false;
    for (int kind : {Normal, Disabled, Hot}) {
        if (!(m_OwnedLists & kOwnedBit[kind]) || !m_owned[kind]) continue;
        // The plain pointer is cleared before its list is freed. Lists of the caller have no owned
        // bit and are skipped above, so they stay alive and set.
        if (m_lists[kind] == m_owned[kind].get()) m_lists[kind] = nullptr;
        m_owned[kind].reset();
        m_OwnedLists &= ~kOwnedBit[kind];
    }
    return Wnd::DestroyWindow();
}

KXW_MAP(KxToolBar, kxw::Wnd).on(kxm::WM_IDLEUPDATECMDUI, &KxToolBar::OnIdleUpdateCmdUI);
