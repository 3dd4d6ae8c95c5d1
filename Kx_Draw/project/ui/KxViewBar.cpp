// KxViewBar: creation, the item box against the project, and the colour button.

#include "project/ui/KxViewBar.h"

#include "coorbase/KxCoorBase.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "project/ui/KxCoorFrame.h"
#include "project/ui/KxCoorView.h"
#include "project/ui/KxMainView.h"
#include "project/ui/KxProjectWindowTexts.h"

#include <QColor>
#include <QFont>
#include <QToolBar>
#include <QWidget>

#include <array>

namespace
{
constexpr int kViewBarItems = KxCoorView::kViewItems;
// This item and the items 0 to 5 exclude each other, see ApplyExclusions(); while it is selected
// the colour button is hidden.
constexpr int kViewBarRgbItem = 6;

/// The colour button's image of each kind; -1 the swatch, -2 the hidden button (RGB colour).
constexpr std::array<int, kViewBarItems> kViewBarImages{8,  8,  8,  8,  8,  8,  -2, 8,  9,  14, 12,
                                                        13, 15, 16, -1, -1, 10, 11, -1, -1, 17, -1};
} // namespace

KxViewBar::KxViewBar() = default;

KxViewBar::~KxViewBar() = default;

int KxViewBar::ImageOfItem(std::int64_t item)
{
    // Numbers outside the table fall back to the swatch. Item 6 returns its -2 unchanged, so
    // callers must expect a negative image.
    if (item < 0 || item >= kViewBarItems) return kSwatchImage;
    const int image = kViewBarImages[size_t(item)];
    return image == -1 ? kSwatchImage : image;
}

bool KxViewBar::Create(KxCoorFrame* frame)
{
    // Stored first because GetBase() and GetMainView() go through it, and SetItemForView() below
    // already needs the view.
    m_pFrame = frame;
    if (!KxToolBar::Create(frame, kFlyBy, kBarId)) return false;
    AdaptSize();
    SetButtons({34029, 34107, 0, kItemBoxId, kColorButtonId, 34005, 34097, 0, 34022, 0, 34427, 0, 34404, 0, 34076});
    KxWinApp* app = KxWinApp::GetApp();
    const int dpiX = app ? app->GetScreenResolution(1) : 96;
    const int dpiY = app ? app->GetScreenResolution(2) : 96;
    const std::uint32_t style = kxw::ws::Child | kxw::ws::Visible | kxw::ws::VScroll | kxw::ws::CbsHasStrings;
    // Points become pixels by integer division: at 96 dpi 170 * 96 / 72 gives 226, and the height
    // of 400 points gives 533.
    if (!m_ItemBox.Create(style, QRect(0, 0, 170 * dpiX / 72, 400 * dpiY / 72), this, kItemBoxId)) return false;
    // The item box takes the place of its button, 170 points wide.
    m_ItemBox.GetWidget()->setFixedWidth(170 * dpiX / 72);
    // The button only marks the place. It has to be removed after the insertion, since
    // insertWidget() needs it as its position.
    if (QAction* button = FindButton(kItemBoxId)) {
        auto* bar = qobject_cast<QToolBar*>(GetWidget());
        bar->insertWidget(button, m_ItemBox.GetWidget());
        bar->removeAction(button);
    }
    m_ItemBox.EnableContextMenu(0);
    QFont font(QStringLiteral("Microsoft Sans Serif"));
    // At 96 dpi 8 * 96 / 72 is cut to 10 pixels.
    font.setPixelSize(8 * dpiY / 72);
    m_ItemBox.GetWidget()->setFont(font);
    // The order of the texts is the item numbering: row n of the box is item n of the project in
    // all functions below.
    for (const QString& text : kxprojectwnd::Text(kxprojectwnd::kViewItemTexts).split(u'|'))
        m_ItemBox.AddString(text);
    SetItemForView(0);
    m_ItemBox.SetCurSel(0);
    return true;
}

KxCoorBase* KxViewBar::GetBase() const
{
    return m_pFrame ? m_pFrame->GetBase() : nullptr;
}

KxMainView* KxViewBar::GetMainView() const
{
    return m_pFrame ? m_pFrame->GetMainView() : nullptr;
}

void KxViewBar::UpdateVisible()
{
    KxCoorBase* base = GetBase();
    if (!base) return;
    bool changed = false;
    for (int item = 0; item < kViewBarItems; ++item) {
        // Both answers are brought to 0 or 1 so that they can be compared with the box; another
        // nonzero value would count as a change on every idle pass.
        const int shown = base->GetShowOfItem(unsigned(item)) ? 1 : 0;
        const int exists = base->CanViewItem(unsigned(item)) ? 1 : 0;
        if (shown == m_ItemBox.GetCheck(item) && exists == m_ItemBox.GetEnable(item)) continue;
        m_ItemBox.SetCheck(item, shown, exists);
        changed = true;
    }
    // As long as the list is open the view keeps its item; it is passed on after the list has
    // closed.
    if (m_ItemBox.GetDroppedState()) return;
    if (changed) Invalidate(false);
    UpdateObject();
}

void KxViewBar::OnIdleUpdate()
{
    OnIdleUpdateCmdUI();
    UpdateVisible();
}

