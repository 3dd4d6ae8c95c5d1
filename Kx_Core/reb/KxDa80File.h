#pragma once
// KxDa80File: the WSV point file "Datenart 80" (type 38) of waterway points: only points whose names begin with
// "W" (or "w") take part. A written file begins with a header record (the number of waterway points, the date of
// writing, the office code, the file name); every point record holds the name (characters 1-5 in columns 1-5,
// 6-16 in 10-20), the object code (columns 6-8), x and y in millimetres (21-30, 31-40), the height in 0.1 mm
// (48-54, only when valid) and seven info slots that are fixed values of the file or attributes of the points
// (KxDa80Settings; the user confirms them in the dialog "DA 080 (WSV Punktdatei)", KxDa80Decision).
//
// Opening refuses a file without waterway points (6073 when loading, 6075 when saving; in batch the error file),
// asks before saving when only some points are waterway points (6076), and refuses to work while point names are
// limited to eight characters (6074: the settings page may be opened to change that). Dates come from the suite's
// clock (kxw::Clock).

#include "reb/KxDa80Settings.h"
#include "stdfile/KxStdFile.h"

#include <QString>
#include <array>
#include <cstdint>

class KxPersistence;
class KxPointArray;

class KxDa80File : public KxStdFile
{
public:
    static constexpr int kRecordLength = 80;

    /// `points`: the project's point store (counted when saving; may be null).
    KxDa80File(KxPointArray* points, int type);

    /// Reads text line `record`: a waterway record (not line 1) gives its name, validity 3 (7 with a height),
    /// x, y, z and the object code with the attributes of the attribute slots; other lines validity 0.
    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    /// Writes a waterway point (the header before the first); other points are passed over. 1, 0 on a failure.
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// Mode 1 loads, any other mode saves (4 replace, 5 append). 1 when open, 0 when refused or cancelled.
    int Open(const QString& path, int mode) override;
    /// Message 6079 with the number of records whose attributes were cut (dialog on only), then closes.
    int Close(int mode = 0) override;

    /// The settings chain whose keys replace the default items at Open (not owned; null: the defaults).
    void SetPersist(KxPersistence* persist) { m_pPersist = persist; }
    /// Hands over the layout of the seven slots, the record template with the fixed values and the office code.
    void SetInfoLayout(const std::array<KxDa80Settings::Layout, KxDa80Settings::kSlots>& layout,
                       const QString& recordTemplate, const QString& office);
    /// Counts the points of the store and those whose names begin with "W" or "w".
    void CountWaterwayPoints(std::int64_t* all, std::int64_t* waterway) const;
    /// The 16-character name of a record (columns 1-5 and 10-20, blanks of columns 17-20 read as "0").
    static QString SplitName(const char16_t* record);
    /// Columns 1-20 of a record: the name and the object code (`code`, read as a whole number).
    static void FormatNameAndCode(const QString& name, const QString& code, char16_t* record);

    const QString& GetOffice() const { return m_office; }
    std::int64_t GetCutCount() const { return m_nCut; }

private:
    /// Loading: the office code of line 1 and the waterway lines; false (after the message) without any.
    bool PreScan();
    bool CheckSaving();
    bool CheckNameLimit();
    bool ChooseSettings(bool loading);
    /// Message or batch note `textId` (picture) with arguments; the answer (2 in batch).
    std::int64_t Say(unsigned textId, unsigned picture, const QString& argument);
    bool WriteHeader();

    KxPointArray* m_pPoints;
    KxPersistence* m_pPersist = nullptr;
    QString m_office;
    QString m_template;
    std::array<KxDa80Settings::Layout, KxDa80Settings::kSlots> m_layout{};
    std::int64_t m_nWaterway = 0;
    std::int64_t m_nWritten = 0;
    std::int64_t m_nCut = 0;
    bool m_bWriting = false;
};
