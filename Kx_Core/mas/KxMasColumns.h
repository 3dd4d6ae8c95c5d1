#pragma once
// KxMasColumns: the column ranges of a MAS80 file as the user writes them ("from-to", 1-based and inclusive, the
// two numbers separated by "-", "," or a blank): point name, easting, northing, height and nine info fields (the
// object code and attributes 1 to 8), with their defaults and their settings keys (section "MasFileDialog").

#include <QString>
#include <array>

class KxFeedback;
class KxPersistence;

class KxMasColumns
{
public:
    /// The ranges, in the order of their settings and of the record's fields.
    static constexpr int kRanges = 13;
    enum Range { kName, kEast, kNorth, kHeight, kCode, kFirstAttribute };
    /// The info fields: the code and the eight attributes.
    static constexpr int kInfos = kRanges - kCode;
    /// Characters of a written record.
    static constexpr int kRecordLength = 78;
    static constexpr int kSettingsScope = 2;
    static QString Section() { return QStringLiteral("MasFileDialog"); }

    /// The columns of one field: first column from 0 and width; width 0 for a field without columns.
    struct Field
    {
        int start = 0;
        int width = 0;
    };
    using Fields = std::array<Field, kRanges>;

    std::array<QString, kRanges> texts;

    /// PNAME "9-16", EAST "58-67", NORTH "69-78", LEVEL "22-29", CODE "17-20", the attributes empty.
    static KxMasColumns Defaults();
    /// PNAME, EAST, NORTH, LEVEL, CODE, ATTR1 to ATTR8.
    static QString Key(int range);

    /// Replaces the texts by the keys of the settings section.
    void Load(KxPersistence* persist);
    /// Writes the keys; 1 written, 0 not.
    int Save(KxPersistence* persist, KxFeedback& feedback) const;
    /// The fields of the texts when every range is valid: name, easting, northing and height within columns 1 to
    /// 78 (the coordinates at least 5 wide, room for a digit, the point and three decimals), an info field empty or
    /// within them. False, `fields` untouched, when one is not: the ranges are taken all or none.
    bool Apply(Fields& fields) const;
};
