// The pavement book as LandXML: inside its alignment's element, one CrossSect per width or crossfall station with a
// design cross-section surface per side whose points give each lane's crossfall and width ("Slope Distance").

#include "surface/KxSurface.h"

#include "axis/KxAxis.h"
#include "axis/formats/KxAxisLandXmlValues.h"
#include "axis/formats/KxAxisLandXmlWriter.h"
#include "platform/KxResourceRegistry.h"
#include "stdfile/KxXMLTag.h"
#include "stdfile/KxXMLWriter.h"
#include "utilities/KxFeedback.h"

#include <QString>

// The ids belong to KxSurface, and kNoAxisText carries one %s that SaveLandXML fills with the axis
// name, so a text's placeholders and the arguments of its Ask call must change together.
KXW_REGISTER_RESOURCES(KxSurfaceLandXml)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    auto add = [&](unsigned id, const char* text) { r.AddString(module, id, QString::fromUtf8(text)); };
    add(KxSurface::kNoAxisText, "Im Projekt liegt keine Achse '%s' vor. Es können keine Punkte aus dem Deckenbuch "
                                "berechnet werden.");
    add(KxSurface::kNoGradientText, "Zur Achse '%s' gibt es keine Gradiente. Es können keine Höhen aus dem "
                                    "Deckenbuch berechnet werden.");
    add(KxSurface::kBeyondGradientText, "Das Deckenbuch besitzt Punkte, die ausserhalb des Gradientenbereichs der "
                                        "Achse liegen.\nDies kann in anderen Programmen eventuell zu Problemen "
                                        "führen.");
}

namespace kxsurfacelandxml
{
const QString kModule = QStringLiteral("Surface");
constexpr unsigned kHelp = 18180;
constexpr unsigned kWarningPicture = 1085;
constexpr unsigned kBeyondFlags = 10;
constexpr int kDecimals = 6;
} // namespace kxsurfacelandxml

// SaveLandXML hands this to the alignment writer as a callback. Each eOpen needs its eClose on the
// same level, so the early continues stand before the element they skip is started.
void KxSurface::WriteCrossSects(KxXMLWriter& writer) const
{
    using namespace kxsurfacelandxml;
    // Both sides carry the same surface name at every station. LoadLandXML takes that name as the
    // layer, so surfaces written here come back as a single layer.
    const std::string surfaceName = KxAxisLandXmlValues::Ansi(m_axisName.trimmed());
    writer.eOpen(KxXMLTag("<CrossSects>"), true);
    for (const double station : GetStations(1, 0, 1, 0)) {
        writer.eTag("<CrossSect>");
        // Three decimals: 12.3456 becomes "12.346", so stations closer than that can share one
        // text.
        writer.eAtt("sta", QString::number(station, 'f', 3).toStdString());
        writer.eOpen(true);
        for (const auto* side : {&m_left, &m_right}) {
            if (side->empty()) continue;
            writer.eTag("<DesignCrossSectSurf>");
            writer.eAtt("name", surfaceName);
            writer.eAtt("side", side == &m_left ? "left" : "right");
            writer.eOpen(true);
            for (const auto& lane : *side) {
                if (lane->GetPointCount() == 0) continue;
                const double width = lane->GetWidth(station, 0, 0);
                const double crossfall = lane->GetCrossfall(station, 1, 0);
                // Dropped only when neither value is above zero: width 0 with crossfall 2.5 is
                // written, width 0 with -2.5 is not. The negated comparisons drop a lane with two
                // NaN values as well.
                if (!(width > 0.0) && !(crossfall > 0.0)) continue;
                writer.eTag("<CrossSectPnt>");
                writer.eAtt("dataFormat", "Slope Distance");
                writer.eOpen(false);
                // Crossfall goes before width, the order in which the loader reads the two numbers
                // back.
                writer.write(crossfall, kDecimals);
                writer.write(width, kDecimals);
                writer.eClose(true);
            }
            writer.eClose(true);
        }
        writer.eClose(true);
    }
    writer.eClose(true);
}

std::int64_t KxSurface::PointsBeyondGradient(const KxAxis& axis) const
{
    double first = 0.0, last = 0.0;
    // Without a station range nothing can lie outside it, so the caller gives no warning.
    if (!axis.GetMinMaxStation(&first, &last, 0)) return 0;
    std::int64_t beyond = 0;
    for (const auto* side : {&m_left, &m_right})
        for (const auto& lane : *side)
            for (int i = 0; i < lane->GetPointCount(); ++i) {
                const double station = lane->GetPoint(i).station;
                // Adds 1 or 0. The limits themselves count as inside: for a range of 100 to 500, a
                // point at 99.9 counts and one at 500 does not.
                beyond += station < first || station > last;
            }
    return beyond;
}

int KxSurface::SaveLandXML(const QString& fileName, KxFeedback& feedback, KxReports* reports) const
{
    using namespace kxsurfacelandxml;
    const KxAxis* axis = GetAxis();
    if (!axis) {
        feedback.Ask(kModule, kHelp, kWarningPicture, 0, kNoAxisText, m_axisName);
        return 0;
    }
    KxAxisLandXmlWriter writer;
    writer.SetReports(reports);
    // Must be set before Write, which takes no cross sections itself. The lambda keeps a bare
    // this, which is enough because the writer ends with this call.
    writer.SetCrossSections([this](KxXMLWriter& xml) { WriteCrossSects(xml); });
    if (!writer.Write(fileName, {axis}, feedback)) return 0;
    // Asked only after a successful write; the result stays 1 whatever the answer.
    if (PointsBeyondGradient(*axis) > 0) feedback.Ask(kModule, 0, kWarningPicture, kBeyondFlags, kBeyondGradientText);
    return 1;
}
