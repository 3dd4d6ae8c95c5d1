// The HexagonLandXML section of a LandXML coordinate document: its points read into a map by uniqueID, the keys
// of their information for the load dialog, and that information given to the points of the same name.

#include "stdfile/KxLandXMLFile.h"

#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "stdfile/KxLandXMLPointReader.h"
#include "stdfile/KxStdFileTexts.h"
#include "stdfile/KxXMLReader.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"

#include <exception>

// Reads the points of a HexagonLandXML element into a map by uniqueID, lists the keys their
// information offers, and hands that information to stored points of the same name. Both reading
// methods expect the element to be open already and answer each eOpenToEnd that succeeds with one
// eClose, also for elements they pass over, or the nesting would be lost. The map is the link
// between reading and assigning, so it has to be filled before AssignHeXMLPointInfo runs.
bool KxLandXMLFile::ReadHeXMLSection(KxXMLReader& reader, const KxLandXMLUnits& units, KxHeXMLPointMap& points,
                                     KxFeedback* progress, const QString& path, KxFeedback& feedback)
{
    points.clear();
    bool going = true;
    try {
        while (going && reader.eOpenToEnd()) {
            if (reader.eName() == "Point") {
                KxHeXMLPoint point(reader, units);
                // Copied, not moved, so the stored point keeps its own uniqueID while this copy
                // becomes the key.
                std::string id = point.uniqueID;
                points.try_emplace(std::move(id), std::move(point));
            }
            reader.eClose();
            // Asked after the point is stored, so a cancel leaves the points read so far in the
            // map.
            going = ShowProgress(reader, progress);
        }
    } catch (const std::exception& error) {
        // what() may be null or empty; text 5727 then takes its place in the note.
        const char* what = error.what();
        feedback.Note(QStringLiteral("LandXML"),
                      kxw::Format(kxw::LoadString(7402), path,
                                  what && *what ? QString::fromLocal8Bit(what) : kxstdfile::Text(5727)));
        return false;
    }
    return going;
}

bool KxLandXMLFile::PreScanHeXMLPoints(KxXMLReader& reader, KxFeedback* progress, std::set<QString>* keys)
{
    // Leaves before the reader moves, so the section is still unread for the caller.
    if (!keys)
        return true;
    const auto insert = [keys](const std::string& key) { keys->insert(WideText(key)); };
    while (reader.eOpenToEnd()) {
        if (reader.eName() == "Point") {
            // Has to be read before the loop below opens child elements, because attributes belong
            // to the current element.
            if (!reader.eAttribute("lineworkFlag").empty())
                insert(".|lineworkFlag|");
            while (reader.eOpenToEnd()) {
                const std::string name = reader.eName();
                if (name == "PointCode") {
                    // The element alone yields these three keys, whether or not it holds values;
                    // the set absorbs repeats from later points.
                    for (const char* key : {".|code|", ".|codeDesc|", ".|codeGroup|"})
                        insert(key);
                    while (reader.eOpenToEnd()) {
                        // An Attribute named "Width" gives the key "pointCode|Width|".
                        if (reader.eName() == "Attribute")
                            insert("pointCode|" + reader.eAttribute("name") + "|");
                        reader.eClose();
                    }
                } else if (name == "Annotations") {
                    for (int k = 1; k <= KxHeXMLPoint::kAnnotations; ++k)
                        if (reader.eHasAttribute("annotation" + std::to_string(k)))
                            insert("annotations|annotation" + std::to_string(k) + "|");
                } else if (name == "OnboardImages") {
                    insert(".|OnboardImages|");
                } else if (name == "PointQuality") {
                    for (const char* key : {"PointQuality|Position|", "PointQuality|Height|", "PointQuality|3D|"})
                        insert(key);
                }
                reader.eClose();
            }
        }
        reader.eClose();
        if (!ShowProgress(reader, progress))
            return false;
    }
    return true;
}

void KxLandXMLFile::AssignHeXMLPointInfo(const KxHeXMLPointMap& points, KxPointArray& store,
                                         KxLandXMLPointReader& reader)
{
    if (points.empty())
        return;
    for (std::int64_t index = 0; index < store.GetCount(); ++index) {
        // Store names are padded with blanks in front and the map's keys are ANSI, so the name is
        // trimmed and converted first. Stored points sharing a name each get the information.
        const auto found = points.find(GetAnsiString(store.GetName(index).trimmed()));
        if (found != points.end())
            reader.AssignPointInfo(index, found->second.infos);
    }
}
