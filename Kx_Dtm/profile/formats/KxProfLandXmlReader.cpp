// KxProfLandXmlReader: the cross sections and longitudinal profiles of a LandXML document's alignments.

#include "profile/formats/KxProfLandXmlReader.h"

#include "api/KxProfile.h"
#include "objects/KxObjectTypes.h"
#include "profile/KxProfilesFacade.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLFileReader.h"
#include "stdfile/KxXMLStringReader.h"

#include <charconv>
#include <cmath>
#include <memory>

namespace kxproflandxmlreader
{
// Turns the alignments of a LandXML document into blocks of points in metres, then files those
// blocks into profiles as a separate step. WalkDocument drives both the pre-scan and the real
// reading: it steps through the elements and hands over each open Alignment, and the callbacks go
// deeper from there. Every level follows one rule: an element entered by eOpenToEnd is closed
// exactly once, either by the loop or by the function it was handed to. Refusals are thrown from
// any depth and end in Guarded, which turns them into false and a defect. Lengths are converted
// while reading, with the units known at that moment.
constexpr unsigned kLongSection = 2;
constexpr unsigned kCrossSection = 3;

// Thrown to leave the nested element loops at once; Guarded copies the defect out to the caller.
struct Refusal
{
    KxProfLandXmlDefect defect;
};

QString Text(const std::string& ansi)
{
    // Takes each byte as one Latin-1 character, the reverse of Ansi in the writer, so names
    // compare equal after a round trip.
    return QString::fromLatin1(ansi.data(), static_cast<qsizetype>(ansi.size()));
}

/// A whole token as a finite number; false for anything else.
bool ToNumber(const std::string& token, double& value)
{
    const char* first = token.data();
    const char* last = first + token.size();
    // std::from_chars accepts a leading minus but no plus, so "+12.5" would fail without this
    // step.
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    // The test against last rejects trailing characters as in "12.5m", and isfinite rejects "inf"
    // and "nan", which from_chars parses without error.
    return error == std::errc() && end == last && first != last && std::isfinite(value);
}

/// The next number of the open element; false at its end or at a token that is no number.
bool NextNumber(KxXMLReader& reader, std::string& token, double& value)
{
    return reader.read(token) && !token.empty() && ToNumber(token, value);
}

void OpenRoot(KxXMLReader& reader)
{
    QString message;
    if (!reader.checkIntegrity(message) || !reader.findElement("LandXML", message))
        throw Refusal{KxProfLandXmlDefect{0, message}};
}

void ReadUnits(KxXMLReader& reader, KxLandXMLUnits& units)
{
    // Taken before Units is read, since reading moves the position on; the 1 is added because
    // defects count lines from 1.
    const std::int64_t line = reader.pos().GetLine() + 1;
    units.Read(reader);
    // The element is closed here, before the check, so WalkDocument must not close it again.
    reader.eClose();
    if (!units.KnowsLinearUnit()) throw Refusal{KxProfLandXmlDefect{line, QStringLiteral("unbekannte Längeneinheit")}};
}

/// Walks the root's children: Units into the units, each Alignment (open) handed to the function.
template <class OnAlignment> void WalkDocument(KxXMLReader& reader, KxLandXMLUnits& units, OnAlignment onAlignment)
{
    OpenRoot(reader);
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "Units") {
            ReadUnits(reader, units);
            // ReadUnits has closed the element already; falling through to the eClose below would
            // close one level too many.
            continue;
        }
        if (name == "Alignments")
            while (reader.eOpenToEnd()) {
                // The callback must leave the Alignment itself open, because the next line closes
                // it. It may return without looking at the children.
                if (reader.eName() == "Alignment") onAlignment(reader);
                reader.eClose();
            }
        reader.eClose();
    }
}

// Runs the body and reports whether it went through. The defect is written only on failure, and
// exceptions of other types pass on to the caller.
template <class Body> bool Guarded(KxProfLandXmlDefect& defect, Body body)
{
    try {
        body();
        return true;
    } catch (const Refusal& refusal) {
        defect = refusal.defect;
    } catch (const KxXMLError& error) {
        defect = KxProfLandXmlDefect{error.GetPos().GetLine() + 1, QString::fromUtf8(error.what())};
    } catch (int code) {
        defect = KxProfLandXmlDefect{0, KxXMLError(code, KxXMLPos(), std::string()).what()};
    }
    return false;
}