void KxViewBar::ApplyExclusions()
{
    KxCoorBase* base = GetBase();
    // "Newly ticked" means ticked in the box but not yet shown in the project. The test works only
    // before OnItemSelect() writes the ticks back, and it needs a project.
    auto newlyTicked = [&](int item) { return m_ItemBox.GetCheck(item) == 1 && !base->GetShowOfItem(unsigned(item)); };
    // Items 10 and 11 exclude each other and the newer tick wins: if the project shows 10 and the
    // user ticks 11, 10 is cleared. If both are new, 10 stays.
    if (newlyTicked(10))
        m_ItemBox.SetCheck(11, 0);
    else if (newlyTicked(11))
        m_ItemBox.SetCheck(10, 0);
    bool pointKindTicked = false;
    for (int item = 0; item < kViewBarRgbItem; ++item)
        pointKindTicked = pointKindTicked || newlyTicked(item);
    // If the project shows 2 and 3 and the user ticks 6, both are cleared; ticking 2 while 6 is
    // shown clears 6. When 6 and a point kind are both new, 6 wins.
    if (newlyTicked(kViewBarRgbItem)) {
        for (int item = 0; item < kViewBarRgbItem; ++item)
            m_ItemBox.SetCheck(item, 0);
    } else if (pointKindTicked) {
        m_ItemBox.SetCheck(kViewBarRgbItem, 0);
    }
}

kxw::LRESULT KxViewBar::OnItemSelect()
{
    KxCoorBase* base = GetBase();
    if (!base) return 0;
    // The high bit says that Escape is down. The reset comes before the exclusions and the
    // comparison, so both work on the ticks it leaves.
    if (kxw::KeyState::Instance().GetKeyState(kxm::VK_ESCAPE) & 0x8000) m_ItemBox.Reset();
    ApplyExclusions();
    bool changed = false;
    for (int item = 0; item < kViewBarItems; ++item) {
        const int check = m_ItemBox.GetCheck(item) ? 1 : 0;
        // Only real differences are written, and the view is refreshed once after the loop instead
        // of once per item.
        if ((base->GetShowOfItem(unsigned(item)) ? 1 : 0) == check) continue;
        base->SetShowOfItem(unsigned(item), check);
        changed = true;
    }
    const int selected = m_ItemBox.GetCurSel();
    SetItemForView(selected);
    m_bColorButtonShown = selected != kViewBarRgbItem;
    if (changed && GetMainView()) GetMainView()->RefreshView(4, 0, nullptr);
    return 0;
}

kxw::LRESULT KxViewBar::OnIconChanged(kxw::WPARAM item, kxw::LPARAM colour)
{
    const int image = ImageOfItem(item);
    const auto rgb = std::uint32_t(colour);
    // The lowest byte is red, then green, then blue: 0x0000FF is pure red.
    const QColor swatch(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
    // The last colour is remembered, so a repeated message with the same colour does not repaint
    // the bar.
    if (image == kSwatchImage && rgb != m_nLastColor) {
        SetColorButton(kSwatchImage, swatch);
        m_nLastColor = rgb;
        Invalidate(false);
    }
    if (item != m_nLastIcon) {
        // The negative image of item 6 is not stored; the button keeps its previous picture while
        // it is hidden.
        m_nColorImage = image < 0 ? m_nColorImage : image;
        m_nLastIcon = int(item);
    }
    // Without the bitmap strips the button shows the colour itself for the swatch kinds, else its picture.
    SetButtonSwatch(kColorButtonId, image == kSwatchImage ? swatch : QColor());
    m_bColorButtonShown = item != kViewBarRgbItem;
    if (QAction* button = FindButton(kColorButtonId)) {
        button->setVisible(m_bColorButtonShown);
        const QStringList tips = kxprojectwnd::Text(kxprojectwnd::kViewItemTips).split(u'|');
        // The tip list can be shorter than the item number; the old tip then stays.
        if (item < kxw::WPARAM(tips.size())) button->setToolTip(tips.at(qsizetype(item)));
    }
    return 0;
}

void KxViewBar::UpdateObject()
{
    // Goes to the view directly and not through SetItemForView(), which would also move the focus
    // there. UpdateVisible() calls this on idle passes, where the user may be working in another
    // control.
    if (KxMainView* view = GetMainView()) view->SetItemForView(m_ItemBox.GetCurSel());
}

void KxViewBar::SetItemForView(int item)
{
    KxMainView* view = GetMainView();
    if (!view) return;
    view->SetItemForView(item);
    // After a choice the keyboard belongs to the view again, provided its window exists.
    if (view->GetWidget()) view->SetFocus();
}

// The ticks are applied when the list closes, not one by one, so ApplyExclusions() sees all
// changes together.
KXW_MAP(KxViewBar, KxToolBar)
    .onControl(kxm::CBN_CLOSEUP, KxViewBar::kItemBoxId, &KxViewBar::OnItemSelect)
    .on(kxm::WM_USER + 22, &KxViewBar::OnIconChanged)
    .on(kxm::WM_IDLEUPDATECMDUI, &KxViewBar::OnIdleUpdate);
