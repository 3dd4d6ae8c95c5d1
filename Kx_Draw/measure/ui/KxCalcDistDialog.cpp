// KxCalcDistDialog: the hidden template, the strings, clicks, preview and reading of the distance and bearing
// click tool.

#include "measure/ui/KxCalcDistDialog.h"

#include "api/KxDatum.h"
#include "controls/ui/KxHexEdit.h"
#include "drawing/KxDrawDesc.h"
#include "geometry/KxPoint.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxNumbers.h"

#include <QPen>
#include <cmath>

namespace kxcalcdistdialog
{
constexpr unsigned kStartPrompt = 12271;
constexpr unsigned kEndPrompt = 12272;
// The parts are separated by '|' and picked by index in ResultText: 0 for metres, 1 for reduced
// metres, 2 for plan centimetres.
constexpr unsigned kDistanceFormats = 12273;
constexpr unsigned kHeightFormat = 12274;
constexpr unsigned kProfileFormats = 12275;
/// The filter of elements the view hands over: point symbols.
constexpr unsigned kWanted = 2;
/// Clicks nearer than this to the start point are ignored (plan units).
constexpr double kSamePoint = 1e-6;
/// Points nearer than this give no reading (measuring units).
constexpr double kNoDistance = 0.001;
/// Below this a profile distance gives no gradient.
constexpr double kNoGradient = 1e-5;
constexpr unsigned kGon = 2;

struct DistString
{
    unsigned id;
    const char* text;
};
// These texts are registered as resources and also serve Text as the fallback. The order of the
// '|' parts must match the indexes used in ResultText, and the distance formats end in "RiWi: "
// because the bearing is appended there as finished text.
const DistString kStrings[] = {
    {kStartPrompt, "Startpunkt anklicken"},
    {kEndPrompt, "Endpunkt anklicken"},
    {kDistanceFormats, "Strecke: %.3f m, RiWi: |Strecke: %.3f m (k), RiWi: |Strecke: %.3f cm, RiWi: "},
    {kHeightFormat, ", dH: %.3f m, %.4f %%"},
    {kProfileFormats, "Hz-Strecke: %.3f m, dH: %.3f m|Hz-Strecke: %.3f cm, dH: %.3f cm"},
};

QString Text(unsigned id)
{
    QString text;
    if (kxw::StringTable::Load(id, text)) return text;
    for (const DistString& s : kStrings)
        if (s.id == id) return QString::fromUtf8(s.text);
    return QString();
}

// Parts count from 0 and an index past the last one gives an empty string. Part(kProfileFormats,
// 1) gives the centimetre variant.
QString Part(unsigned id, int part)
{
    return Text(id).section(QLatin1Char('|'), part, part);
}

/// A format of the string table filled with one or two numbers.
QString Formatted(const QString& format, double a, double b = 0.0)
{
    // asprintf takes its values by the placeholders in the text, so a format may hold at most two,
    // both for doubles. With one placeholder b stays unused.
    const QByteArray f = format.toUtf8();
    return QString::asprintf(f.constData(), a, b);
}

bool IsSet(double z)
{
    // A height of exactly 0.0 counts as missing. The exact comparison with kNoHeight works because
    // that value is assigned, not computed.
    return z != 0.0 && z != KxCalcDistDialog::kNoHeight;
}
} // namespace kxcalcdistdialog

KXW_REGISTER_RESOURCES(KxCalcDistDialog)
{
    using namespace kxw::tpl;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxcalcdistdialog::DistString& s : kxcalcdistdialog::kStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
    r.AddDialog(module, kxw::Dlg(KxCalcDistDialog::kTemplateId, u"").size(10, 10));
}

std::unique_ptr<KxDrawDialog> KxCalcDistDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet)
{
    if (!sheet) return nullptr;
    auto task = std::make_unique<KxCalcDistDialog>(view, sheet);
    if (!task->GetSafeHwnd()) return nullptr;
    return task;
}