/// The length in metres; a value beyond the range of numbers refuses the document.
double Metres(const KxXMLReader& reader, double value, double factor)
{
    // Both factors may be finite and the product still overflow: 1e308 times 1000 is infinite.
    const double metres = value * factor;
    if (!std::isfinite(metres))
        throw Refusal{KxProfLandXmlDefect{reader.pos().GetLine() + 1, QStringLiteral("Zahl außerhalb des Bereichs")}};
    return metres;
}

/// The station of a CrossSect's "sta" in metres; 0 when it is no number.
double StationOf(const KxXMLReader& reader, double factor)
{
    double station = 0.0;
    // With a factor of 0.3048, "100" gives 30.48.
    return ToNumber(reader.eAttribute("sta"), station) ? Metres(reader, station, factor) : 0.0;
}

/// The entries of the choice that belong to the alignment, without the alignment part: "surface|horizon".
QStringList AssignmentsOf(const QStringList& entries, const QString& axis)
{
    // For the axis "A1" the entry "A1|DGM|HZ01" yields "DGM|HZ01", while entries of other axes or
    // without a bar are dropped. The comparison is exact, including case.
    QStringList assignments;
    for (const QString& entry : entries) {
        const qsizetype bar = entry.indexOf(u'|');
        if (bar >= 0 && QStringView(entry).left(bar) == axis) assignments.append(entry.mid(bar + 1));
    }
    return assignments;
}

// Leaves the CrossSects element open for Scan to close, unlike ReadCrossSects. The entries carry
// the station in the middle, so they do not have the "alignment|surface|horizon" form that a
// choice needs.
void ScanCrossSects(KxXMLReader& reader, const QString& axis, double factor, QStringList& entries)
{
    while (reader.eOpenToEnd()) {
        if (reader.eName() == "CrossSect") {
            const QString station = QString::number(StationOf(reader, factor), 'f', 4);
            while (reader.eOpenToEnd()) {
                if (reader.eName() == "CrossSectSurf")
                    entries.append(axis + u'|' + station + u'|' + Text(reader.eAttribute("name")));
                reader.eClose();
            }
        }
        reader.eClose();
    }
}

// Like ScanCrossSects, this closes only the children and leaves the Profile to the caller.
void ScanProfile(KxXMLReader& reader, const QString& axis, QStringList& entries)
{
    while (reader.eOpenToEnd()) {
        if (reader.eName() == "ProfSurf") entries.append(axis + u'|' + Text(reader.eAttribute("name")));
        reader.eClose();
    }
}
} // namespace kxproflandxmlreader

// These units matter only to callers that use the element readers directly; Read replaces them.
KxProfLandXmlReader::KxProfLandXmlReader(const KxLandXMLUnits& units) : m_units(units) {}

int KxProfLandXmlReader::HorizonOf(const QString& horizonText)
{
    return KxObjectTypes::GetHorizon(horizonText.trimmed());
}

bool KxProfLandXmlReader::FindAssignment(const QStringList& assignments, const QString& surface, QString& horizon)
{
    // The entry "DGM|HZ02" gives the horizon "HZ02" for the surface "DGM"; a bare "DGM" also
    // matches and gives an empty horizon. The horizon is left untouched when nothing matches.
    for (const QString& entry : assignments) {
        const qsizetype bar = entry.indexOf(u'|');
        const QStringView name = bar < 0 ? QStringView(entry) : QStringView(entry).left(bar);
        if (name != surface) continue;
        horizon = bar < 0 ? QString() : entry.mid(bar + 1);
        return true;
    }
    return false;
}

