// The pavement book read from the design cross sections of its alignment in a LandXML file. Through the suite's XML
// reader, which expands no declared entity and fetches no external one: a file that refers to one is refused.

#include "surface/KxSurface.h"

#include "axis/formats/KxAxisLandXmlReader.h"
#include "axis/formats/KxAxisLandXmlValues.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxLandXMLUnits.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLFileReader.h"
#include "surface/KxSurfaceLayerDecision.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

KXW_REGISTER_RESOURCES(KxSurfaceLandXmlLoad)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    auto add = [&](unsigned id, const char* text) { r.AddString(module, id, QString::fromUtf8(text)); };
    add(KxSurface::kLoadingText, "Lade Deckenbuch...");
    add(KxSurface::kNoBookText, "Die LandXML-Datei %s enthält entweder kein Deckenbuch oder das Deckenbuch hat nicht "
                                "das erwartete Datenformat.");
    add(KxSurface::kAxisNotInFileText, "Die Achse %s wurde nicht in der LandXML-Datei %s gefunden. Somit konnte kein "
                                       "entsprechendes Deckenbuch geladen werden.");
    add(KxSurfaceLayerDecision::kTextId, "Schicht wählen|Name|Wählen Sie die zu importierende Schicht aus.");
}

namespace kxsurfacelandxmlload
{
const QString kModule = QStringLiteral("Surface");
constexpr unsigned kStopPicture = 1105;
constexpr unsigned kWarningPicture = 1085;
/// Widths of this magnitude or less (m) carry no lane; values this close are equal when thinning.
constexpr double kNoWidth = 0.0000001;
constexpr double kSame = 0.0000001;

struct Refused
{
    QString reason;
};

/// A point that could not be read ends the walk, keeping what was read before it.
struct ReadEnded
{
};

/// One design cross-section surface met by the walk: its alignment, the section's station (m) and the unit factor.
struct SurfaceAt
{
    QString alignment;
    double station = 0.0;
    double factor = 1.0;
};

/// What a walk met besides the surfaces: the name of every alignment (as the alignment reader's pre-scan names
/// them), and whether it went to the end of the file (not stopped, no point that could not be read).
struct SurfaceWalk
{
    QStringList axes;
    bool complete = false;
};

/// Walks the design cross-section surfaces of every alignment; each is handed open to the function with the closer
/// of the walk, which closes it after the call. The progress after each element of an alignment; a stop ends the
/// walk. Checking, the walk closes every element it has not read to its end through the check of the alignments'
/// reader (KxAxisLandXmlReader::CheckedClose) and reads the units from a copy of the reader, so that a walk that
/// goes to the end has read the file as that check does; else it skips what it does not read. A stopped walk skips
/// the rest.
template <class OnSurface>
void WalkSurfaces(KxXMLReader& reader, KxFeedback* progress, bool checking, SurfaceWalk& walked, OnSurface onSurface)
{
    QString message;
    if (!reader.checkIntegrity(message) || !reader.findElement("LandXML", message)) throw Refused{message};
    KxLandXMLUnits units;
    bool going = true;
    const auto close = [&reader, &going, checking] {
        if (checking && going)
            KxAxisLandXmlReader::CheckedClose(reader);
        else
            reader.eClose();
    };
    SurfaceAt at;
    while (going && reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "Units") {
            if (checking) {
                KxXMLReader unitsReader(reader);
                units.Read(unitsReader);
            } else {
                units.Read(reader);
            }
            close();
            if (!units.KnowsLinearUnit()) throw Refused{QString::fromUtf8("unbekannte Längeneinheit")};
            continue;
        }
        while (name == "Alignments" && going && reader.eOpenToEnd()) {
            at.alignment = QString::fromStdString(reader.eAttribute("name"));
            at.factor = units.LinearFactor();
            if (reader.eName() == "Alignment") walked.axes.append(KxAxisLandXmlValues::Text(reader.eAttribute("name")));
            while (reader.eName() == "Alignment" && going && reader.eOpenToEnd()) {
                while (reader.eName() == "CrossSects" && reader.eOpenToEnd()) {
                    at.station = KxAxisLandXmlValues::Attribute(reader, "sta") * at.factor;
                    while (reader.eName() == "CrossSect" && reader.eOpenToEnd()) {
                        if (reader.eName() == "DesignCrossSectSurf") onSurface(reader, at, close);
                        close();
                    }
                    close();
                }
                close();
                const std::uint64_t size = reader.size();
                if (progress && size > 0)
                    going = progress->Progress(100.0 * static_cast<double>(reader.pos().GetOffset()) / size);
            }
            close();
        }
        close();
    }
    walked.complete = going;
}

