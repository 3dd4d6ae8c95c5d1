// KxNASFileLoadSheet: the pages of the NAS import wizard by file type, their OK check and their tool bars.

#include "nas/ui/KxNASFileLoadSheet.h"

#include "framework/ui/KxToolBarCtrl.h"
#include "nas/KxNASFile.h"
#include "platform/KxStringTable.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPolygonF>
#include <QToolBar>
#include <QWidget>

namespace
{
constexpr std::uint32_t kNASSheetBarStyle = 0x40000000u | 0x10000000u;                 // child, visible
constexpr std::uint32_t kNASSheetBarCtrlStyle = 0x0100u | 0x0040u | 0x0008u | 0x0004u; // tips, no divider, no align
constexpr std::uint32_t kNASSheetBarFlat = 0x0800u;
} // namespace

// All four pages are constructed with the same dialog whatever the file type; SetType decides
// which of them are shown.
KxNASFileLoadSheet::KxNASFileLoadSheet(KxNASFileLoadDlg& dialog, kxw::Wnd* parent)
    : KxPropertySheet(parent), m_page1(dialog), m_page2(dialog), m_page3(dialog), m_page4(dialog)
{
}

KxNASFileLoadSheet::~KxNASFileLoadSheet() = default;

// The pages are added once, at the first call. A later call only replaces m_type, which ApplyPages
// reads to decide whether pages 3 and 4 take part.
void KxNASFileLoadSheet::SetType(int type)
{
    m_type = type;
    if (GetPageCount() > 0) return;
    AddPage(&m_page1);
    AddPage(&m_page2);
    if (type != KxNASFile::kLinesType) return;
    AddPage(&m_page3);
    AddPage(&m_page4);
}

// The active page goes first because OnKillActive can refuse to let it be left. After that the
// pages apply in tab order, and the first one that returns 0 is brought to the front and ends the
// run; pages before it have already applied and are not rolled back. The comma expressions return
// 0 whatever SetActivePage gives.
int KxNASFileLoadSheet::ApplyPages()
{
    if (kxw::PropertyPage* active = GetActivePage(); active && !active->OnKillActive()) return 0;
    if (!m_page1.Apply()) return SetActivePage(&m_page1), 0;
    if (!m_page2.Apply()) return SetActivePage(&m_page2), 0;
    if (m_type != KxNASFile::kLinesType) return 1;
    if (!m_page3.Apply()) return SetActivePage(&m_page3), 0;
    if (!m_page4.Apply()) return SetActivePage(&m_page4), 0;
    return 1;
}

namespace
{
/// A 16 x 16 picture of a button, drawn in the window text colour.
QIcon NASSheetGlyph(KxNASFileLoadSheet::Glyph glyph)
{
    using G = KxNASFileLoadSheet::Glyph;
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = QApplication::palette().color(QPalette::WindowText);
    painter.setPen(QPen(ink, 1.6));
    switch (glyph) {
    case G::Lock:
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock, so
        // 180 * 16 is the upper half. The arc's centre lies at y = 5.5, where the two straight
        // legs take over.
        painter.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
        painter.drawLine(QPointF(4.5, 5.5), QPointF(4.5, 7.5));
        painter.drawLine(QPointF(11.5, 5.5), QPointF(11.5, 7.5));
        painter.fillRect(QRectF(3, 7.5, 10, 7), ink);
        break;
    case G::Reset:
        // The arc starts at 60 degrees and runs 270, which leaves a quarter open on the right. The
        // arrow head covers the start of the arc.
        painter.drawArc(QRectF(3, 3, 10, 10), 60 * 16, 270 * 16);
        painter.setBrush(ink);
        painter.drawPolygon(QPolygonF{QPointF(9, 1), QPointF(13.5, 3.5), QPointF(9, 6.5)});
        break;
    case G::Up:
    case G::Down: {
        painter.setBrush(ink);
        // y grows downwards, so the upward arrow has its tip at 4 and its base at 11.
        const double tip = glyph == G::Up ? 4 : 12, base = glyph == G::Up ? 11 : 5;
        painter.drawPolygon(QPolygonF{QPointF(8, tip), QPointF(3, base), QPointF(13, base)});
        break;
    }
    }
    return QIcon(picture);
}
} // namespace

bool KxNASFileLoadSheet::MakeToolBar(kxw::Wnd& page, KxToolBarCtrl& bar, int id,
                                     const std::array<unsigned, 2>& buttons, const std::array<Glyph, 2>& glyphs,
                                     unsigned tipsText)
{
    kxw::Wnd* placeholder = page.GetDlgItem(id);
    if (!placeholder) return false;
    // The rectangle has to be read before the placeholder is destroyed, and the placeholder has to
    // go before the bar takes over its id. If CreateEx then fails, the page has neither.
    QRect place = page.ScreenToClient(placeholder->GetWindowRect());
    placeholder->DestroyWindow();
    if (!bar.CreateEx(&page, kNASSheetBarCtrlStyle | kNASSheetBarFlat, kNASSheetBarStyle, id)) return false;
    if (auto* widget = qobject_cast<QToolBar*>(bar.GetWidget())) {
        widget->setOrientation(Qt::Vertical);
        widget->setToolButtonStyle(Qt::ToolButtonIconOnly);
        widget->setIconSize(QSize(16, 16));
    }
    bar.SetButtons({buttons[0], buttons[1]});
    const QString tips = kxw::LoadString(tipsText);
    for (int i = 0; i < 2; ++i)
        if (QAction* button = bar.FindButton(buttons[std::size_t(i)])) {
            button->setIcon(NASSheetGlyph(glyphs[std::size_t(i)]));
            // For a text "A|B", section gives "A" to button 0 and "B" to button 1.
            button->setToolTip(tips.section(u'|', i, i));
        }
    // Both buttons stay in view whatever the dialog font makes of the placeholder.
    if (auto* widget = qobject_cast<QToolBar*>(bar.GetWidget())) {
        // Asked only now, since the hint depends on the buttons and icons set above. A placeholder
        // of 20 x 30 with a hint of 24 x 48 becomes 24 x 48; a larger one keeps its size.
        const QSize needed = widget->sizeHint();
        widget->setMinimumSize(needed);
        place.setSize(place.size().expandedTo(needed));
    }
    bar.MoveWindow(place);
    return true;
}
