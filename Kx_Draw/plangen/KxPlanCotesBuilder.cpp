/*
 * Turns project points into height texts on the sheet. The constructor parses the text settings
 * once into classes, text size and angle; Draw then walks the points, PointAt decides the order in
 * which they are taken, and DrawCote filters, classifies, places and writes one of them. Along
 * this chain 0 stops the run, while 1 also covers a point that was passed over. Draw has to set
 * m_prior before its loop because PointAt reads it.
 */
#include "plangen/KxPlanCotesBuilder.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxObjectTypePro.h"
#include "drawing/KxDrawBase.h"
#include "objects/KxLayer.h"
#include "plangen/KxPlanBuild.h"
#include "platform/KxFormat.h"
#include "points/KxPointArray.h"
#include "sheet/KxDensityMap.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxplancotesbuilder
{
constexpr int kMaxLimits = 100;
constexpr int kDensityAlign = 12;
constexpr int kDotAlign = 13;
constexpr int kDecimalAlign = 10;
constexpr int kDotSymbol = 99;
constexpr double kDotSize = 0.1;
constexpr double kDegreesPerRadian = 57.2957795;
/// Sort key of the point store's height order.
constexpr int kHeightOrder = 3;

/// Millimetres of a limit in metres, rounded half away from zero.
std::int64_t Millimetres(double metres)
{
    return IntOfDouble(metres * 1000.0);
}
} // namespace kxplancotesbuilder

KxPlanCotesBuilder::KxPlanCotesBuilder(KxPlanBuild& build, const KxPlanCotesParams& params)
    : m_build(build), m_params(params)
{
    m_classes = ReadClasses(m_params.steps, m_params.step);
    // Millimetres become paper centimetres: "1.6" gives 0.16.
    m_size = GetDouble(m_params.size) / 10.0;
    m_angle = GetDouble(m_params.angle);
}

KxPlanCotesBuilder::Classes KxPlanCotesBuilder::ReadClasses(int steps, const QString& step)
{
    Classes classes;
    // The class height stays 0 here, which DrawCote takes as the sign for layers independent of
    // the height.
    if (steps != 0) return classes;
    if (!step.contains(u'/')) {
        classes.height = GetDouble(step);
        return classes;
    }
    const QStringList parts = step.split(u'/');
    for (const QString& part : parts) {
        // An empty part ends the list, so "10/20//30" keeps 10 and 20.
        if (part.trimmed().isEmpty() || classes.limits.size() >= kxplancotesbuilder::kMaxLimits) break;
        classes.limits.push_back(GetDouble(part));
    }
    // For a list this is the divisor of the class number in ClassLayer; being above 0, it also
    // sends DrawCote into its class branch.
    classes.height = 1.0;
    return classes;
}

QString KxPlanCotesBuilder::ClassLayer(const Classes& classes, double height, double lowest)
{
    using kxplancotesbuilder::Millimetres;
    const double e = classes.height;
    if (e <= 0.0) return QString();
    double g = 0.0;
    double l = 0.0;
    if (!classes.limits.empty()) {
        bool found = false;
        for (std::size_t i = 0; i + 1 < classes.limits.size() && !found; ++i) {
            g = std::min(classes.limits[i], classes.limits[i + 1]);
            l = std::max(classes.limits[i], classes.limits[i + 1]);
            // The lower limit belongs to the class, the upper one does not: with 10/20/30 a height
            // of 20 falls into 20 to 30, and 30 has no class. The first matching pair wins.
            found = g <= height && height < l;
        }
        if (!found) return QString();
    } else {
        // The small addend keeps a height on a class limit from slipping one class down through
        // rounding: 0.3 / 0.1 comes out just below 3 in binary.
        g = std::floor(height / e + 1e-8) * e;
        l = g + e;
    }
    // With a plain step the class of the lowest height gets number 0. Step 1, lowest 10.4 and
    // height 12.3 give the limits 12 and 13, and 13 - 11 makes H_002_12000_13000.
    const std::int64_t number = IntOfDouble(l / e) - IntOfDouble(lowest / e + 0.5);
    return kxw::Format(QStringLiteral("H_%03d_%d_%d"), number, Millimetres(g), Millimetres(l));
}

