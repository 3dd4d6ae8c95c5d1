#pragma once
// KxUniGeoFormat: the values of a user geographic format as the format editor shows them, and the
// format descriptor they are read from and written to.
//
// Descriptor fields (separated by U+007F; sub-fields by U+0080): 0 name (written as the description),
// 1 "XYZ" geocentric or "GEO" geographic (any other text reads as geographic), 2 separator U+0080
// each-separator flag U+0080 leading-zeros flag, 3 "GEO": angle format "|" height factor, "XYZ": "|"
// factor, 4 filter, 5 description, 6 to 8 condition, column group and output template of mode 3D and,
// for "GEO" only, 9 to 11 those of mode position only. Built descriptors end with a DEL: 9 separators
// for "XYZ", 12 for "GEO". With fixed columns the separator is written trimmed of white space.
//
// As for column formats, an empty leading-zeros sub-field reads as 0.

#include <QString>
#include <array>

class KxUniGeoFormat
{
public:
    /// Kinds of coordinates, the values of the reader.
    enum Type
    {
        kGeographic = 1,
        kGeocentric = 4
    };
    static constexpr int kModes = 2;

    /// The editor's default definition (string 7321 with "$" as DEL).
    static QString DefaultDescriptor();

    /// Takes the values of a descriptor; an "XYZ" descriptor leaves the angle format as it was.
    void Load(const QString& descriptor);
    QString Build() const;
    /// Number of modes of the type: 1 for "XYZ", 2 for "GEO".
    int ModeCount() const { return type == kGeocentric ? 1 : kModes; }

    int type = kGeocentric;
    QString separator = QStringLiteral(" ");
    int eachSeparator = 0;
    int leadingZeros = 0;
    int fixedColumns = 0;
    int angleFormat = 0;
    QString factor = QStringLiteral("1.0");
    QString filter = QStringLiteral("*.COR");
    QString description;
    std::array<QString, kModes> condition;
    std::array<QString, kModes> group;
    std::array<QString, kModes> outputTemplate;
};
