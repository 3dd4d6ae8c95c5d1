#pragma once
// KxUniCorFormat: the values of a user column format as the format editor shows them, and the format
// descriptor they are read from and written to.
//
// Descriptor fields (separated by U+007F; sub-fields by U+0080): 0 name (written as the description),
// 1 separator U+0080 each-separator flag U+0080 leading-zeros flag (fixed columns: both first sub-fields
// empty), 2 x factor U+0080 x addend U+0080 y factor U+0080 y addend, 3 z factor U+0080 z addend, 4 filter,
// 5 description, 6 to 14 condition, column group and output template of the modes 3D, position only and
// height only, and with a line part 15 line method, 16 same-code-only flag, 17 line-code column, 18
// break-at-code-change flag. Built descriptors always end field 14 with a DEL: 15 separators without a
// line part, 18 with one (no trailing separator then).
//
// The leading-zeros flag of a descriptor without that sub-field reads as 0, as the coordinate-file
// reader reads it, so that opening and saving a format in the editor does not change how it reads.

#include <QString>
#include <array>

class KxUniCorFormat
{
public:
    static constexpr char16_t kField = 0x7F;
    static constexpr char16_t kSub = 0x80;
    static constexpr char16_t kEuro = 0x20AC;
    static constexpr int kModes = 3;
    /// Line-method fields are present when a descriptor holds more than this many DEL characters.
    static constexpr int kPointFields = 15;

    /// The editor's default definition (string 7272 with "$" as DEL).
    static QString DefaultDescriptor();
    /// True when the descriptor has a line part (more than 15 DEL characters).
    static bool HasLinePart(const QString& descriptor);
    /// Every "€" replaced by U+0080 (a descriptor that passed through an 8-bit text file).
    static QString MendSubSeparators(const QString& descriptor);

    /// Takes the values of a descriptor; the line fields only with `withLines`.
    void Load(const QString& descriptor, bool withLines);
    /// The descriptor of the values; with `withLines` the line fields follow, field 17 being
    /// `lineCodeColumn`.
    QString Build(bool withLines, const QString& lineCodeColumn) const;

    QString separator = QStringLiteral(" ");
    int eachSeparator = 0;
    int leadingZeros = 0;
    int fixedColumns = 0;
    std::array<QString, 3> factor{QStringLiteral("1.0"), QStringLiteral("1.0"), QStringLiteral("1.0")};
    std::array<QString, 3> addend{QStringLiteral("0.0"), QStringLiteral("0.0"), QStringLiteral("0.0")};
    QString filter = QStringLiteral("*.COR");
    QString description;
    std::array<QString, kModes> condition;
    std::array<QString, kModes> group;
    std::array<QString, kModes> outputTemplate;
    int lineMethod = 0;
    int sameCodeOnly = 0;
    QString lineCodeColumn;
    int breakAtCodeChange = 0;
};
