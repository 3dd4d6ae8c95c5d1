#pragma once
// KxUniFormatSample: what the user-format editors show on a sample line: the column group of a mode
// split into the start and length of each quantity, the marker line under the sample line, the proposed
// output template and condition, and the sample line itself read from the sample file.
//
// Quantities, in the order of a column group: 0 point name, 1 x (first coordinate), 2 y, 3 z, 4 code,
// then attribute 1 to N (N = the number of point attributes). A start is zero-based, -1 when the quantity
// is not in the file. In a fixed-column format starts and lengths count characters, in a free format
// fields between separators.
//
// Marker letters: "P" the point name, "1" to "3" the coordinates, and for the code and the attributes
// "A" to "O", then "Q" to "Z" (the "P" is the name's), then "a" onwards.

#include <QString>
#include <cstdint>
#include <vector>

class KxData;
class KxPersistence;
class KxUniFile;

class KxUniFormatSample
{
public:
    /// The starts and lengths of the quantities of a mode.
    struct Columns
    {
        std::vector<int> starts;
        std::vector<int> lengths;
    };

    /// Number of quantities: 5 + the number of point attributes.
    static int QuantityCount();
    /// The entries of a column group ("|"-separated), always QuantityCount() of them.
    static std::vector<QString> SplitGroup(const QString& group);
    static QString JoinGroup(const std::vector<QString>& entries);
    /// Start and length of one column reference; false for a non-empty reference that is invalid (start
    /// below 0 or length below 1). An empty reference gives start -1 and length 0.
    static bool ParseReference(const QString& reference, int* start, int* length);
    /// The columns of a group, entry by entry, stopping at the first non-empty entry that does not parse
    /// (it and the later ones stay absent).
    static Columns ParseGroup(const QString& group);

    static QChar MarkerLetter(int quantity);
    /// The marker line of the quantities under the sample line.
    static QString MarkerLine(bool fixed, const QString& sample, const QString& separator, int eachSeparator,
                              const Columns& columns);
    /// The marker line of the line-code column ("L"): fixed columns its range, a free format the field
    /// numbers with "{L}" on field n, n the number of the reference.
    static QString LineCodeMarkerLine(bool fixed, const QString& sample, const QString& separator, int eachSeparator,
                                      const QString& lineCodeColumn);
    /// The output template proposed from the sample line. `blanksStay`: in fixed columns a blank inside
    /// the name or a coordinate stays a blank (geographic formats) instead of becoming "#".
    static QString ProposeTemplate(bool fixed, const QString& sample, const QString& separator, int eachSeparator,
                                   const Columns& columns, bool blanksStay);
    /// The condition that every used coordinate column is not 0: the first and second coordinates, and
    /// the third in mode 0 only.
    static QString ProposeCondition(bool fixed, const Columns& columns, int mode);

    /// Lines of the sample file (an unterminated last line counted), at most about `limit` (0: all), and
    /// the line end found (13 or 10); 0 when the file cannot be read.
    static std::int64_t CountLines(const QString& path, char16_t* lineEnd, std::int64_t limit);
    /// Line `number` (from 1) of the sample file; false when it cannot be read.
    static bool ReadLine(const QString& path, std::int64_t number, char16_t lineEnd, QString* line);
    /// The first of tab, "|", ";", "," that occurs in the line; empty when none does.
    static QString GuessSeparator(const QString& line);

    /// The write test: the sample line read with the reader's definition (set before) for the mode (0 3D,
    /// 1 position only, 2 height only) and written back; `geographic` converts longitude and latitude
    /// read in decimal degrees to the packed form the writer takes. Empty when nothing could be written.
    static QString WriteBack(KxUniFile& reader, const QString& sample, int mode, bool geographic);
    /// Whether the user scope of the format collection (the given one, else the collection of that name, read for
    /// the look-up from the settings chain `persist`, the program's; null: none) holds a format of the name.
    static bool NameInUserScope(KxData* collection, const QString& collectionName, const QString& name,
                                KxPersistence* persist);
    /// Whether the sample line (its line number from 1) fulfils the format's condition; true for an empty or
    /// unreadable condition (the reader then takes every line).
    static bool FulfilsCondition(const QString& condition, const QString& separator, int eachSeparator,
                                 const QString& sample, std::int64_t lineNumber);

private:
    /// Field ranges [start, end) of a free-format line.
    static std::vector<std::pair<int, int>> Fields(const QString& line, const QString& separator, int eachSeparator);
    /// The quantity that starts in field `field`, or -1.
    static int QuantityAt(const Columns& columns, int field);
    /// The free-format marker line's field numbers.
    static QString FieldNumbers(const std::vector<std::pair<int, int>>& fields, int width);
    /// Writes "{n}" or "{n-m}" ending on the field's last character, inside the line.
    static void PutFieldMarker(QString* line, const std::vector<std::pair<int, int>>& fields, int field,
                               const QString& label);
};
