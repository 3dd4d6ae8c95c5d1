#pragma once
// KxLandXMLPointReader: reads the CgPoints sections of a LandXML document into a point store. Each CgPoint is
// named (its oID before its name, the group's name and "_" in front, the last 16 characters kept), placed from
// its text (northing, easting, elevation in the document's unit), bound to the object type of its code (its desc
// when the code is empty), given the values of the group's feature properties and its time stamp in the point
// attributes the load dialog chose, and marked with the line links of the chosen link method.
//
// The points of a group are appended in the store's fast-load mode and sorted and merged once at the group's end
// (also after an error). An XML error ends the group with 7402 in the error file (through the feedback); a
// cancel of the progress ends it after the points read so far. Names cut to 16 characters are warned once per
// reader, naming the first; a CgPoint without any number is not loaded (the store keeps no point without
// coordinates) and is named in a warning. One reader per document; the UI thread or any one thread.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

class KxFeedback;
class KxLandXMLUnits;
class KxObjectTypes;
class KxPointArray;
class KxXMLReader;

class KxLandXMLPointReader
{
public:
    /// What the import was told to do with the points.
    struct Options
    {
        /// The chosen feature keys, each followed by the number of the point attribute (1-based) that takes
        /// its values: "Pipe|Material|3"; ".|timeStamp|2" for the time stamps.
        std::set<QString> assignments;
        int attributeCount = 0;        ///< point attributes of the program (entries beyond are skipped)
        int linkMethod = 0;            ///< 0 none, 1 predecessor, 2 line number, 3 line code, 4 and 5 point code
        QString linkAttribute;         ///< label of the feature property that carries the links (1 to 3)
        std::vector<QString> lineCodes;   ///< the user's line codes of method 3
    };

    /// `types` may be null: the points then get no object type. Nothing is owned.
    KxLandXMLPointReader(KxPointArray& points, KxObjectTypes* types, Options options, QString path,
                         KxFeedback& feedback);

    /// Reads the open CgPoints element (nested groups as groups of their own) and leaves it open; false after
    /// an XML error or a cancel.
    bool Read(KxXMLReader& reader, const KxLandXMLUnits& units);

    /// Gives the point at `index` the values of point information read beside the CgPoints (the Hexagon
    /// section): each (key, value) whose key is assigned is appended to its attribute (">" between values, an
    /// image path given ".\" in front), and a value of the link attribute links the point as group features do,
    /// except that "0" names a point here.
    void AssignPointInfo(std::int64_t index, const std::vector<std::pair<QString, QString>>& infos);

    /// The progress said stop during a Read.
    bool Cancelled() const { return m_cancelled; }
    /// The line names met under link method 2; a name's position plus 1 is its line number.
    const QStringList& LineNames() const { return m_lineNames; }

private:
    struct Group;

    bool ReadGroup(KxXMLReader& reader, const KxLandXMLUnits& units);
    void ReadPoint(KxXMLReader& reader, const KxLandXMLUnits& units, Group& group);
    QString PointName(const std::string& name, const std::string& oID, const std::string& group);
    void AssignAttributes(const Group& group);
    void AssignLinks(const Group& group);
    /// The link of one point by its link value; `zeroIsPredecessor`: "0" links to the point before, as "-".
    void LinkPoint(std::int64_t index, const QString& value, bool zeroIsPredecessor);
    void SetField(std::int64_t index, int field, const QString& value, bool append);

    KxPointArray& m_points;
    KxObjectTypes* m_types;
    Options m_options;
    QString m_path;
    KxFeedback& m_feedback;
    QStringList m_lineNames;
    bool m_cutWarned = false;
    bool m_cancelled = false;
};
