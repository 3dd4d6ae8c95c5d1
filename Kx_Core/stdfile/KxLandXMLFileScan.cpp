// Reading LandXML coordinate documents: the integrity check, the pre-scan, features, progress and coordinates.

#include "stdfile/KxLandXMLFile.h"

#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxLandXMLUnits.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLFileReader.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"

#include <QByteArray>

namespace
{
const QString kLandXmlScanModule = QStringLiteral("LandXML");
constexpr unsigned kLandXmlScanPicture = 1085;

/// The question of a failed check (dialog) or the batch note 5628.
void LandXmlScanRefuse(const QString& path, int showDialog, const QString& formatName, unsigned textId,
                       const QString& reason, KxFeedback& feedback)
{
    if (!showDialog) {
        feedback.Note(kLandXmlScanModule, kxw::Format(kxw::LoadString(5628), path, formatName));
        return;
    }
    if (textId == 7401)
        feedback.Ask(kLandXmlScanModule, 7400, kLandXmlScanPicture, 1, 7401u, path);
    else
        feedback.Ask(kLandXmlScanModule, 7400, kLandXmlScanPicture, 1, 7400u, path, reason);
}

/// Opens the declaration and the root; false when either is missing or the root is not "LandXML".
bool LandXmlScanOpenRoot(KxXMLReader& reader)
{
    QString message;
    if (!reader.checkIntegrity(message))
        return false;
    reader.eOpen();
    return reader.eName() == "LandXML";
}

/// The reader's error as the suite writes it: "Fehler in Zeile ..."; codes thrown bare get position 0.
QString LandXmlScanErrorText(const KxXMLError& error)
{
    return QString::fromUtf8(error.what());
}
} // namespace

// Answers 1 only when the reader accepts the document, no entity is declared and a LandXML element
// is found. A failed test or a KxXMLError thrown on the way passes through LandXmlScanRefuse and
// answers 0. Nothing read here is kept: PreScan opens the file anew.
int KxLandXMLFile::CheckIntegrity(const QString& path, int showDialog, const QString& formatName,
                                  KxFeedback& feedback)
{
    try {
        KxXMLFileReader reader(path.toStdWString());
        QString message;
        if (!reader.checkIntegrity(message)) {
            LandXmlScanRefuse(path, showDialog, formatName, 7400, message, feedback);
            return 0;
        }
        // The outcome is held back until the entity test is done, so a document that declares an
        // entity and also lacks LandXML is refused with 7400 and the entity's text, not with 7401.
        const bool found = reader.findElement("LandXML", message);
        // A document that declares entities is refused whole: nothing of it is loaded.
        const std::string entity = reader.declaredEntity();
        if (!entity.empty()) {
            const KxXMLError refusal(KxXMLError::kUnresolvedEntity, reader.pos(), entity);
            LandXmlScanRefuse(path, showDialog, formatName, 7400, LandXmlScanErrorText(refusal), feedback);
            return 0;
        }
        if (!found) {
            LandXmlScanRefuse(path, showDialog, formatName, 7401, QString(), feedback);
            return 0;
        }
        return 1;
    } catch (const KxXMLError& error) {
        LandXmlScanRefuse(path, showDialog, formatName, 7400, LandXmlScanErrorText(error), feedback);
    }
    return 0;
}

// Walks the children of the root once, hands each to PreScanSection and closes it afterwards.
// Returns 1 when the end is reached, 0 after an error or a stop. `*error` is written only for an
// error, which lets a caller tell the two apart.
int KxLandXMLFile::PreScan(const QString& path, int sections, KxLandXMLScan& scan, QString* error,
                           KxFeedback& feedback)
{
    feedback.Progress(kxw::LoadString(7404));
    scan.points = scan.planFeatures = scan.parcels = 0;
    // Declared outside the loop because the Units element and the Alignments whose stations need
    // its factor are separate children of the root, met in different rounds.
    KxLandXMLUnits units;
    int result = 0;
    try {
        KxXMLFileReader reader(path.toStdWString());
        // The integrity check finds the root wherever it stands; the scan reads from the first element on, and a
        // document whose first element is none (a second declaration) or another one is refused with its reason.
        if (!LandXmlScanOpenRoot(reader))
            throw KxXMLError(KxXMLError::kElementNotFound, reader.pos(), "LandXML");
        result = 1;
        while (result && reader.eOpenToEnd()) {
            const std::string name = reader.eName();
            feedback.Progress(kxw::Format(kxw::LoadString(7406), WideText(name)));
            // A stop asked for inside a section holds even where the next progress would not ask again.
            const bool going = PreScanSection(reader, name, sections, units, scan, feedback);
            reader.eClose();
            result = going && ShowProgress(reader, &feedback) ? 1 : 0;
        }
    } catch (const KxXMLError& caught) {
        const QString text = LandXmlScanErrorText(caught);
        feedback.Note(kLandXmlScanModule, kxw::Format(kxw::LoadString(7402), path, text));
        if (error)
            *error = text;
        result = 0;
    }
    // Reached after a finished, a stopped and a failed scan alike, so the progress display is
    // ended on each of these paths.
    feedback.EndProgress();
    return result;
}

