#pragma once
// KxNaumannFile: the Naumann point file of 75 fixed columns (type 32, "*.DBY"): the leading part of the point
// number (1-4), the last 8 characters of the name (5-12), easting and northing reduced by two offsets (13-22,
// 23-32, "######.###"), the height (33-40, "####.###") and fixed survey data (division, symbol, team, instrument,
// date, marks, zone, origin; KxNaumannSettings), each a value of the file or an info taken from the points. The
// user confirms the entries in "Naumann-Format" (KxNaumannDecision); without the dialog the stored ones apply.
//
// When writing, the offsets proposed are the whole millions of the centre of the project's points, so that easting
// and northing fit their six integer places. A value too wide for its columns even without decimals fails the
// save (the point named; the old file stays); info values longer than their columns are cut and counted (6208).

#include "naumann/KxNaumannSettings.h"
#include "stdfile/KxStdFile.h"

#include <QString>

class KxPersistence;
class KxPointArray;

class KxNaumannFile : public KxStdFile
{
public:
    static constexpr int kType = 32;
    static constexpr unsigned kCutText = 6208;

    /// `points`: the project's point store (for the sample and the offsets when writing; may be null).
    explicit KxNaumannFile(KxPointArray* points);
    ~KxNaumannFile() override;

    /// Reads text line `record`: a line with a position or a height gives the point (validity 3, 7 or 4) with
    /// the offsets added to the position and the infos from their columns; other lines validity 0.
    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    /// Writes one record of a point with a position or a height. 1, or 0 when a value did not fit its columns or
    /// the write failed.
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// Modes 0 and 1 read, others write. The entries are confirmed first (with the show-dialog flag), else the
    /// stored ones apply; entries that give no template refuse the file. 1 or 0.
    int Open(const QString& path, int mode) override;
    /// Reports cut records; 0 when the save failed (the old file then stays).
    int Close(int mode = 0) override;

    /// The settings chain whose keys replace the default entries at Open (not owned; null: the defaults).
    void SetPersist(KxPersistence* persist) { m_pPersist = persist; }
    void SetLayout(const KxNaumannSettings::Layout& layout) { m_layout = layout; }
    const KxNaumannSettings::Layout& GetLayout() const { return m_layout; }
    /// The record line of the point (trailing blanks dropped); `fits` false when a coordinate does not fit.
    QString FormatRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                         const tag_OBJINFO* info, bool* fits);

private:
    bool ChooseLayout(bool reading);
    /// The message of a refused entry: asked with the show-dialog flag, else noted and written to the error file.
    void Refuse(KxNaumannSettings::Failure failure, const QString& infos);

    KxPointArray* m_pPoints = nullptr;
    KxPersistence* m_pPersist = nullptr;
    KxNaumannSettings::Layout m_layout;
    std::int64_t m_cut = 0;
    bool m_refused = false;
    bool m_writing = false;
};