void KxProfLandXmlReader::ReadPointList(KxXMLReader& reader, KxProfLandXmlBlock& block, int horizon,
                                        bool crossSection) const
{
    PTPROF point;
    // The points stay blank-named until File lets the profile number them.
    point.name = QString(KxProfile::kNameLength, u' ');
    point.flags = 7;
    // Set once before the loop, as all points of the list share the object type; only the
    // coordinates change per point.
    KxObjectTypes::GetHorizonCode(horizon, &point.objInfo, 1);
    const double factor = m_units.LinearFactor();
    std::string token;
    double first = 0.0;
    while (kxproflandxmlreader::NextNumber(reader, token, first)) {
        double second = 0.0;
        // False at the end of the list and also at a token that is no number. "0 1.5 3" gives the
        // points 0/1.5 and 3/0, and "0 1.5 3 x 7" gives the same two.
        const bool pair = kxproflandxmlreader::NextNumber(reader, token, second);
        const double horizontal = kxproflandxmlreader::Metres(reader, first, factor);
        point.elevation = pair ? kxproflandxmlreader::Metres(reader, second, factor) : 0.0;
        // The list holds only one horizontal value per point. In a cross section it is the offset
        // and the station comes from the block; in a longitudinal profile it is the station and
        // the offset is 0.
        if (crossSection) {
            point.offset = horizontal;
            point.station = block.station;
        } else {
            point.offset = 0.0;
            point.station = horizontal;
        }
        block.points.push_back(point);
        if (!pair) return;
    }
}

// Expects the CrossSects element open and closes it before returning, so a caller must not close
// it again. Surfaces without an assignment are passed over.
std::int64_t KxProfLandXmlReader::ReadCrossSects(KxXMLReader& reader, const QString& axis,
                                                 const QStringList& assignments)
{
    using namespace kxproflandxmlreader;
    while (reader.eOpenToEnd()) {
        if (reader.eName() != "CrossSect") {
            reader.eClose();
            continue;
        }
        const double station = StationOf(reader, m_units.LinearFactor());
        while (reader.eOpenToEnd()) {
            QString horizon;
            if (reader.eName() == "CrossSectSurf" &&
                FindAssignment(assignments, Text(reader.eAttribute("name")), horizon)) {
                // Created for each assigned surface, even if it turns out to have no point list;
                // File then still asks for the profile of an empty block.
                KxProfLandXmlBlock block{axis, kCrossSection, station, {}};
                // The cross sections of a road are alike: room for as many points as the one before.
                if (!m_blocks.empty()) block.points.reserve(m_blocks.back().points.size());
                while (reader.eOpenToEnd()) {
                    // Several point lists in one surface are appended to the same block.
                    if (reader.eName() == "PntList2D") ReadPointList(reader, block, HorizonOf(horizon), true);
                    reader.eClose();
                }
                // Stored only after the surface is read through, so a refusal halfway leaves no
                // partial block behind.
                m_blocks.push_back(std::move(block));
            }
            reader.eClose();
        }
        reader.eClose();
    }
    reader.eClose();
    return 1;
}

// Closes the ProfSurf in either case, assigned or not, which is why ReadAlignment continues
// without an eClose.
int KxProfLandXmlReader::ReadProfSurf(KxXMLReader& reader, const QString& axis, const QStringList& assignments)
{
    using namespace kxproflandxmlreader;
    QString horizon;
    if (FindAssignment(assignments, Text(reader.eAttribute("name")), horizon)) {
        KxProfLandXmlBlock block{axis, kLongSection, 0.0, {}};
        while (reader.eOpenToEnd()) {
            if (reader.eName() == "PntList2D") ReadPointList(reader, block, HorizonOf(horizon), false);
            reader.eClose();
        }
        m_blocks.push_back(std::move(block));
    }
    reader.eClose();
    return 1;
}

std::int64_t KxProfLandXmlReader::File(KxProfilesFacade& profiles)
{
    std::int64_t added = 0;
    for (KxProfLandXmlBlock& block : m_blocks) {
        // Blocks with the same axis, type and station meet in one profile; that is how the
        // surfaces of one CrossSect come together again.
        KxProfile* profile = profiles.GetProfile(block.axis, block.type, block.station, 1);
        // Blocks filed before this one stay in their profiles.
        if (!profile) return -1;
        added += profile->AddPoints(std::move(block.points), KxProfilesFacade::kIdentityTolerance);
        profile->RenamePoints();
    }
    return added;
}

