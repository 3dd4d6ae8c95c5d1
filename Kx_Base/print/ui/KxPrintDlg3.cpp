/*
 * Edits the four page margins and draws them in a small preview. Typing in a margin edit only
 * schedules a repaint; the paint then reads all four edits into the members and draws from those.
 * Validation happens separately, in the data exchange. Top and bottom are recorded on activation
 * and compared on leaving, and a difference makes the sheet lay out again.
 */
#include "print/ui/KxPrintDlg3.h"

#include "framework/ui/KxWinApp.h"
#include "platform/KxResourceRegistry.h"
#include "print/ui/KxPrintDialog.h"

#include <QPainter>
#include <QWidget>

using namespace kxw;
using namespace kxw::tpl;

namespace
{
constexpr int kTopId = 1491;
constexpr int kTopSpinId = 1492;
constexpr int kLeftId = 1493;
constexpr int kLeftSpinId = 1494;
constexpr int kBottomId = 1495;
constexpr int kBottomSpinId = 1496;
constexpr int kRightId = 1497;
constexpr int kRightSpinId = 1498;
constexpr int kFrameId = 1499;
constexpr int kSwapId = 1500;
// These two set the preview's scale and shape only; the size of the printer's paper plays no part
// in it.
constexpr int kPageHeightMm = 250;
constexpr int kPageWidthMm = 180;

/// Draws the page and its printable area over the hidden frame 1499.
class MarginPreview : public QWidget
{
public:
    MarginPreview(KxPrintDlg3* page, QWidget* parent) : QWidget(parent), m_page(page)
    {
        // The widget lies over the dialog, so mouse input has to pass through to what is beneath
        // it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Painting updates the page's margin members as a side effect. Until the page is
        // initialised the members are drawn as they stand.
        if (m_page->IsInitialised())
            m_page->ReadMarginsShown();
        // One pixel is taken off each dimension because an outline drawn with a one-pixel pen
        // reaches one pixel beyond the rectangle's size.
        const QRect page = KxPrintDlg3::PreviewPage(QRect(QPoint(0, 0), size() - QSize(1, 1)));
        QPainter painter(this);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        painter.drawRect(page);
        const QColor colour(0, 128, 128);
        painter.setPen(QPen(colour, 1));
        painter.setBrush(QBrush(colour, Qt::DiagCrossPattern));
        const QRect area = KxPrintDlg3::PreviewArea(page, m_page->m_TopSpace, m_page->m_BottomSpace,
                                                    m_page->m_LeftSpace, m_page->m_RightSpace);
        // Margins that cross leave no area to draw. On a page 72 x 100, left and right margins of
        // 100 mm put the left edge at 40 and the right edge at 32, so only the blank page appears.
        if (area.isValid())
            painter.drawRect(area);
    }

private:
    KxPrintDlg3* m_page;
};
} // namespace

KXW_REGISTER_RESOURCES(KxPrintDlg3)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxPrintDlg3::kTemplateId, u"Ränder").font(u"Microsoft Sans Serif", 8).size(250, 150)
                    .label(-1, u"Rand &oben (mm)").edit(kTopId).spin(kTopSpinId)
                    .label(-1, u"Rand &links (mm)").edit(kLeftId).spin(kLeftSpinId)
                    .label(-1, u"Rand &unten (mm)").edit(kBottomId).spin(kBottomSpinId)
                    .label(-1, u"Rand &rechts (mm)").edit(kRightId).spin(kRightSpinId)
                    .picture(kFrameId, ws::SsBlackFrame, Hidden).at(170, 8, 72, 100)
                    .check(kSwapId, u"Links / rechts &tauschen bei doppelseitigem Druck"));
}

KxPrintDlg3::KxPrintDlg3() : KxPropertyPage(kTemplateId) {}

KxPrintDlg3::~KxPrintDlg3() = default;

QRect KxPrintDlg3::PreviewPage(const QRect& frame)
{
    QRect page = frame;
    // A frame 100 pixels high gives a page 100 * 180 / 250 = 72 wide; fractions are dropped.
    page.setWidth(frame.height() * kPageWidthMm / kPageHeightMm);
    return page;
}

