#pragma once
// KxRawRW5File: converts the total-station records of one RW5 field book (raw type 24, "*.RW5") into records of
// the native raw file. "OC" and "--Resection" give stations, "LS" instrument and target heights, "TR", "SS", "BD",
// "BR", "FD", "FR", "BK" and "--Reading" observations (target, slope distance, horizontal and zenith angle), each
// with the object type of its description, with LoadLines a line status (1 start, 2 vertex, 3 end, 9 close) and
// the attributes of the attribute records read since the last observation. The mode record "MO" gives the units:
// "UN0" US survey feet, "UN1" metres; "AU0" degrees (DDD.MMSS), "AU1" gon. An observation is written when the
// next station or observation comes, or at the end of the file.
//
// The warnings of the field book (6358, 6359, 7579) name the module "RW5File". The protocol pass (`protocol`)
// writes nothing into the native file and asks nothing, but writes the warnings again.

#include "rawconv/KxRawConverter.h"
#include "rawconv/KxRawRW5Options.h"

#include <QString>
#include <QSet>

class KxFeedback;
class KxFile;

class KxRawRW5File : public KxRawConverter
{
public:
    KxRawRW5File(KxRawFile& target, KxRawConvLog& log, KxFeedback& feedback, const KxRawRW5Options& options)
        : KxRawConverter(target, log), m_feedback(feedback), m_options(options)
    {
    }

    /// Converts the open source file; 0 when writing a record failed (the rest of the file is skipped), else 1.
    int Reformat(KxFile& source, bool protocol);

    /// 1 when the file has a job ("JB"), a mode ("MO"), a station ("OC") and an observation record; else 0, with
    /// `showMessage` message 7576 (module "RW5File"). A file that does not open gives 0 without a message.
    static int IsRW5RawFile(const QString& path, int showMessage, KxFeedback& feedback);
    /// 24 when IsRW5RawFile accepts the file, else 0.
    static int GetRawTypeNew(const QString& path, int showMessage, KxFeedback& feedback);
    /// 1 and the text after `code` when a field from field 1 on, cut before its first "--", begins with `code`
    /// (the first such field); else 0.
    static int FindField(const QString& record, const QString& code, QString& value);
    /// The attribute string of `info` from the pairs by the attribute numbers of the options.
    void SetTargetAttributes(tag_LINEINFO& info, const KxRW5Records::Pairs& pairs) const;

private:
    /// The conversion of the lines, under the module "RW5File".
    int ReformatLines(KxFile& source, bool protocol);
    void ReadUnits(KxFile& source, bool protocol);
    int ReadStation(const QString& line, int kind, int64_t number, KxFile& source, bool protocol);
    void ReadHeights(const QString& line);
    int ReadObservation(const QString& line, int kind, int64_t number, KxFile& source, bool protocol);
    void ReadDescription(const QString& line);
    void SetLineStatus(const QString& code, const QString& control);
    double Angle(const QString& text) const;
    /// Writes the pending observation (outside the protocol pass); 0 when writing failed.
    int WritePending(KxFile& source, bool protocol);

    KxFeedback& m_feedback;
    const KxRawRW5Options& m_options;
    double m_unit = 1.0;
    bool m_gon = false;
    bool m_stationValid = false;
    bool m_pending = false;
    bool m_resection = false;
    QString m_station;
    KxRW5Records::Pairs m_pairs;
    /// The codes whose line was started and has not ended.
    QSet<QString> m_openLines;
};
