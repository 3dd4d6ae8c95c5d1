#pragma once
// KxRawTopconConverter: converts Topcon FC2 (raw type 7), FC6/GTS7 (17) and RAW files (20) into records of the
// native raw file. FC2 files arrive in units ended by "_" (the driver opens them so): the unit's first character
// is its type ("!" project ... "'" station, "+" target, "," target height, " " a measurement whose second
// character is its kind), a backquote restarts its content. FC6/GTS7 lines
// hold a keyword and fields separated by blanks or commas: "JOB ", "NAME ", "INST ", "DATE ", "ATMOS "/"TEMP ",
// "UNITS " (feet, sexagesimal degrees), "STN " (station, instrument height, code), the targets "BS ", "FS ",
// "SS " and "RES_OBS " (name, target height), the observations "HV ", "SD ", "HD ", "OFFSET" (eccentricities)
// and "NOTE". Nine settings name the fields of the target's point type and attributes 1 to 8 (a number above 1:
// that field of the target record; 1: the text of the next "NOTE"). Resection targets, which precede their
// station, are written right after it. RAW lines hold a record type and comma-separated items, each a tag of
// two characters and its value: "JB" (date "DT", time "TM"), "OC" (station "OP"), "LS" (instrument height "HI",
// target height "HR"), "BK" (back sight "BP", "BS"), "SS" (target "FP", direction "AR", zenith angle "ZE" in
// degrees, slope distance "SD"), "OF" (offsets "LR" across and "HD" along the sight); a kind met again starts a
// new target.

#include "rawconv/KxRawConverter.h"

#include <array>
#include <vector>

class KxRawTopconConverter : public KxRawConverter
{
public:
    using KxRawConverter::KxRawConverter;

    /// Converts the open FC6/GTS7 file with the nine field settings; 0 when writing failed, else 1.
    int ReformatTopcon6(KxFile& source, const std::array<int, 9>& settings);

    /// Converts the open FC2 file (read with "_" as line end); 0 when writing failed, else 1.
    int ReformatTopcon2(KxFile& source);
    /// Converts the open RAW file; its records are written without the device file. 0 when writing failed.
    int ReformatTopconRaw(KxFile& source);

    /// The Topcon variant of the file: 7 FC2 (three underscores among the first 80 characters of line 1), 21 the
    /// levelling records (line 1 begins "b," or "c,"), else 17 FC6/GTS7 or 20 RAW as the first line beginning
    /// "STN " or "SS," comes; else 0, on 0 with `showMessage` message 5902 (module "Topcon").
    static int DetectTopconType(const QString& path, int showMessage, KxFeedback& feedback);

private:
    int ReadFc2Unit(const QString& unit, int64_t number, KxFile& source);
    void ReadFc2Measurement(const QString& unit, int64_t number, KxFile& source);
    int ReadRawItem(const QString& record, const QString& tag, const QString& value, int64_t line);
    int SaveRaw();
    int SaveRawPending();
    int ReadLine(const QString& keyword, const QStringList& fields, int64_t line, KxFile& source);
    int ReadStation(const QStringList& fields, int64_t line, KxFile& source);
    int ReadTarget(const QString& keyword, const QStringList& fields, int64_t line, KxFile& source);
    void ReadOffset(const QStringList& fields, int64_t line, KxFile& source);
    int SavePending(KxFile& source);
    double Angle(const QString& field) const;
    double Distance(const QString& field) const;

    std::array<int, 9> m_settings{};
    std::vector<KxRawConvState> m_resection;
    bool m_pendingIsResection = false;
    bool m_instrumentHeightInUse = false;
    double m_instrumentHeight = 0.0; ///< mm, of the last station
    double m_distanceFactor = 1.0;
    bool m_sexagesimal = false;
};
