#pragma once
// KxMasFile: the MAS80 file of fixed columns of another system (types 41 points and 67 points and polylines,
// "*.MAS"). A record is a line of at least 61 characters beginning with "1"; the columns of the name, the
// coordinates, the height, the object code and eight attributes are the user's (KxMasColumns, confirmed in
// "Import MAS80" / "Export MAS80", KxMasDecision). A "-" in the code columns marks a polyline vertex that another
// vertex follows: the records from one with "-" up to the first without it form a polyline.
//
// Open reads the whole file in one pass into a private point store and a line list; Read hands out the points
// that are no vertex first, then each polyline after a start record "MAS-0001". Writing holds one record back so
// that the last vertex of a polyline is written without "-" when the next polyline begins. A value too wide for
// its columns even without decimals fails the save (the point named; the old file stays); points without a
// position are left out and counted in one warning; cut codes and attributes are counted and reported (6727),
// cut names likewise.

#include "mas/KxMasColumns.h"
#include "platform/KxFormat.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxStoreLines.h"

#include <QString>
#include <cstdint>

class KxPersistence;

class KxMasFile : public KxStdFile
{
public:
    static constexpr int kPointType = 41;
    static constexpr int kLineType = 67;
    static constexpr unsigned kNotMasText = 6722;
    static constexpr unsigned kRangesText = 6723;
    static constexpr unsigned kCutText = 6727;

    /// `polylines` 1: type 67, 0: type 41.
    explicit KxMasFile(int polylines);
    ~KxMasFile() override;

    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    /// A start record is counted, an arc record dropped; any other record is held, the one held before written.
    /// 1, or 0 when writing the held record failed or one of its values did not fit its columns.
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// Modes 0 and 1 check and read the whole file; 4 and 5 start a save. The ranges are confirmed first (with the
    /// show-dialog flag), else the stored ones apply. 1 or 0.
    int Open(const QString& path, int mode) override;
    /// Writes the held record, reports cut records; 0 when the save failed (the old file then stays).
    int Close(int mode = 0) override;

    /// The settings chain whose keys replace the default ranges at Open (not owned; null: the defaults).
    void SetPersist(KxPersistence* persist) { m_pPersist = persist; }
    /// The ranges as texts; false (the columns as they were) when one is not valid.
    bool SetColumns(const KxMasColumns& columns) { return columns.Apply(m_fields); }
    /// The record line of the point (trailing blanks dropped): "-" in the code's first column unless `last`;
    /// empty for a point without position. `fits` false when a coordinate does not fit its columns.
    QString FormatRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                         const tag_OBJINFO* info, bool last, bool* fits = nullptr);

private:
    /// One record waiting to be written.
    struct Held
    {
        QString name;
        double x = 0, y = 0, z = 0;
        std::uint32_t validity = 0;
        tag_OBJINFO info;
    };

    bool ChooseColumns(bool reading);
    int CheckFormat(const QString& path);
    int BuildLines(const QString& path);
    /// False for a line that is no record; `follow` false when the code columns hold a "-".
    bool ParseRecord(const QString& line, QString& name, double& x, double& y, double& z, std::uint32_t& validity,
                     tag_OBJINFO& info, bool& follow);
    QString FieldText(const QString& line, int range) const;
    /// Enters the text left-aligned into the field; false when it was cut.
    bool EnterField(QString& record, int range, const QString& text, bool dash) const;
    bool WriteHeld(bool last);
    void ReportCounts();
    /// Asks the message (with the show-dialog flag), else notes it.
    void Say(unsigned textId, unsigned picture, const kxw::FormatArg& argument);

    KxPersistence* m_pPersist = nullptr;
    KxStoreLines m_lines;
    KxMasColumns::Fields m_fields{};
    std::int64_t m_records = 0;
    std::int64_t m_polylines = 0;
    int m_unnamed = 0;
    Held m_held;
    std::int64_t m_cutInfos = 0;
    std::int64_t m_leftOut = 0;
    bool m_refused = false;
    bool m_writing = false;
};
