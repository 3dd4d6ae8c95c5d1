/*
 * Runs one import pass over a LandXML document and hands back its points and lines. Run walks the
 * children of the root once, gives each chosen section to its reader and asks after each whether
 * to go on. The unit table is shared: Units sections fill it, and the point, HexagonLandXML and
 * line readers convert with what it holds at that time. BuildLinks comes last because it works
 * from the link marks left in the points.
 */
#include "stdfile/KxLandXMLImport.h"

#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "stdfile/KxLandXMLFile.h"
#include "stdfile/KxLandXMLLineReader.h"
#include "stdfile/KxLandXMLUnits.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxStdFileTexts.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLFileReader.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <string>

namespace
{
const QString kLandXmlImportModule = QStringLiteral("LandXML");

/// Warns the units of the document that LandXML does not know, each once, and what is read in their place.
void LandXmlImportWarnUnits(const KxLandXMLUnits& units, std::size_t& warned, const QString& path,
                            KxFeedback& feedback)
{
    // The counter lives in the caller and carries over from one Units section to the next: with
    // two unknown units noted after the first section it stands at 2, and a later call starts at
    // the third. This rests on the list growing at its end.
    for (; warned < units.UnknownUnits().size(); ++warned) {
        const KxLandXMLUnits::Unknown& unknown = units.UnknownUnits()[warned];
        feedback.Note(kLandXmlImportModule,
                      kxw::Format(kxstdfile::Text(5737),
                                  path, KxLandXMLFile::WideText(unknown.attribute),
                                  KxLandXMLFile::WideText(unknown.value)));
    }
}
} // namespace

int KxLandXMLImport::Run(const QString& path, const KxLandXMLImportOptions& options, KxPointArray& points,
                         KxObjectTypes* types, std::vector<KxLandXMLLine>& lines, KxFeedback& feedback)
{
    feedback.Progress(kxw::LoadString(7405));
    // Declared ahead of lineReader, which keeps a reference to it; values from a later Units
    // section therefore reach the line reader without being handed over again.
    KxLandXMLUnits units;
    std::size_t warned = 0;
    KxLandXMLPointReader pointReader(points, types, options.pointOptions, path, feedback);
    KxLandXMLLineReader lineReader(points, types, units, path, feedback);
    int result = 0;
    bool hexagonGoing = true;
    try {
        // Built inside the try, so that a KxXMLError thrown while the file is opened is noted like
        // one from a section.
        KxXMLFileReader reader(path.toStdWString());
        QString message;
        if (reader.checkIntegrity(message)) {
            reader.eOpen();
            result = reader.eName() == "LandXML" ? 1 : 0;
        }
        // Each child opened here is closed at the end of the body, whether or not a branch has
        // read it; a section that was not chosen is skipped that way.
        while (result && reader.eOpenToEnd()) {
            const std::string name = reader.eName();
            feedback.Progress(kxw::Format(kxw::LoadString(7406), KxLandXMLFile::WideText(name)));
            if (name == "Units") {
                units.Read(reader);
                LandXmlImportWarnUnits(units, warned, path, feedback);
            } else if (name == "CgPoints" && options.points) {
                pointReader.Read(reader, units);
            } else if (name == "HexagonLandXML" && options.points) {
                hexagonGoing = ReadHexagon(reader, units, pointReader, points, path, feedback);
            }
            // A stop asked for inside a section holds even where the next progress would not ask again.
            bool going = !pointReader.Cancelled() && hexagonGoing;
            // Null for a section not chosen: with areas but not lines, PlanFeatures gives null and
            // Parcels gives "Parcel".
            const char* feature = name == "PlanFeatures" && options.lines ? "PlanFeature"
                                  : name == "Parcels" && options.areas   ? "Parcel"
                                                                         : nullptr;
            // The stop is tested before eOpenToEnd, so that after it no further child is opened
            // that would miss its eClose.
            while (feature && going && reader.eOpenToEnd()) {
                if (reader.eName() == feature)
                    lineReader.ReadPolyline(reader, lines);
                reader.eClose();
                going = KxLandXMLFile::ShowProgress(reader, &feedback);
            }
            reader.eClose();
            result = going && KxLandXMLFile::ShowProgress(reader, &feedback) ? 1 : 0;
        }
    } catch (const KxXMLError& error) {
        // an error outside the sections' own readers (a broken root) ends the pass with what was read
        feedback.Note(kLandXmlImportModule,
                      kxw::Format(kxw::LoadString(7402), path, QString::fromUtf8(error.what())));
    }
    // Reached after a stop or a noted error too, so links are built from the points read so far.
    // An error after the root was recognised leaves result at 1, one before it at 0.
    BuildLinks(options, points, lines);
    feedback.EndProgress();
    return result;
}

bool KxLandXMLImport::ReadHexagon(KxXMLReader& reader, const KxLandXMLUnits& units, KxLandXMLPointReader& pointReader,
                                   KxPointArray& points, const QString& path, KxFeedback& feedback)
{
    // Outside the try, so that what was collected before an error survives it and is assigned
    // below. After a cancel the map is dropped unassigned.
    KxHeXMLPointMap hexagon;
    try {
        if (!KxLandXMLFile::ReadHeXMLSection(reader, units, hexagon, &feedback, path, feedback))
            return false;
    } catch (const KxXMLError& error) {
        // The points read before the error keep their information; the other sections are read on.
        feedback.Note(kLandXmlImportModule, kxw::Format(kxw::LoadString(7402), path, QString::fromUtf8(error.what())));
    }
    KxLandXMLFile::AssignHeXMLPointInfo(hexagon, points, pointReader);
    return true;
}

void KxLandXMLImport::BuildLinks(const KxLandXMLImportOptions& options, KxPointArray& points,
                                 std::vector<KxLandXMLLine>& lines)
{
    const int method = options.pointOptions.linkMethod;
    if (method < 1 || method > 5)
        return;
    KxStdFile::LineList built;
    switch (method) {
    case 1:
        KxStdFile::MakeLinesFromPoints(&points, &built, options.linkOption1);
        break;
    case 2:
        KxStdFile::MakeLinesFromNumber(&points, &built, options.linkOption2, options.linkOption1);
        break;
    case 3:
        KxStdFile::MakeLinesFromCode(&points, &built, options.linkOption2, options.linkOption1);
        break;
    // The range check above leaves 4 and 5 for this branch; they differ in the last argument
    // alone.
    default:
        KxStdFile::MakeLinesFromPtCode(&points, &built, options.linkOption2, options.linkOption1, method == 4);
        break;
    }
    for (std::size_t i = 0; i < built.size(); ++i) {
        if (!built[i])
            continue;
        KxLandXMLLine line;
        // The number comes from the position in built, so a null entry leaves a gap: entries A,
        // null, B give L-000001 and L-000003.
        line.name = QStringLiteral("L-%1").arg(qulonglong(i + 1), 6, 10, QLatin1Char('0'));
        // The builder's -1 around an arc point means a three-point arc, which a LandXML line does not hold: the
        // points stay, the marks go.
        for (std::int64_t k = 0; k < built[i]->GetSize(); ++k)
            if (built[i]->GetAt(k) >= 0)
                line.vertices.push_back(built[i]->GetAt(k));
        if (!line.vertices.empty()) {
            tag_OBJINFO info;
            points.GetInfo(line.vertices.front(), &info);
            line.desc = info.pObjType ? info.pObjType->GetCode() : QString();
        }
        lines.push_back(std::move(line));
    }
    // Has to follow the loop, which still reads the entries; the lines hold copies of the indices.
    KxStdFile::ReleaseLines(&built);
}