// Picks the scanner by element name and by the bits in `sections`. True also stands for an element
// nobody asked for: the caller just closes it and goes on. False comes only from a scanner that
// was stopped.
bool KxLandXMLFile::PreScanSection(KxXMLReader& reader, const std::string& name, int sections, KxLandXMLUnits& units,
                                   KxLandXMLScan& scan, KxFeedback& feedback)
{
    if (sections & kScanHeader) {
        // Name and value are appended together, so an index into `headerNames` fits the same index
        // in `headerValues`.
        const auto entry = [&scan](const char* section, const QString& value) {
            scan.headerNames << QString::fromLatin1(section);
            scan.headerValues << value;
        };
        if (name == "Project" || name == "CoordinateSystem")
            entry(name.c_str(), WideText(reader.eAttribute("name")));
        else if (name == "Application")
            entry("Application", WideText(reader.eAttribute("name") + " / " + reader.eAttribute("version")));
        else if (name == "Units") {
            units.Read(reader);
            entry("Units", WideText(units.UnitNames()));
        }
    }
    if ((sections & kScanPoints) && name == "CgPoints")
        return PreScanCgPoints(reader, &feedback, scan);
    if ((sections & kScanPoints) && name == "HexagonLandXML")
        return PreScanHeXMLPoints(reader, &feedback, &scan.keys);
    if ((sections & kScanLines) && (name == "PlanFeatures" || name == "Parcels"))
        return PreScanLines(reader, name, scan, feedback);
    // One Alignments element serves three kinds of content, so any of the three bits leads here,
    // and `sections` goes along for PreScanAlignment to choose the lists.
    if ((sections & (kScanAlignments | kScanProfiles | kScanCrossSections)) && name == "Alignments")
        return PreScanAlignments(reader, sections, units, scan, feedback);
    if ((sections & kScanSurfaces) && name == "Surfaces")
        return PreScanSurfaces(reader, scan, feedback);
    return true;
}

bool KxLandXMLFile::PreScanLines(KxXMLReader& reader, const std::string& name, KxLandXMLScan& scan,
                                 KxFeedback& feedback)
{
    const bool parcels = name == "Parcels";
    const char* const child = parcels ? "Parcel" : "PlanFeature";
    while (reader.eOpenToEnd()) {
        if (reader.eName() == child) {
            ++(parcels ? scan.parcels : scan.planFeatures);
            // Only plan features offer their feature keys; parcels are counted.
            while (!parcels && reader.eOpenToEnd()) {
                if (reader.eName() == "Feature") {
                    KxLandXMLFeatures features;
                    // Only the keys are used here, the values are dropped. The empty prefix makes
                    // each key start with the feature's own code.
                    ReadXMLFeature(reader, features, std::string());
                    for (const auto& feature : features)
                        scan.keys.insert(feature.first);
                }
                reader.eClose();
            }
        }
        reader.eClose();
        if (!ShowProgress(reader, &feedback))
            return false;
    }
    return true;
}

// Counts points at each depth: a CgPoints inside another one is walked by the same method, and
// both add to the same `scan`.
bool KxLandXMLFile::PreScanCgPoints(KxXMLReader& reader, KxFeedback* progress, KxLandXMLScan& scan)
{
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "CgPoint") {
            ++scan.points;
            // A time stamp is an attribute and not a Feature, so it gets a key of its own, in the
            // `code|label|` pattern that ReadXMLFeature builds.
            if (!reader.eAttribute("timeStamp").empty())
                scan.keys.insert(QStringLiteral(".|timeStamp|"));
        } else if (name == "CgPoints") {
            PreScanCgPoints(reader, progress, scan);
        } else if (name == "Feature") {
            KxLandXMLFeatures features;
            ReadXMLFeature(reader, features, std::string());
            for (const auto& feature : features)
                scan.keys.insert(feature.first);
        }
        reader.eClose();
        if (!ShowProgress(reader, progress))
            return false;
    }
    return true;
}

