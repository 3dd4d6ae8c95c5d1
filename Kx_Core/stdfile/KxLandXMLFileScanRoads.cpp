// The pre-scan of the alignments and surfaces of a LandXML document, for the readers of alignments, profiles,
// cross sections and terrain models: names, stations and point counts, nothing built.

#include "stdfile/KxLandXMLFile.h"

#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxLandXMLUnits.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLFileReader.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

namespace
{
/// A station as the lists give it: `sta` (0 when missing) times the linear factor, four decimals.
QString LandXmlRoadsStation(const std::string& sta, double factor)
{
    // With a factor of 0.3048, "1000" becomes "304.8000". The fixed number of decimals gives equal
    // stations equal text in the lists.
    return QString::asprintf("%.4f", GetDouble(KxLandXMLFile::WideText(sta)) * factor);
}
} // namespace

// Expects the reader inside Alignments; children other than Alignment are closed unread. False
// means that a progress report asked for a stop, and the current child is closed by then.
bool KxLandXMLFile::PreScanAlignments(KxXMLReader& reader, int sections, const KxLandXMLUnits& units,
                                      KxLandXMLScan& scan, KxFeedback& feedback)
{
    while (reader.eOpenToEnd()) {
        if (reader.eName() == "Alignment")
            PreScanAlignment(reader, sections, units, scan, feedback);
        reader.eClose();
        if (!ShowProgress(reader, &feedback))
            return false;
    }
    return true;
}

// For an alignment "A", a ProfAlign "P" goes into `alignments` as "A|P", the same list that takes
// the bare "A" when alignments are wanted. A ProfSurf "G" goes into `profileSurfaces` as "A|G".
void KxLandXMLFile::PreScanAlignment(KxXMLReader& reader, int sections, const KxLandXMLUnits& units,
                                     KxLandXMLScan& scan, KxFeedback& feedback)
{
    const QString name = WideText(reader.eAttribute("name"));
    if (sections & kScanAlignments)
        scan.alignments << name;
    // Profiles and cross sections lie in child elements. When neither is wanted these are not
    // opened, and the caller's eClose leaves the alignment.
    if (!(sections & (kScanProfiles | kScanCrossSections)))
        return;
    bool going = true;
    while (going && reader.eOpenToEnd()) {
        const std::string child = reader.eName();
        if (child == "Profile") {
            while (reader.eOpenToEnd()) {
                const std::string kind = reader.eName();
                const QString entry = name + u'|' + WideText(reader.eAttribute("name"));
                if (kind == "ProfAlign" && (sections & kScanProfiles))
                    scan.alignments << entry;
                else if (kind == "ProfSurf" && (sections & kScanCrossSections))
                    scan.profileSurfaces << entry;
                reader.eClose();
            }
        } else if (child == "CrossSects" && (sections & kScanCrossSections)) {
            while (reader.eOpenToEnd()) {
                if (reader.eName() == "CrossSect") {
                    // Taken while CrossSect is the innermost open element; once a child is opened
                    // below, `sta` would be asked of that child.
                    const QString station = name + u'|' + LandXmlRoadsStation(reader.eAttribute("sta"),
                                                                               units.LinearFactor());
                    while (reader.eOpenToEnd()) {
                        // A surface adds its own name to the station, such as "A|304.8000|G"; a
                        // design surface adds the station alone.
                        if (reader.eName() == "CrossSectSurf")
                            scan.crossSectionSurfaces << station + u'|' + WideText(reader.eAttribute("name"));
                        else if (reader.eName() == "DesignCrossSectSurf")
                            scan.designCrossSections << station;
                        reader.eClose();
                    }
                }
                reader.eClose();
            }
        }
        reader.eClose();
        going = ShowProgress(reader, &feedback);
    }
}