KxCalcDistDialog::KxCalcDistDialog(kxw::Wnd* view, KxDrawSheet* sheet) : KxDrawDialog(kTemplateId, view)
{
    SetSheet(sheet);
    SetTaskID(kTaskId);
    m_strResult = kxcalcdistdialog::Text(kxcalcdistdialog::kStartPrompt);
    if (Create(kTemplateId, view)) ShowWindow(kxm::SW_HIDE);
    m_nWanted = kxcalcdistdialog::kWanted;
}

KxCalcDistDialog::~KxCalcDistDialog() = default;

bool KxCalcDistDialog::OnInitDialog()
{
    KxDrawDialog::OnInitDialog();
    m_nClicks = 0;
    return true;
}

void KxCalcDistDialog::SetResultText(const QString& text)
{
    // ResultText returns an empty text for points too close together; the last reading or prompt
    // then stays.
    if (!text.isEmpty()) m_strResult = text;
}

int KxCalcDistDialog::GetOrthoSnapPt(KxPoint* point)
{
    // Before the first click there is no start point to snap to, so *point is left untouched and 0
    // is returned.
    if (!point || m_nClicks == 0) return 0;
    *point = KxPoint(m_dStartX, m_dStartY);
    return 1;
}

// ---- Clicks -----------------------------------------------------------------------------------------------------

void KxCalcDistDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                   tagDRAWDESC* element)
{
    KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
    if (!m_pSheet) return;
    if (flags == 3) {
        if (m_bFrozen)
            m_bFrozen = 0;
        else
            OnCancel();
        return;
    }
    if (flags == 1) {
        OnLeftPress(x, y, tolerance, z, element);
        return;
    }
    // What is left is a mouse move. Without a start point there is nothing to measure, and the
    // prompt stays.
    if (flags != 0 || m_nClicks == 0) return;
    m_mouse = KxPoint(x, y);
    m_dMouseZ = kxcalcdistdialog::IsSet(z) ? z : kNoHeight;
    // The preview passes kNoHeight for the end point, so a height difference appears only after a
    // click. While frozen the text stays, but m_mouse still follows and with it the dotted line.
    if (!m_bFrozen) SetResultText(ResultText(m_dStartX, m_dStartY, m_dStartZ, x, y, kNoHeight));
    NotifyChanged(0, nullptr);
}

double KxCalcDistDialog::ClickHeight(double x, double y, double tolerance, double z, const tagDRAWDESC* element) const
{
    // A symbol takes precedence over the view's z even when its own height is not set: with z =
    // 120.5 and a symbol at 0 the result is kNoHeight, not 120.5.
    const tagDRAWDESC* symbol = element && element->nType == kDrawSymbol ? element : nullptr;
    if (!symbol) symbol = m_pSheet->GetNearestPoint(x, y, tolerance, nullptr);
    if (symbol) z = KxDrawDesc::Slots(symbol)[2];
    return kxcalcdistdialog::IsSet(z) ? z : kNoHeight;
}

void KxCalcDistDialog::OnLeftPress(double x, double y, double tolerance, double z, const tagDRAWDESC* element)
{
    // A default point means "no mouse position" to Draw, so the dotted line disappears until the
    // next move.
    m_mouse = KxPoint();
    const double height = ClickHeight(x, y, tolerance, z, element);
    // This has to be read before the counter goes up, since only the first click fixes the start
    // point.
    const int first = m_nClicks == 0;
    ++m_nClicks;
    if (first) {
        SetStartPoint(x, y);
        m_dStartZ = height;
        m_strResult = kxcalcdistdialog::Text(kxcalcdistdialog::kEndPrompt);
        NotifyChanged(0, nullptr);
        return;
    }
    // A click on the start point still counts in m_nClicks but adds no line and does not freeze
    // the reading.
    if (std::hypot(x - m_dStartX, y - m_dStartY) < kxcalcdistdialog::kSamePoint) return;
    m_clickedX.push_back(x);
    m_clickedY.push_back(y);
    m_dLastZ = height;
    SetResultText(ResultText(m_dStartX, m_dStartY, m_dStartZ, x, y, height));
    NotifyChanged(0, nullptr);
    // Freezing stops only the mouse preview. Further left clicks still measure from the same start
    // point and replace the text.
    m_bFrozen = 1;
}