// Flattens a Feature and those nested in it into pairs of key and value. Code "A" with a Property
// labelled "L" gives the key "A|L|", a DocFileRef gives "A||", and the same Property in a nested
// Feature with code "B" gives "A|B|L|".
void KxLandXMLFile::ReadXMLFeature(KxXMLReader& reader, KxLandXMLFeatures& features, std::string prefix)
{
    // `prefix` is taken by value, so the code added here reaches nested features but not the
    // siblings handled by the caller.
    prefix += reader.eAttribute("code");
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "Property")
            features.emplace_back(WideText(prefix + '|' + reader.eAttribute("label") + '|'),
                                  WideText(reader.eAttribute("value")));
        else if (name == "DocFileRef")
            features.emplace_back(WideText(prefix + "||"), WideText(reader.eAttribute("location")));
        else if (name == "Feature")
            ReadXMLFeature(reader, features, prefix + '|');
        reader.eClose();
    }
}

bool KxLandXMLFile::ShowProgress(KxXMLReader& reader, KxFeedback* progress)
{
    if (!progress)
        return true;
    const std::uint64_t size = reader.size();
    // Without a size there is no percentage; leaving here keeps the line below from dividing by
    // zero.
    if (size == 0)
        return true;
    // At 42.034 percent the test below sees 4203 with the rest 3, so progress is reported; at 42.5
    // it sees 4250 with the rest 50, and the scan goes on without asking for a stop.
    const double percent = 100.0 * double(reader.pos().GetOffset()) / double(size);
    // About once per whole percent: only when the fraction of the percentage is below 0.05.
    if (static_cast<std::int64_t>(percent * 100.0) % 100 >= 5)
        return true;
    return progress->Progress(percent);
}

// Returns a bit for each number read: 1 for x, 2 for y, 4 for z. With a null `z` and no units, "10
// 20" gives y = 10, x = 20 and the result 3.
unsigned KxLandXMLFile::ReadXMLCoords(KxXMLReader& reader, double* x, double* y, double* z,
                                      const KxLandXMLUnits* units)
{
    const double factor = units ? units->LinearFactor() : 1.0;
    unsigned validity = 0;
    const auto take = [&](double* value, unsigned bit) {
        if (!value)
            return;
        *value = 0.0;
        try {
            *value = reader.f() * factor;
            validity |= bit;
        } catch (const KxXMLError&) {
            // a number that cannot be read leaves 0 and its bit clear; the next numbers are still read
        }
    };
    // Northing stands before easting in the document, so the order of these calls decides which
    // number lands on which axis.
    take(y, 2);
    take(x, 1);
    take(z, 4);
    return validity;
}

// Appends points until a round reads no number at all. A point with only some of its numbers is
// still taken, with 0 for the others. The result is the whole length of `x`, entries from before
// the call included.
std::int64_t KxLandXMLFile::ReadXMLPtList(KxXMLReader& reader, std::vector<double>& x, std::vector<double>& y,
                                          std::vector<double>& z, const KxLandXMLUnits* units)
{
    const bool threeD = reader.eName() == "PntList3D";
    for (;;) {
        double east = 0.0, north = 0.0, height = 0.0;
        if (ReadXMLCoords(reader, &east, &north, threeD ? &height : nullptr, units) == 0)
            break;
        x.push_back(east);
        y.push_back(north);
        // Pushed as 0 for a list without heights too, so that the three vectors grow in step.
        z.push_back(height);
    }
    return static_cast<std::int64_t>(x.size());
}

QString KxLandXMLFile::WideText(const std::string& text)
{
    return GetGenericString(QByteArray::fromStdString(text));
}

// Brings a name to exactly 16 characters: "P12" gets 13 blanks in front, while a longer name loses
// its beginning and keeps its last 16.
QString KxLandXMLFile::StoreName(const QString& name)
{
    return name.size() > 16 ? name.right(16) : name.rightJustified(16, u' ');
}