// Lists a surface as "name|type|count". Two definitions with 3 and 4 points, the last of type
// "TIN", make "S|TIN|7" for a surface "S". One without any counted point is left out.
bool KxLandXMLFile::PreScanSurfaces(KxXMLReader& reader, KxLandXMLScan& scan, KxFeedback& feedback)
{
    while (reader.eOpenToEnd()) {
        if (reader.eName() == "Surface") {
            const QString name = WideText(reader.eAttribute("name"));
            QString type;
            std::int64_t count = 0;
            while (reader.eOpenToEnd()) {
                if (reader.eName() == "Definition") {
                    // The count runs on over the definitions; the last type stands.
                    type = WideText(reader.eAttribute("surfType"));
                    while (reader.eOpenToEnd()) {
                        // Test and walk in one: for a child other than Pnts the name test fails
                        // and nothing is opened. After each inner eClose the reader stands on Pnts
                        // again, so the test holds until its children run out.
                        while (reader.eName() == "Pnts" && reader.eOpenToEnd()) {
                            if (reader.eName() == "P")
                                ++count;
                            reader.eClose();
                            ShowProgress(reader, &feedback);
                        }
                        reader.eClose();
                    }
                }
                reader.eClose();
            }
            if (count > 0)
                scan.surfaces << name + u'|' + type + u'|' + QString::number(count);
        }
        reader.eClose();
        if (!ShowProgress(reader, &feedback))
            return false;
    }
    return true;
}

// Looks into Alignments only. The result is 1 when a CrossSectPnt with the data format "Slope
// Distance" was met, otherwise 0; it does not tell whether the scan reached the end. The lists
// keep what was gathered before an error or a stop.
int KxLandXMLFile::PreScanDesignCrossSects(const QString& path, QStringList& entries, QStringList& surfaceNames,
                                           KxFeedback& feedback)
{
    feedback.Progress(kxw::LoadString(7404));
    int result = 0;
    try {
        KxXMLFileReader reader(path.toStdWString());
        QString message;
        if (reader.checkIntegrity(message)) {
            reader.eOpen();
            // With another root the loop is never entered, and the method returns 0 with both
            // lists as they came in.
            bool going = reader.eName() == "LandXML";
            while (going && reader.eOpenToEnd()) {
                const std::string name = reader.eName();
                feedback.Progress(kxw::Format(kxw::LoadString(7406), WideText(name)));
                if (name == "Alignments")
                    going = PreScanDesignAlignments(reader, entries, surfaceNames, result, feedback);
                reader.eClose();
                // `going` is tested first, so a stop reported by PreScanDesignAlignments is not
                // undone by a progress report that answers true.
                going = going && ShowProgress(reader, &feedback);
            }
        }
    } catch (const KxXMLError& caught) {
        feedback.Note(QStringLiteral("LandXML"),
                      kxw::Format(kxw::LoadString(7402), path, QString::fromUtf8(caught.what())));
    }
    feedback.EndProgress();
    return result;
}

// `entries` gets one "alignment|station|surface" per CrossSectPnt, so three points on one surface
// repeat the entry three times. `surfaceNames` gets a name once and no empty one, though points of
// an unnamed surface still make entries. Neither list is cleared here.
bool KxLandXMLFile::PreScanDesignAlignments(KxXMLReader& reader, QStringList& entries, QStringList& surfaceNames,
                                            int& result, KxFeedback& feedback)
{
    while (reader.eOpenToEnd()) {
        if (reader.eName() == "Alignment") {
            const QString alignment = WideText(reader.eAttribute("name"));
            bool going = true;
            while (going && reader.eOpenToEnd()) {
                while (reader.eName() == "CrossSects" && reader.eOpenToEnd()) {
                    // Stations as written: this scan reads no units.
                    const QString station = alignment + u'|' + LandXmlRoadsStation(reader.eAttribute("sta"), 1.0);
                    while (reader.eName() == "CrossSect" && reader.eOpenToEnd()) {
                        if (reader.eName() == "DesignCrossSectSurf") {
                            const QString surface = WideText(reader.eAttribute("name"));
                            if (!surface.isEmpty() && !surfaceNames.contains(surface))
                                surfaceNames << surface;
                            while (reader.eOpenToEnd()) {
                                if (reader.eName() == "CrossSectPnt") {
                                    // Only ever raised, so a single matching point decides the
                                    // answer for the whole document.
                                    if (reader.eAttribute("dataFormat") == "Slope Distance")
                                        result = 1;
                                    entries << station + u'|' + surface;
                                }
                                reader.eClose();
                            }
                        }
                        reader.eClose();
                    }
                    reader.eClose();
                }
                reader.eClose();
                going = ShowProgress(reader, &feedback);
            }
        }
        reader.eClose();
        if (!ShowProgress(reader, &feedback))
            return false;
    }
    return true;
}
