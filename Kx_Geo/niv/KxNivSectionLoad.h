#pragma once
// KxNivSectionLoad: the body of KxNivPart::Load - the sights of one section built from the records of its lines
// (from the record index of the levelling data when there is one, else read from the open file): the context of
// date, weather, instrument and staff pair from the records before the section, then each sight record with the
// running sum of the back and fore sight distances. A repeated back or fore sight overwrites the one before
// (messages 22404, 22405), its distance in the running sum too; a side shot on a change point is dropped (22408);
// a side shot after a fore sight goes in front of it. Messages go to the section's reports.

#include "rawfile/KxNivFile.h"

#include <QString>
#include <cstdint>

class KxFeedback;
class KxNivPart;
struct KxNivContextMemo;
class KxReports;
struct NIVSIGHT;

class KxNivSectionLoad
{
public:
    /// `memo` (may be null) carries the worked-out date and weather records from one section of a line to the
    /// next.
    KxNivSectionLoad(KxNivPart& part, KxNivFile& file, int checkStaves, KxNivContextMemo* memo = nullptr);

    /// 0 when the user cancelled through `dialog` (null: no progress), else 1.
    int Run(KxFeedback* dialog, double progStart, double progRange);

    /// The date and time orders of the section's settings (section "SelTimeDialog", keys "FMTDATE", "FMTTIME"): 0 "dmy",
    /// 1 "mdy", other "ymd"; 0 "HM", 1 "HMS", other "H".
    static QString DateOrder(int format);
    static QString TimeOrder(int format);
    /// The KxTime day number of a date record's name field and staff field in the orders; 0 when it does not
    /// parse.
    static double RecordTime(const QString& nameField, const QString& staffField, const QString& dateOrder,
                             const QString& timeOrder);
    /// The temperature of a weather record's name field (characters 9-12; above 900: 900 minus the value) and
    /// its pressure (characters 13-16).
    static double RecordTemperature(const QString& nameField);
    static double RecordPressure(const QString& nameField);

private:
    struct Context
    {
        double temperature = -999.0;
        double pressure = 0;
        double time = 0;
        int staff1 = -1;
        int staff2 = -1;
    };

    /// The record of `line`, from the index or the file; null for a line without a record.
    const KxNivRecord* Record(std::int64_t line);
    void ReadSettings();
    void ApplyContext(const KxNivRecord& record);
    double DateOf(const KxNivRecord& record);
    void ApplyWeather(const KxNivRecord& record);
    void TakeSight(const KxNivRecord& record, std::int64_t line);
    NIVSIGHT MakeSight(const KxNivRecord& record, int kind, bool inverted, std::int64_t line);
    /// The object-type text of the record's information; the last one made serves again for the same type
    /// without attributes (the sights of a file mostly share it).
    QString InfoText(const tag_OBJINFO& info);
    void Overwrite(NIVSIGHT& earlier, const NIVSIGHT& sight, bool withInfo, unsigned message);
    void InsertSideShot(const NIVSIGHT& sight);
    void Finish();
    void Warn(unsigned id, std::int64_t a, std::int64_t b);

    KxNivPart& m_part;
    KxNivFile& m_file;
    int m_checkStaves;
    KxNivContextMemo* m_memo;
    QString m_dateOrder;
    QString m_timeOrder;
    Context m_context;
    /// The running sum of the back and fore sight distances (20 m rule).
    double m_sum = 0;
    /// The kind of the last back or fore sight taken (0: none yet).
    int m_lastKind = 0;
    /// The record read from the file by Record.
    KxNivRecord m_scratch;
    /// The type whose text without attributes InfoText made last, and that text.
    const KxObjectType* m_infoType = nullptr;
    bool m_hasInfoText = false;
    QString m_infoText;
};
