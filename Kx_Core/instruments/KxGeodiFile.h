#pragma once
// KxGeodiFile: point coordinates in the label words of Geodimeter job, raw and area files (type 15, read as
// lines under 68). A line holds blank-separated words "label=value"; the label is one to three characters
// before the "=" (the letters A to F stand for 10 to 15). Which labels carry name, coordinates, code and
// attributes the settings say. Reading collects the words of one point until a label repeats that the pending
// point already holds, or the file ends; code and line code carry over to the following points. Labels 2 and 62
// read as names; 80 keeps a stationing that a following 83 (offset) turns into a name. Label 15 is the data area.
//
// Writing gives one word per line: the area first when one is set, then for each point name, northing, easting,
// height and the infos with a label. A number too long for the word fails the save: the point is named and the
// old file stays.
//
// Coordinates in metres, x east, y north; the constants are added when reading and subtracted when writing.
// UI thread only.

#include "stdfile/KxTachyFile.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class KxObjectTypes;

class KxGeodiFile : public KxTachyFile
{
public:
    static constexpr int kTableSize = 49;
    static constexpr int kLineLinkEntry = 6;
    static constexpr int kNameEntry = 11;
    static constexpr int kInfoEntry = 21;
    static constexpr int kEastEntry = 46;
    static constexpr int kNorthEntry = 47;
    static constexpr int kHeightEntry = 48;
    /// Characters of a line read.
    static constexpr int kLineLength = 128;
    /// Words of a line looked at.
    static constexpr int kWordsRead = 10;

    struct Parameters
    {
        std::array<int, kTableSize> labels{}; ///< the entries above, -1 when not used
        int area = -1;                        ///< the data area to read or write, -1 none
        int pointCode = 0;                    ///< convert names and codes through the point-code table
        int numbering = 0;                    ///< reading: number unnamed points on; writing: names as digits only
        double constantX = 0.0;
        double constantY = 0.0;
        double constantZ = 0.0;
        int decimals = 3; ///< of the coordinates written, 0 to 5

        /// A fresh sheet's labels: name 5, east 38, north 37, height 39, code 4; numbering off when reading,
        /// digits only when writing.
        static Parameters Defaults(bool load);
    };

    /// Type 15 points, 68 lines.
    KxGeodiFile(int type, KxPointArray* documentPoints, int lineMode);
    ~KxGeodiFile() override;

    int Open(const QString& path, int mode) override;
    int Close(int mode = 0) override;
    std::int64_t ReadRecord(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                            double* z, tag_OBJINFO* info, QString* lineInformation) override;
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    QString GetRecordInfo(QString& text, int field, const QString& label, const QVariant& value, int width) override;

    /// 1 when a line has its "=" at the 2nd, 3rd or 4th character; else message 5782 (batch use: the error file)
    /// and 0.
    int CheckFormat(const QString& path);
    /// The word written for one field: kind 0 the name (`count` places), 1 to 3 a coordinate (`count` decimals),
    /// 4 to 12 code and attributes (`count` characters, 0 all, at most 63). Empty when a number does not fit.
    QString FormatLabel(int kind, int label, const QVariant& value, int count) const;
    /// Takes the settings; reading starts from the beginning and writing with the area line.
    void SetParameters(const Parameters& parameters);
    const Parameters& GetParameters() const { return m_parameters; }
    /// The object types that convert names when the point-code conversion is on (not owned; may be null).
    void SetObjectTypes(KxObjectTypes* types) { m_types = types; }

    /// The label of a word: the number before an "=" at its 2nd to 4th character, A to F as 10 to 15; -1 else.
    static int WordLabel(QStringView word);

private:
    /// The option sheet shown (false when cancelled), or in batch use its stored settings applied unshown.
    bool RunSheet(int load);

    struct Word
    {
        int label = -1;
        QString value;
    };
    void ReadWords(const QString& line);
    const Word* FindWord(int label) const;
    /// Hands the pending point to the outputs when it has a position; 5786 for what cannot be placed.
    std::uint32_t FlushPoint(char16_t* name, double* x, double* y, double* z, tag_OBJINFO* info, QString* lineCode);
    void ClearPending();
    void ReadName(const Word& word, char16_t* name, double* x, double* y, double* z, tag_OBJINFO* info,
                  QString* lineCode, std::uint32_t& flags);
    void ReadCoordinate(int axis, const Word& word, char16_t* name, double* x, double* y, double* z, tag_OBJINFO* info,
                        QString* lineCode, std::uint32_t& flags);
    void ReadInfo(int k, const Word& word, char16_t* name, double* x, double* y, double* z, tag_OBJINFO* info,
                  QString* lineCode, std::uint32_t& flags);
    void ReadLineCode();
    int WriteWord(int kind, int label, const QVariant& value, int count);

    Parameters m_parameters;
    bool m_setUp = false;
    bool m_areaFound = true;
    int m_lastArea = -1;
    KxObjectTypes* m_types = nullptr;
    std::int64_t m_written = 0;
    bool m_refused = false;
    QString m_line;
    qsizetype m_lineWritten = 0;
    std::vector<Word> m_words;
    QString m_stationing;
    // The point being read; the name buffer keeps the last name delivered for the numbering.
    QString m_name = QString(kNameLength - 1, u' ') + u'0';
    bool m_nameSet = false;
    bool m_emptyName = false;
    std::uint32_t m_coordFlags = 0;
    double m_coords[3] = {};
    std::array<bool, 9> m_infoSet{};
    tag_OBJINFO m_pendingInfo;
    QString m_lineCode;
};