QString KxPlanCotesBuilder::HeightText(double height, int decimals, int depth)
{
    const int d = std::clamp(decimals, 0, 6);
    QString field(20, u'#');
    // The place of the point fixes the decimals: for d = 3 it is index 16 of 20, with three places
    // behind it.
    if (d > 0) field[19 - d] = u'.';
    SetDouble(depth ? std::fabs(height) : height, field, 0, 20);
    if (depth && height > 1e-5) {
        const qsizetype digit =
            std::find_if(field.begin(), field.end(), [](QChar c) { return c.isDigit(); }) - field.begin();
        if (digit > 0 && field[digit - 1] == u' ')
            field[digit - 1] = u'+';
        else
            field.prepend(u'+');
    }
    // DrawCote takes the text's size as its length, so the padding has to go.
    return field.trimmed();
}

std::int64_t KxPlanCotesBuilder::PointAt(std::int64_t k, std::int64_t n) const
{
    if (!m_prior) return k;
    // Mirroring the position reverses the height order: of 5 points, step 0 takes position 4
    // unless BOTTOM is set.
    const std::int64_t position = m_params.bottom ? k : n - 1 - k;
    return m_build.project.GetRealPointIndex(position, kxplancotesbuilder::kHeightOrder);
}

int KxPlanCotesBuilder::Draw(double start, double share, KxDensityMap* density)
{
    KxCoorBase& project = m_build.project;
    double lowest = 0.0;
    double highest = 0.0;
    project.GetMinMaxHeight(&lowest, &highest);
    m_prior = m_params.prior;
    const std::int64_t n = project.GetPointCount();
    // With no points the loop body, and with it the division by n, is not reached.
    for (std::int64_t k = 0; k < n; ++k) {
        const std::int64_t point = PointAt(k, n);
        if (point >= 0 && !DrawCote(point, lowest, density)) return 0;
        if (!m_build.feedback.Progress(start + double(k + 1) * share / double(n))) return 0;
    }
    return m_build.feedback.Progress(start + share) ? 1 : 0;
}

int KxPlanCotesBuilder::DrawCote(std::int64_t point, double lowest, KxDensityMap* density)
{
    using namespace kxplancotesbuilder;
    KxCoorBase& project = m_build.project;
    char16_t name[17] = {};
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    const std::uint32_t validity = project.GetPoint(point, name, &x, &y, &z, nullptr);
    // A point with a height only has no position for its spot height.
    if (!(validity & KxPointArray::kHeight) || !(validity & KxPointArray::kPosition)) return 1;
    const KxPoint at = m_build.geometry.PlanFromWorld(x, y);
    if (!m_build.planRect.PtInRect(at)) return 1;
    const QString text = HeightText(z, m_params.decimals, m_params.depth);
    const int length = static_cast<int>(text.size());
    QString layer;
    // The layer is settled before the density map is asked, so a height without a class takes no
    // place away from other texts.
    if (m_classes.height > 0.0) {
        layer = ClassLayer(m_classes, z, lowest);
        if (layer.isEmpty()) return 1;
    } else {
        int entry = -1;
        KxObjectTypePro* type = project.GetPointObjType(point, &entry);
        const QString base =
            m_build.settings.distinguish[KxPlanSettings::Cotes] && type ? type->GetLayerName() : m_params.layer;
        layer = m_build.Layer(KxPlanSettings::Cotes, KxPlanSettings::CoteMask, base);
    }
    KxDrawSheet& sheet = m_build.sheet;
    // A refused text is still written, but on the invisible layer; without a density map no text
    // is refused.
    if (density && !density->Occupy(at.x, at.y, m_size, length, m_angle, kDensityAlign))
        sheet.SetLayer(QString(), KxDrawBase::kLayerInvisible);
    else
        sheet.SetLayer(layer, 0);
    sheet.SetPen(KxLayer::GetPenOfLayer());
    double tx = at.x;
    double ty = at.y;
    // Without decimals a dot symbol marks the point, carrying its name and height, and the text
    // moves back along its own direction by 0.3 of its size: 0.048 cm for a size of 0.16.
    if (m_params.decimals < 1) {
        const QString pointName = QString::fromUtf16(name).trimmed();
        if (!sheet.AddSymbol(kDotSymbol, at.x, at.y, kDotSize, 0.0, z, &pointName)) return 0;
        sheet.SetTextAlign(kDotAlign);
        const double a = m_angle / kDegreesPerRadian;
        tx -= std::cos(a) * 0.3 * m_size;
        ty -= std::sin(a) * 0.3 * m_size;
    } else {
        sheet.SetTextAlign(kDecimalAlign);
    }
    return sheet.AddText(tx, ty, m_size, text, m_angle, length, z, m_build.settings.transparent, 0) ? 1 : 0;
}
