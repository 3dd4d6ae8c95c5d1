/*
 * Lets the user set a percentage with a slider and shows it at once in a painted gauge. OnScroll
 * turns each scroll message into a new distance through Scrolled, writes it straight into
 * m_nVScroll and repaints the gauge, which reads that same member through a pointer.
 * DoDataExchange therefore carries only the other two values.
 */
#include "editor/ui/KxEdiSetDlg2.h"

#include "platform/KxCtrl.h"
#include "platform/KxCtrlMessages.h"
#include "platform/KxDataExchange.h"
#include "platform/KxFormat.h"
#include "platform/KxMessages.h"
#include "utilities/KxFrameworkText.h"

#include <QPainter>
#include <QSlider>
#include <QWidget>
#include <algorithm>

using namespace kxw;

namespace KxEdiSetDlg2Parts
{
/// The gauge: the green part stands for the distance, the text in it.
class Gauge : public QWidget
{
public:
    Gauge(const int* distance, QWidget* parent) : QWidget(parent), m_distance(distance) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect r = rect();
        painter.setPen(Qt::black);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(Qt::white);
        painter.drawLine(r.topRight(), r.bottomRight());
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        const QRect inside = r.adjusted(2, 2, -2, -2);
        // Whole-number share of the inner height: 200 pixels at 80 percent give 200 * 80 / 100 =
        // 160 green pixels from the top down.
        const int green = inside.height() * *m_distance / 100;
        const QRect part(inside.left(), inside.top(), inside.width(), green);
        painter.fillRect(inside, Qt::white);
        painter.fillRect(part, QColor(0, 255, 0));
        QFont font(QStringLiteral("Microsoft Sans Serif"));
        font.setPointSize(8);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const int textHeight = QFontMetrics(font).height();
        // When the green part is shorter than a line of text, the text gets a rectangle of its own
        // height, so it runs over into the white part instead of being clipped.
        const QRect text = textHeight <= part.height() ? part : QRect(part.left(), part.top() + 1, part.width(), textHeight);
        painter.drawText(text, Qt::AlignHCenter | Qt::AlignVCenter, KxEdiSetDlg2::GaugeText(*m_distance));
    }

private:
    const int* m_distance;
};
} // namespace KxEdiSetDlg2Parts

KXW_MAP(KxEdiSetDlg2, KxPropertyPage).on(kxm::WM_HSCROLL, &KxEdiSetDlg2::OnScroll);

KxEdiSetDlg2::KxEdiSetDlg2() : KxPropertyPage(kTemplateId) {}

int KxEdiSetDlg2::Scrolled(int distance, int code, int position)
{
    switch (code) {
    case kxm::SB_THUMBPOSITION:
    case kxm::SB_THUMBTRACK:
        distance = DistanceOf(position);
        break;
    // Positions grow downwards while percentages shrink, so moving down subtracts: a line down
    // from 80 gives 75, slider position 6 instead of 5.
    case kxm::SB_LINEDOWN:
    case 3: // page down
        distance -= 5;
        break;
    case kxm::SB_LINEUP:
    case 2: // page up
        distance += 5;
        break;
    case 6: // top
        distance = 100;
        break;
    case 7: // bottom
        distance = 5;
        break;
    default:
        break;
    }
    // A step at either end stays there: 5 - 5 = 0 comes back as 5.
    return std::clamp(distance, 5, 100);
}

QString KxEdiSetDlg2::GaugeText(int distance)
{
    return kxw::Format(kxframework::Text(1726, QStringLiteral("Bildlaufweite = %d %%")), distance);
}

bool KxEdiSetDlg2::OnInitDialog()
{
    ReplaceControl(kSliderId, &m_Slider);
    const bool result = KxPropertyPage::OnInitDialog();
    if (auto* slider = qobject_cast<QSlider*>(m_Slider.GetWidget())) {
        slider->setOrientation(Qt::Vertical);
        slider->setInvertedAppearance(true); // the top is position 1
        slider->setInvertedControls(true);
    }
    m_Slider.SetRange(1, 20);
    m_Slider.SetPos(PositionOf(m_nVScroll));
    if (auto* spin = GetDlgItemAs<SpinCtrl>(kHScrollSpinId)) spin->SetRange(1, 32);
    if (GetDlgItem(kGaugeId)) {
        GetDlgItem(kGaugeId)->ShowWindow(0);
        // The gauge keeps the address of m_nVScroll, so later changes need only an update(); the
        // page's widget owns it as its Qt parent.
        m_pGauge = new KxEdiSetDlg2Parts::Gauge(&m_nVScroll, GetWidget());
        m_pGauge->setGeometry(GetRectOf(kGaugeId));
        m_pGauge->show();
    }
    return result;
}

void KxEdiSetDlg2::DoDataExchange(DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, kHScrollId, m_nHScroll);
    DDV_MinMaxInt(dx, m_nHScroll, 1, 32);
    DDX_Check(dx, kFindDispId, m_nFindDisp);
}

LRESULT KxEdiSetDlg2::OnScroll(WPARAM wParam, LPARAM)
{
    const int code = int(wParam & 0xFFFF);
    const int position = int((wParam >> 16) & 0xFFFF);
    m_nVScroll = Scrolled(m_nVScroll, code, position);
    // While the thumb is dragged the slider is left alone, so that it isn't snapped under the
    // mouse; after other codes it is moved to the position of the clamped distance.
    if (code != kxm::SB_THUMBTRACK) m_Slider.SetPos(PositionOf(m_nVScroll));
    if (m_pGauge) m_pGauge->update();
    return 0;
}
