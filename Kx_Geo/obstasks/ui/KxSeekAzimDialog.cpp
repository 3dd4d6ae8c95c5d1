/*
 * Searches for points along a direction from a station and draws the sight with its offset band.
 * The common course of the search lies in KxSeekPairDialog, which this class adapts through
 * overrides for the angle field, the search call, the test for changed fields and the drawing.
 * ReadValue is the one place where the typed direction becomes gon, so the change test and the
 * drawing share its result.
 */
#include "obstasks/ui/KxSeekAzimDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "controls/ui/KxHexEdit.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <QPen>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
/// The quantity of directions in KxCoreServices::GetTolerance.
constexpr unsigned kAzimAngleQuantity = 3;
/// The direction each search starts from, in gon.
constexpr const char* kAzimStartDirection = "0.0000";
} // namespace

KXW_REGISTER_RESOURCES(KxSeekAzimDialog)
{
    kxw::Dlg d(KxSeekAzimDialog::kTemplate, u"Suche in Richtung");
    KxSeekPairDialog::AddControls(d, KxSeekAzimDialog::kValue, u"&Richtungswinkel", u"&Querabweichung (m)",
                                  u"&Standpunkt");
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxSeekAzimDialog::KxSeekAzimDialog(kxw::Wnd* parent, KxCoorBase* base)
    : KxSeekPairDialog(
          {kTemplate, kValue, "SeekAzimuthDialog", nullptr, kAzimStartDirection, "0.500", 3, 22431, 2, true},
          KxObsSearchReport::kDirection, parent, base)
{
    // Called in this constructor and not left to the base: virtual calls made while the base is
    // being constructed would not reach the overrides of this class, and m_direction would not
    // exist yet.
    Create(kTemplate, parent);
}

QList<KxObsPointSearch::Match> KxSeekAzimDialog::Seek(const KxObsPointSearch& search, double value, double tolerance,
                                                      std::int64_t reference, KxFeedback& feedback) const
{
    return search.SeekDirection(reference, value, tolerance, feedback);
}

void KxSeekAzimDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxSeekPairDialog::DoDataExchange(dx);
    kxw::DDX_Control(dx, kValue, m_direction);
}

void KxSeekAzimDialog::ShowMoreSettings()
{
    m_direction.SetAngle(QString::fromLatin1(kAzimStartDirection));
}

bool KxSeekAzimDialog::OnInitDialog()
{
    if (!KxSeekPairDialog::OnInitDialog()) return false;
    m_dDirection = ReadValue(GetDlgItemText(kValue));
    m_dOffset = GetDouble(GetDlgItemText(kTolerance));
    return true;
}

// The remembered values move only when a change is reported, so small steps add up. With an angle
// tolerance of 0.001 the limit is 0.0001: a move of 0.00006 is ignored, and a second one makes
// 0.00012 and counts.
bool KxSeekAzimDialog::FieldsChanged()
{
    const double direction = ReadValue(GetDlgItemText(kValue));
    const double offset = GetDouble(GetDlgItemText(kTolerance));
    const double step = KxCoreServices::Get().GetTolerance(kAzimAngleQuantity, 0) * 0.1;
    if (std::fabs(direction - m_dDirection) <= step && offset == m_dOffset) return false;
    m_dDirection = direction;
    m_dOffset = offset;
    return true;
}

double KxSeekAzimDialog::ReadValue(const QString& text) const
{
    QString angle = text.trimmed();
    KxHexEdit::CompressText(angle);
    // An empty field counts as direction 0 and is not passed to the conversion.
    return angle.isEmpty() ? 0 : KxHexEdit::UserToGon(angle);
}

void KxSeekAzimDialog::DrawMore(kxw::DC& dc, const ToView& toView, std::uint32_t colour) const
{
    const KxProject* project = GetProject();
    if (!project || GetReference() < 0) return;
    const KxPoint3D station = project->GetPoint3D(GetReference());
    // The box starts at the station, so its diagonal is at least as long as the way from there to
    // any point with valid coordinates, and the sight reaches past them all.
    double low[2] = {station.x, station.y}, high[2] = {station.x, station.y};
    for (std::int64_t i = 0; i < project->GetPointCount(); ++i) {
        const KxPoint3D p = project->GetPoint3D(i);
        if (!IsValidDouble(p.x) || !IsValidDouble(p.y)) continue;
        low[0] = std::min(low[0], p.x), high[0] = std::max(high[0], p.x);
        low[1] = std::min(low[1], p.y), high[1] = std::max(high[1], p.y);
    }
    const double length = std::hypot(high[0] - low[0], high[1] - low[1]);
    // Directions in gon, clockwise from grid north.
    const double alpha = ReadValue(GetDlgItemText(kValue)) * std::numbers::pi / 200;
    const double tolerance = GetDouble(GetDlgItemText(kTolerance));
    // Sine belongs to x and cosine to y because the angle runs clockwise from north: 100 gon gives
    // ex = 1 and ey = 0, due east. A positive offset lies to the right of the sight, here towards
    // smaller y.
    const double ex = std::sin(alpha), ey = std::cos(alpha);
    const auto sight = [&](double across) {
        const double x = station.x + across * ey, y = station.y - across * ex;
        dc.MoveTo(toView(x, y));
        dc.LineTo(toView(x + length * ex, y + length * ey));
    };
    const QPen previous = dc.SelectPen(QPen(ViewColour(colour), 1, Qt::DotLine));
    sight(-tolerance);
    sight(tolerance);
    // The former pen is put back before the middle line, which is therefore drawn with the
    // caller's pen and not dotted.
    dc.SelectPen(previous);
    sight(0);
}
