#pragma once
// KxGpsFieldbook: the field record ("Messprotokoll") of a receiver's measurement file in the list file. The reader
// of the file's GNSS type hands over its context, its reference stations and their rovers; the list holds a title
// block with the file, the 36 free header strings (label and entry of the rows 11-16, 21-26, 31-36) and the job
// with its local ellipsoid ("Gps.Fieldbook1"), one block per reference station with its antenna height, geographic
// and grid position and a line per rover with its measured position and code ("Gps.Fieldbook2"), and an end block
// with the counts ("Gps.Fieldbook3"). The Trimble DC type (21) has such a fieldbook reader; a JobXML job (type 26)
// lists its field book in the blocks of its own report (KxGpsJobXMLFile::FieldbookReport).

#include <QString>
#include <QStringList>
#include <memory>

class KxFeedback;
class KxGpsFile;
class KxReportHeader;
class KxReports;

class KxGpsFieldbook
{
public:
    static constexpr int kHeaderStrings = 36;

    KxGpsFieldbook(KxReports& reports, KxFeedback& feedback);

    /// The reader that can list the fieldbook of `type` for `path`, owned by the caller; null for a type without
    /// one (no message).
    static std::unique_ptr<KxGpsFile> CreateReader(const QString& path, unsigned type, KxFeedback& feedback);
    /// The 36 header strings of `header`: for every row of the pages "Projekt", "Trupp", "Messung" its label, then
    /// its current entry.
    static QStringList HeaderStrings(const KxReportHeader& header);

    /// Lists the fieldbook of `path` of GNSS type `type` and shows the list: 1 then, also when the file cannot
    /// be opened (nothing listed); 0 when the type has no fieldbook reader.
    int List(const QString& path, unsigned type, const QStringList& header);

private:
    void Report(KxGpsFile& reader, const QString& path, const QStringList& header);
    void SetTitle(const QString& path, const QStringList& header);
    void SetContext(KxGpsFile& reader);
    bool SetReference(KxGpsFile& reader, const QString& name);
    void SetRover(KxGpsFile& reader, const QString& name);

    KxReports& m_reports;
    KxFeedback& m_feedback;
};
