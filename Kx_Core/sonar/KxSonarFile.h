#pragma once
// KxSonarFile: the soundings of a bathymetric file (*.B, type 10, read only). A start record ("1" in column 1)
// carries the date of the run in columns 9-14 (day, month, year of the century); a sounding ("2") its record number
// (2-7), time (9-14), x east (15-26), y north (27-38), height (39-50) and tide correction (51-62). A sounding before
// any start record since record 1 gives no point and a line in the error file (6103). The names are running numbers
// from a start, the record numbers or the times; the object type and the date and time attributes come from the
// settings (KxSonarSettings), asked in "Peildaten von B-Datei" (KxSonarDecision).
//
// UI thread only.

#include "objects/KxObjectType.h"
#include "sonar/KxSonarSettings.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxTime.h"

#include <QString>

class KxPersistence;

class KxSonarFile : public KxStdFile
{
public:
    static constexpr int kType = 10;
    static constexpr int kLineLength = 64;
    static constexpr unsigned kNoSavingText = 6101;
    static constexpr unsigned kNoStartText = 6103;

    KxSonarFile();
    ~KxSonarFile() override;

    /// Writing (4, 5) is refused with 6101; reading takes the settings (asked, or the stored ones in batch use).
    int Open(const QString& path, int mode) override;
    /// Line `record`: validity 7 for a sounding, 0 for any other line. The line's length, 0 for an empty line,
    /// negative past the end.
    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    /// Nothing is written: 0.
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;

    void SetPersist(KxPersistence* persist) { m_pPersist = persist; }
    /// The settings the soundings are read with (TAKE off empties the attribute names).
    void SetSettings(const KxSonarSettings& settings);
    /// Names in the time form of eight-character names ("        hh:mm:ss").
    void SetShortNames(bool shortNames) { m_bShortNames = shortNames; }

protected:
    /// Refuses writing with 6101 under the help id; true for a reading mode.
    bool RefuseWriting(int mode, unsigned helpId);
    KxPersistence* m_pPersist = nullptr;

private:
    QString SoundingName(const QString& line);

    KxSonarSettings m_settings;
    std::int64_t m_start = 1;
    std::int64_t m_running = 1;
    tag_OBJINFO m_info;
    bool m_bStartSeen = false;
    bool m_bShortNames = false;
    KxTime m_time;
};