// ---- Reading ------------------------------------------------------------------------------------------------

QString KxCalcDistDialog::ResultText(double x1, double y1, double z1, double x2, double y2, double z2) const
{
    using namespace kxcalcdistdialog;
    if (!m_pSheet) return QString();
    KxPoint p1(x1, y1);
    KxPoint p2(x2, y2);
    // In plan-coordinate mode the values are used as they come; otherwise both points are
    // converted first, so the limits and distances below are in map units.
    if (!m_bPlanCor) {
        p1 = m_pSheet->PlanToUtm(x1, y1);
        p2 = m_pSheet->PlanToUtm(x2, y2);
    }
    if (p1.DistTo(p2) < kNoDistance) return QString();
    const bool set1 = IsSet(z1);
    const bool set2 = IsSet(z2);
    const unsigned type = m_pSheet->GetType();
    if (type == kSheetProfilePlan || type == kSheetCrossSection) {
        // On profile sheets x is the horizontal distance and y the height. dx keeps its sign, so
        // measuring to the left gives a negative distance.
        const double dx = p2.x - p1.x;
        const double dh = p2.y - p1.y;
        QString text = Formatted(Part(kProfileFormats, m_bPlanCor ? 1 : 0), dx, dh);
        // The limit keeps the division away from zero. With dx = 20 and dh = 0.5 the text ends in
        // 2.5 %.
        if (!m_bPlanCor && std::fabs(dx) > kNoGradient)
            text += QStringLiteral(", ") + FormatDouble(dh / dx * 100.0, 5) + QStringLiteral(" %");
        return text;
    }
    double d = p1.DistTo(p2);
    const double bearing = p1.BearingTo(p2, kGon, 1);
    int format = m_bPlanCor ? 2 : 0;
    KxDatum* datum = m_bPlanCor || m_pSheet->CanReduce() != 2 ? nullptr : m_pSheet->GetDatum(0, 0);
    if (datum && KxDatum::PresetReduction()) {
        // The reduction needs one height: the mean if both are known (100 and 120 give 110), the
        // single known one, or else the site level.
        double h = datum->GetSiteLevel();
        if (set1 && set2)
            h = (z1 + z2) / 2.0;
        else if (set1 || set2)
            h = set1 ? z1 : z2;
        const double point[3] = {p1.x, p1.y, h};
        d = datum->ReduceDist(point, d, bearing, 0);
        format = 1;
    }
    QString text = Formatted(Part(kDistanceFormats, format), d) + KxHexEdit::GonToUser(bearing, 4, 1);
    // The gradient refers to the distance shown, reduced or not: heights 100 and 102 over 50 m
    // give dH 2.000 m and 4.0000 %. It is left out in plan mode, where d is not in metres.
    if (!m_bPlanCor && set1 && set2) text += Formatted(Text(kHeightFormat), z2 - z1, (z2 - z1) * 100.0 / d);
    return text;
}

// ---- Preview ----------------------------------------------------------------------------------------------------

void KxCalcDistDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                            const QRegion* clip)
{
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
    if (!dc || m_nClicks == 0) return;
    const QPoint start = GetDrawPoint(m_dStartX, m_dStartY, view) - origin;
    for (std::size_t i = 0; i < m_clickedX.size(); ++i) {
        dc->MoveTo(start);
        dc->LineTo(GetDrawPoint(m_clickedX[i], m_clickedY[i], view) - origin);
    }
    if (m_mouse == KxPoint()) return;
    // The measured lines above use the pen already selected in the DC; this one is put back at the
    // end so the caller finds its own pen again.
    const QPen old = dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1, Qt::DotLine));
    dc->MoveTo(start);
    dc->LineTo(GetDrawPoint(m_mouse, view) - origin);
    dc->SelectPen(old);
}