/// Runs the walk over a fresh reader of the file; false with the reason of a refusal or an XML error.
template <class OnSurface>
bool Walk(const QString& path, KxFeedback* progress, bool checking, SurfaceWalk& walked, OnSurface onSurface,
          QString& reason)
{
    try {
        KxXMLFileReader reader(path.toStdWString());
        WalkSurfaces(reader, progress, checking, walked, onSurface);
        return true;
    } catch (const ReadEnded&) {
        return true;
    } catch (const Refused& refused) {
        reason = refused.reason;
    } catch (const KxXMLError& error) {
        reason = QString::fromUtf8(error.what());
    } catch (int code) {
        reason = QString::fromUtf8(KxXMLError(code, KxXMLPos(), std::string()).what());
    }
    return false;
}

/// A point of a design cross-section surface of the book's alignment: its layer (index in the layers met), lane,
/// width (m), station (m) and crossfall.
struct ReadPoint
{
    qsizetype layer = 0;
    int lane = 0;
    double width = 0.0;
    double station = 0.0;
    double crossfall = 0.0;
};

/// The layers met, each by its name, in the order of their first surface. A file names the layer at surface after
/// surface: the name of the last surface is compared first, and the text of a name is made once.
class LayerNames
{
public:
    QStringList names;

    /// The index of the layer of the name, a new one for a new name.
    qsizetype IndexOf(const std::string& name)
    {
        if (m_last < m_met.size() && m_met[m_last].first == name) return m_met[m_last].second;
        m_last = static_cast<std::size_t>(
            std::find_if(m_met.begin(), m_met.end(), [&name](const auto& met) { return met.first == name; }) -
            m_met.begin());
        if (m_last < m_met.size()) return m_met[m_last].second;
        // Names that differ in their bytes may still give one text: the layer is the text's.
        const QString text = QString::fromStdString(name);
        qsizetype index = names.indexOf(text);
        if (index < 0) {
            index = names.size();
            names << text;
        }
        m_met.emplace_back(name, index);
        return index;
    }

private:
    std::vector<std::pair<std::string, qsizetype>> m_met;
    std::size_t m_last = 0;
};

bool Same(double a, double b)
{
    return std::fabs(a - b) <= kSame;
}

/// What one walk read for the book: the alignments met, the layers and the points of the book's alignment on each.
/// The points wait in blocks: one array of a long file's points would outgrow the heap and be a block mapped and
/// cleared anew at every load, copied again at every growth.
struct BookRead
{
    SurfaceWalk walked;
    LayerNames layers;
    std::deque<ReadPoint> points;
};

/// One walk over the file (checking as WalkSurfaces says) for the points of the alignment of the name; false with
/// the reason of a refusal or an XML error.
bool ReadBook(const QString& path, const QString& axisName, KxFeedback* progress, bool checking, BookRead& read,
              QString& reason)
{
    const auto readPoints = [&axisName, &read](KxXMLReader& reader, const SurfaceAt& at, const auto& close) {
        const qsizetype layerIndex = read.layers.IndexOf(reader.eAttribute("name"));
        if (at.alignment != axisName) return;
        const std::string side = reader.eAttribute("side");
        const bool both = side == "both" || side.empty();
        if (!both && side != "left" && side != "right") return;
        int number = 0, left = 0, right = 0;
        try {
            while (reader.eOpenToEnd()) {
                const bool point = reader.eName() == "CrossSectPnt";
                const bool slope = point && reader.eAttribute("dataFormat") == "Slope Distance";
                number += point && !both;
                if (slope) {
                    const double crossfall = reader.f();
                    const double width = reader.f() * at.factor;
                    if (std::fabs(width) > kNoWidth) {
                        // "both": each side numbers its own lanes, so that neither side has gaps.
                        const int lane = !both ? (side == "left" ? -number : number) : width >= 0.0 ? ++right : -++left;
                        read.points.push_back({layerIndex, lane, std::fabs(width), at.station, crossfall});
                    }
                }
                close();
            }
        } catch (const KxXMLError&) {
            throw ReadEnded{};
        } catch (int) {
            throw ReadEnded{};
        }
    };
    return Walk(path, progress, checking, read.walked, readPoints, reason);
}

/// A walk that ended early met only the alignments before its end: the pre-scan names them all.
bool AllAxes(const QString& path, SurfaceWalk& walked, QString& reason)
{
    if (walked.complete) return true;
    KxAxisLandXmlScan scan;
    if (!KxAxisLandXmlReader::PreScan(path, scan, reason)) return false;
    walked.axes = scan.axes;
    return true;
}
} // namespace kxsurfacelandxmlload