QRect KxPrintDlg3::PreviewArea(const QRect& page, int top, int bottom, int left, int right)
{
    // Height divided by 250 is the scale for both directions, since the page width was derived
    // from the same ratio. On a page 72 x 100 at the origin, margins of 20 top, 10 bottom, 22 left
    // and 12 right give corners (8, 8) and (68, 96): 22 mm becomes 8.8, cut to 8.
    const int h = page.height();
    return QRect(QPoint(page.left() + h * left / kPageHeightMm, page.top() + h * top / kPageHeightMm),
                 QPoint(page.left() + page.width() - h * right / kPageHeightMm,
                        page.top() + page.height() - h * bottom / kPageHeightMm));
}

bool KxPrintDlg3::OnInitDialog()
{
    const bool result = KxPropertyPage::OnInitDialog();
    // The upper limits repeat those checked in DoDataExchange and should be changed together with
    // them.
    const struct
    {
        int id, upper;
    } spins[] = {{kTopSpinId, 260}, {kBottomSpinId, 260}, {kLeftSpinId, 200}, {kRightSpinId, 200}};
    for (const auto& s : spins)
        if (auto* spin = dynamic_cast<SpinCtrl*>(GetDlgItem(s.id)))
            spin->SetRange(0, s.upper);
    // The hidden frame only supplies the position. The preview is a child of the page's widget,
    // which deletes it, so m_preview does not own it.
    if (GetDlgItem(kFrameId)) {
        m_preview = new MarginPreview(this, GetWidget());
        m_preview->setGeometry(GetRectOf(kFrameId));
        m_preview->show();
    }
    return result;
}

void KxPrintDlg3::DoDataExchange(DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, kTopId, m_TopSpace);
    DDV_MinMaxInt(dx, m_TopSpace, 0, 260);
    DDX_Text(dx, kLeftId, m_LeftSpace);
    DDV_MinMaxInt(dx, m_LeftSpace, 0, 200);
    DDX_Text(dx, kBottomId, m_BottomSpace);
    DDV_MinMaxInt(dx, m_BottomSpace, 0, 260);
    DDX_Text(dx, kRightId, m_RightSpace);
    DDV_MinMaxInt(dx, m_RightSpace, 0, 200);
    DDX_Check(dx, kSwapId, m_SwapOnDuplex);
}

bool KxPrintDlg3::OnSetActive()
{
    if (m_pApp && m_pApp->GetTraceMode())
        m_pApp->Trace(QStringLiteral("PrintDlg.3-OnSetActive"));
    // Left and right are not recorded, as they do not affect the number of lines on a page.
    m_nTopActive = m_TopSpace;
    m_nBottomActive = m_BottomSpace;
    return KxPropertyPage::OnSetActive();
}

bool KxPrintDlg3::OnKillActive()
{
    if (!KxPropertyPage::OnKillActive())
        return false;
    if (m_pApp && m_pApp->GetTraceMode())
        m_pApp->Trace(QStringLiteral("PrintDlg.3-OnKillActive: m_TopSpace=%d m_BottomSpace=%d m_LeftSpace=%d "
                                     "m_RightSpace=%d"),
                      m_TopSpace, m_BottomSpace, m_LeftSpace, m_RightSpace);
    if (m_TopSpace != m_nTopActive || m_BottomSpace != m_nBottomActive)
        if (auto* sheet = dynamic_cast<KxPrintDialog*>(GetPropertySheet()))
            sheet->UpdatePageSelect();
    return true;
}

// Text that is empty or not a number becomes 0, and no range is applied, so the members can hold
// values that DoDataExchange would refuse.
void KxPrintDlg3::ReadMarginsShown()
{
    const struct
    {
        int id;
        int* value;
    } edits[] = {{kTopId, &m_TopSpace}, {kBottomId, &m_BottomSpace}, {kLeftId, &m_LeftSpace}, {kRightId, &m_RightSpace}};
    for (const auto& e : edits)
        *e.value = GetTextOf(e.id).trimmed().toInt();
}

void KxPrintDlg3::OnMarginChanged()
{
    // Null until OnInitDialog has created the preview, and edits may report changes before that.
    // The call only queues a repaint, so several quick changes can share one.
    if (m_preview)
        m_preview->update();
}

KXW_MAP(KxPrintDlg3, KxPropertyPage)
    .onControl(kxm::EN_CHANGE, kTopId, &KxPrintDlg3::OnMarginChanged)
    .onControl(kxm::EN_CHANGE, kLeftId, &KxPrintDlg3::OnMarginChanged)
    .onControl(kxm::EN_CHANGE, kBottomId, &KxPrintDlg3::OnMarginChanged)
    .onControl(kxm::EN_CHANGE, kRightId, &KxPrintDlg3::OnMarginChanged);
