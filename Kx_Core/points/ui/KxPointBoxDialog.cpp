/*
 * Lets the user enter an area as extent and centre and turns the entries into a rectangle.
 * OnInitDialog fills four text members from stored entries or from the given area, DoDataExchange
 * moves them between members and controls, and OnOK parses them and rebuilds m_area. Until OnOK
 * has accepted all four numbers, GetRect returns the area passed to the constructor.
 */
#include "points/ui/KxPointBoxDialog.h"

#include "platform/KxDataExchange.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointDlgNumbers.h"

#include <algorithm>

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxPointBoxDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(5410, u"Projektgebiet").font(u"Microsoft Sans Serif", 8)
                    .group(-1, u"Ausdehnung").label(-1, u"&O-W (m)").edit(5413).label(-1, u"&N-S (m)").edit(5414).end()
                    .group(-1, u"Mittelpunkt").label(-1, u"&Rechtswert").edit(5411).label(-1, u"&Hochwert").edit(5412).end()
                    .defButton(IDOK, u"OK"));
}

namespace
{
constexpr int kCentreX = 5411;
constexpr int kCentreY = 5412;
constexpr int kWidth = 5413;
constexpr int kHeightPointBoxDialog = 5414;

QString OneDecimal(double value)
{
    return kxw::Format(QStringLiteral("%.1f"), value);
}
} // namespace

KxPointBoxDialog::KxPointBoxDialog(const KxRect* area, std::int64_t heightPoints, Wnd* parent)
    : KxDialog(kTemplateId, parent), m_area(*area), m_nHeightPoints(heightPoints)
{
}

void KxPointBoxDialog::GetRect(KxRect* area) const
{
    *area = m_area;
}

bool KxPointBoxDialog::OnInitDialog()
{
    if (m_nHeightPoints < 1) {
        // The defaults go in before the LoadINI calls, which take pointers to the same strings.
        m_strWidth = QStringLiteral("800.0");
        m_strHeight = QStringLiteral("600.0");
        m_strCentreX = QStringLiteral("3512060");
        m_strCentreY = QStringLiteral("5805930");
        LoadINI(QStringLiteral("WIDTH"), &m_strWidth);
        LoadINI(QStringLiteral("HEIGHT"), &m_strHeight);
        LoadINI(QStringLiteral("XMID"), &m_strCentreX);
        LoadINI(QStringLiteral("YMID"), &m_strCentreY);
        LoadINI(1, QStringLiteral("PointBoxDialog"));
    } else {
        const KxPoint centre = m_area.Center();
        m_strWidth = OneDecimal(m_area.Width());
        m_strHeight = OneDecimal(m_area.Height());
        m_strCentreX = OneDecimal(centre.x);
        m_strCentreY = OneDecimal(centre.y);
    }
    // Called after the strings are set, so that a transfer to the controls during the base call
    // finds them filled.
    return KxDialog::OnInitDialog();
}

void KxPointBoxDialog::DoDataExchange(DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    DDX_Text(dx, kWidth, m_strWidth);
    DDX_Text(dx, kHeightPointBoxDialog, m_strHeight);
    DDX_Text(dx, kCentreX, m_strCentreX);
    DDX_Text(dx, kCentreY, m_strCentreY);
}

void KxPointBoxDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    // The order fixes the meaning of values: 0 width, 1 height, 2 centre east, 3 centre north. The
    // control id beside each text is the one that gets the focus when that text is refused.
    const std::pair<int, const QString*> fields[] = {
        {kWidth, &m_strWidth}, {kHeightPointBoxDialog, &m_strHeight}, {kCentreX, &m_strCentreX}, {kCentreY, &m_strCentreY}};
    double values[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (!kxpoints::ReadFieldNumber(*fields[i].second, &values[i], KxFeedback::Default())) {
            GotoDlgCtrl(fields[i].first, 0);
            return;
        }
    }
    // Extents below kMinExtent, zero and negative ones included, are raised to it, so left stays
    // below right. Width 4 around centre 100 gives 95 to 105.
    const double halfWidth = std::max(values[0], kMinExtent) / 2;
    const double halfHeight = std::max(values[1], kMinExtent) / 2;
    m_area.SetRect(values[2] - halfWidth, values[3] - halfHeight, values[2] + halfWidth, values[3] + halfHeight);
    // Same condition as in OnInitDialog: entries that started from a given area do not replace the
    // stored ones.
    if (m_nHeightPoints < 1)
        SaveINI(1);
    EndDialog(IDOK);
}

void KxPointBoxDialog::OnCancel()
{
}