int KxSurface::LoadLandXML(const QString& fileName, KxFeedback& feedback)
{
    using namespace kxsurfacelandxmlload;
    QString reason;
    // One walk reads the file whole as the well-formedness check of the alignments' reader does, notes the
    // alignments and the layers and keeps the points of the book's alignment on each; the chosen layer's points then
    // go into the lanes in file order. A file that this walk cannot read to its end, a malformed one among them, is
    // checked on its own and walked again as it is, so that it is refused or read as the check and that walk decide.
    // A stop keeps what was read, and so does a point that could not be read; the pre-scan then checks the file.
    BookRead read;
    feedback.Progress(kxw::LoadString(kLoadingText));
    bool readable = ReadBook(fileName, m_axisName, &feedback, true, read, reason);
    if (!readable) {
        read = BookRead();
        readable = KxAxisLandXmlReader::CheckFile(fileName, reason) &&
                   ReadBook(fileName, m_axisName, &feedback, false, read, reason);
    }
    feedback.EndProgress();
    if (!readable || !AllAxes(fileName, read.walked, reason)) {
        KxAxisLandXmlReader::TellRefused(feedback, fileName, reason);
        return 0;
    }
    const SurfaceWalk& walked = read.walked;
    const LayerNames& layers = read.layers;
    if (walked.axes.isEmpty() || layers.names.isEmpty()) {
        feedback.Ask(kModule, 0, kStopPicture, 0, kNoBookText, fileName);
        return 0;
    }
    qsizetype layer = 0;
    if (layers.names.size() > 1) {
        KxSurfaceLayerDecision decision(layers.names, kxw::LoadString(KxSurfaceLayerDecision::kTextId));
        if (!feedback.Decide(decision) || decision.chosen < 0 || decision.chosen >= layers.names.size()) return 0;
        layer = decision.chosen;
    }
    if (!walked.axes.contains(m_axisName)) {
        feedback.Ask(kModule, 0, kWarningPicture, 0, kAxisNotInFileText, m_axisName.trimmed(), fileName);
        return 1;
    }

    DeleteLanes();
    for (const ReadPoint& point : read.points)
        if (point.layer == layer)
            GetLane(point.lane, 1)->AddPoint(point.width, point.station, point.crossfall, 7, 0.0, 0.0);
    // A place that held no readable point stays as an empty lane, so that the lanes outward keep their places.
    for (const int side : {-1, 1}) {
        const int count = side < 0 ? GetLlaneCount() : GetRlaneCount();
        const int outermost = count == 0 ? 0 : std::abs((side < 0 ? GetLlane(count - 1) : GetRlane(count - 1))->GetIndex());
        for (int k = 1; k < outermost; ++k)
            GetLane(side * k, 1);
    }
    ThinLanes();
    UpdateCrossfalls();
    return 1;
}

void KxSurface::ThinLanes()
{
    using kxsurfacelandxmlload::Same;
    for (auto* side : {&m_left, &m_right})
        for (auto& lane : *side) {
            const int n = lane->GetPointCount();
            if (n < 3) continue;
            // In blocks, as the points read from the file wait.
            std::deque<PTSURF> read;
            for (int i = 0; i < n; ++i)
                read.push_back(lane->GetPoint(i));
            lane->RemoveAll();
            for (int i = 0; i < n; ++i) {
                PTSURF point = read[static_cast<size_t>(i)];
                if (i > 0 && i < n - 1) {
                    const PTSURF& before = read[static_cast<size_t>(i - 1)];
                    const PTSURF& after = read[static_cast<size_t>(i + 1)];
                    const bool width = Same(point.width, before.width) && Same(point.width, after.width);
                    const bool crossfall =
                        Same(point.crossfall, before.crossfall) && Same(point.crossfall, after.crossfall);
                    if (width && crossfall) continue;
                    if (width)
                        point.flags &= ~KxLane::kWidth;
                    else if (crossfall)
                        point.flags &= ~KxLane::kCrossfall;
                }
                lane->AddPoint(point.width, point.station, point.crossfall, point.flags, point.widthRounding,
                               point.crossfallRounding);
            }
        }
}

int KxSurface::Load(const QString& fileName, int kind, KxFeedback& feedback)
{
    if (kind == 1) return LoadLandXML(fileName, feedback);
    if (kind == 2) return LoadREB(fileName, feedback);
    return 1;
}