void KxProfLandXmlReader::ReadAlignment(KxXMLReader& reader, const QStringList& profAssignments,
                                        const QStringList& crossAssignments)
{
    const QString axis = kxproflandxmlreader::Text(reader.eAttribute("name"));
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "CrossSects") {
            ReadCrossSects(reader, axis, crossAssignments);
            // ReadCrossSects has closed the element, so the eClose at the end of the loop must be
            // skipped.
            continue;
        }
        if (name == "Profile")
            while (reader.eOpenToEnd()) {
                if (reader.eName() == "ProfSurf") {
                    ReadProfSurf(reader, axis, profAssignments);
                    // Skips the eClose below for the same reason: ReadProfSurf closes its own
                    // element.
                    continue;
                }
                reader.eClose();
            }
        reader.eClose();
    }
}

bool KxProfLandXmlReader::Read(KxXMLReader& reader, const KxProfLandXmlChoice& choice, KxProfLandXmlDefect& defect)
{
    using namespace kxproflandxmlreader;
    // Keeps the factor of an earlier document, or of the constructor, from reaching this one.
    m_units = KxLandXMLUnits(); // a document without Units is in metres
    const bool read = Guarded(defect, [&] {
        WalkDocument(reader, m_units, [&](KxXMLReader& alignment) {
            const QString axis = Text(alignment.eAttribute("name"));
            // Leaves the alignment unread; WalkDocument closes it and goes on to the next.
            if (!choice.axes.contains(axis)) return;
            ReadAlignment(alignment, AssignmentsOf(choice.profSurfaces, axis),
                          AssignmentsOf(choice.crossSurfaces, axis));
        });
    });
    // Blocks are appended to those of earlier reads, and a refusal drops them all, not just the
    // new ones.
    if (!read) m_blocks.clear();
    return read;
}

bool KxProfLandXmlReader::ReadDocument(const QString& path, const KxProfLandXmlChoice& choice,
                                       KxProfLandXmlDefect& defect)
{
    std::unique_ptr<KxXMLFileReader> reader;
    // Creating the reader may throw already, so it happens under Guarded; the pointer lets the
    // reader outlive the lambda.
    if (!kxproflandxmlreader::Guarded(defect, [&] { reader = std::make_unique<KxXMLFileReader>(path.toStdWString()); }))
        return false;
    return Read(*reader, choice, defect);
}

bool KxProfLandXmlReader::ReadText(const std::string& text, const KxProfLandXmlChoice& choice,
                                   KxProfLandXmlDefect& defect)
{
    KxXMLStringReader reader(text);
    return Read(reader, choice, defect);
}

namespace kxproflandxmlreader
{
bool Scan(KxXMLReader& reader, KxProfLandXmlScan& scan, KxProfLandXmlDefect& defect)
{
    scan = KxProfLandXmlScan();
    // The scan is static and has no reader object, so it keeps units of its own, needed for the
    // stations in metres.
    KxLandXMLUnits units;
    const bool read = Guarded(defect, [&] {
        WalkDocument(reader, units, [&](KxXMLReader& alignment) {
            const QString axis = Text(alignment.eAttribute("name"));
            scan.axes.append(axis);
            while (alignment.eOpenToEnd()) {
                const std::string name = alignment.eName();
                if (name == "CrossSects")
                    ScanCrossSects(alignment, axis, units.LinearFactor(), scan.crossSurfaces);
                else if (name == "Profile")
                    ScanProfile(alignment, axis, scan.profSurfaces);
                // Closes every child, whichever branch ran, because the two scan functions leave
                // their element open.
                alignment.eClose();
            }
        });
    });
    // Drops what was collected before the refusal, so the caller gets a full scan or an empty one.
    if (!read) scan = KxProfLandXmlScan();
    return read;
}
} // namespace kxproflandxmlreader

bool KxProfLandXmlReader::PreScan(const QString& path, KxProfLandXmlScan& scan, KxProfLandXmlDefect& defect)
{
    std::unique_ptr<KxXMLFileReader> reader;
    if (!kxproflandxmlreader::Guarded(defect, [&] { reader = std::make_unique<KxXMLFileReader>(path.toStdWString()); }))
        return false;
    return kxproflandxmlreader::Scan(*reader, scan, defect);
}

bool KxProfLandXmlReader::PreScanText(const std::string& text, KxProfLandXmlScan& scan, KxProfLandXmlDefect& defect)
{
    KxXMLStringReader reader(text);
    return kxproflandxmlreader::Scan(reader, scan, defect);
}
