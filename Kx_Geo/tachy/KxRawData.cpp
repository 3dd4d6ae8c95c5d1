/*
 * Reads a native Z-file in two passes and keeps what the passes share. The first pass, Preload,
 * walks the records once, cuts them into stations with line ranges and notes the instrument and
 * prism numbers met. CheckInstruments can then ask about undefined numbers, and PostLoad opens the
 * same file again and lets each selected, unread station load its lines. Both passes open and
 * close through OpenForReading and CloseAfterReading, which share a file stamp so that damage is
 * not reported twice. The tables and the refraction are made on first use and lent to the
 * stations.
 */
#include "tachy/KxRawData.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "files/KxFileName.h"
#include "platform/KxTrace.h"
#include "rawconv/KxRawPrepare.h"
#include "rawfile/KxRawFile.h"
#include "rawfile/KxZFileChoice.h"
#include "rawfile/KxZFileChoiceDecision.h"
#include "tachy/KxInstruments.h"
#include "tachy/KxPrisms.h"
#include "tachy/KxRawKeyPool.h"
#include "tachy/KxRawStation.h"
#include "tachy/KxRefraction.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <optional>
#include <numeric>
#include <stdexcept>

namespace
{
// Reads a number from a fixed column range of the code field. The error code ends in a local, so
// callers work with the returned number alone.
double RawDataBlock(const QString& codeField, int start, int length)
{
    int error = 0;
    return KxZFile::GetDoubleOfBlock(codeField, start, length, 0, &error);
}

void AddUnique(KxIntArray& array, int64_t value)
{
    if (array.FindIndex(value) < 0)
        array.Add(value);
}

// Pads to two digits, so 3 and 12 become "03, 12"; an empty list gives an empty string.
QString JoinNumbers(const std::vector<int64_t>& numbers)
{
    QStringList parts;
    for (int64_t n : numbers)
        parts << QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
    return parts.join(QStringLiteral(", "));
}
} // namespace

KxRawData::KxRawData(KxFeedback& feedback, KxReports* reports) : m_feedback(feedback), m_reports(reports) {}

KxRawData::~KxRawData()
{
    // The stations hold pointers to the tables and the refraction, so they go first. Left to the
    // member order, the tables would be destroyed before them.
    m_stations.clear();
    m_instruments.reset();
    m_instrumentsUsed.reset();
    m_prisms.reset();
    m_prismsUsed.reset();
    m_refraction.reset();
}

KxReports& KxRawData::Reports() const
{
    return kxtachy::ReportsOr(m_reports);
}

KxRawStation* KxRawData::GetStation(int64_t i) const
{
    // A negative index is a caller's error and throws, while one past the end gives null, so a
    // loop may run until null.
    if (i < 0)
        throw std::invalid_argument("KxRawData::GetStation: negative index");
    return i < GetStationCount() ? m_stations[static_cast<size_t>(i)].get() : nullptr;
}

std::unique_ptr<KxRawStation> KxRawData::SetStation(int64_t i, std::unique_ptr<KxRawStation> p)
{
    m_modified = 1;
    // GetSortedIndex notices a stale order only by its size. A replacement keeps the size but may
    // change a name, so the order must be dropped here.
    m_sortIndex.clear();
    if (p)
        p->SetTolerances(m_tolerances);
    if (i < 0) {
        m_stations.push_back(std::move(p));
        return nullptr;
    }
    // Moving the station out leaves an empty slot, which is then filled or erased. An index past
    // the end throws std::out_of_range.
    std::unique_ptr<KxRawStation> previous = std::move(m_stations.at(static_cast<size_t>(i)));
    if (p)
        m_stations[static_cast<size_t>(i)] = std::move(p);
    else
        m_stations.erase(m_stations.begin() + i);
    return previous;
}

void KxRawData::SelectAll(int on)
{
    for (auto& s : m_stations)
        s->Select(on != 0);
}

void KxRawData::UniteStations()
{
    for (size_t i = 0; i < m_stations.size(); ++i) {
        if (!m_stations[i]->IsSelected())
            continue;
        for (size_t j = i + 1; j < m_stations.size(); ++j) {
            // Names are compared exactly as stored here, while GetSortedIndex trims them first.
            KxRawStation& later = *m_stations[j];
            if (!later.IsSelected() || later.GetName() != m_stations[i]->GetName())
                continue;
            int64_t first = 0;
            int64_t last = 0;
            later.GetLineRange(&first, &last);
            m_stations[i]->ExtendLineRange(first, last);
            // Once deselected, the later station is skipped by the outer loop, so its range is not
            // handed on twice, and by PostLoad, so its lines are not read as a station of their
            // own.
            later.Select(false);
        }
    }
}

int64_t KxRawData::GetSortedIndex(int64_t i)
{
    if (m_stations.size() < 2)
        return i;
    // Built on demand and kept until the station count differs or the order is cleared. Names B,
    // A, C give the order 1, 0, 2, so sorted position 0 is station 1.
    if (m_sortIndex.size() != m_stations.size()) {
        m_sortIndex.resize(m_stations.size());
        std::iota(m_sortIndex.begin(), m_sortIndex.end(), 0);
        std::stable_sort(m_sortIndex.begin(), m_sortIndex.end(), [this](int64_t a, int64_t b) {
            return m_stations[a]->GetName().trimmed() < m_stations[b]->GetName().trimmed();
        });
    }
    return m_sortIndex.at(static_cast<size_t>(i));
}

// The file name, the tables and the collected instrument and prism numbers stay; only the stations
// and their order go.
void KxRawData::RemoveAll()
{
    m_stations.clear();
    m_sortIndex.clear();
}

KxInstruments* KxRawData::GetInstruments()
{
    if (!m_instruments)
        m_instruments = std::make_unique<KxInstruments>(1);
    return m_instruments.get();
}

KxIntArray* KxRawData::GetUsedInstruments()
{
    if (!m_instrumentsUsed)
        m_instrumentsUsed = std::make_unique<KxIntArray>();
    return m_instrumentsUsed.get();
}

// Later calls return the same table. PostLoad hands this pointer to the stations, so the table
// must outlive them.
KxPrisms* KxRawData::GetPrisms()
{
    if (!m_prisms)
        m_prisms = std::make_unique<KxPrisms>(1);
    return m_prisms.get();
}

KxIntArray* KxRawData::GetUsedPrisms()
{
    if (!m_prismsUsed)
        m_prismsUsed = std::make_unique<KxIntArray>();
    return m_prismsUsed.get();
}

// The coefficient, the settings and the project link are read only when the object is made.
// Preload already makes it, so their setters must be called before the first Preload.
KxRefraction* KxRawData::GetRefraction()
{
    if (!m_refraction) {
        m_refraction = std::make_unique<KxRefraction>(m_projectRefraction, m_settings);
        m_refraction->SetProjectLink(m_refractionLink);
    }
    return m_refraction.get();
}

// Only 1 to 99 are checked; 0 stands for the standard and needs no question. With 3 defined and 12
// not, the used numbers 0, 3, 12 ask about 12 alone.
int KxRawData::CheckInstruments()
{
    std::vector<int64_t> instruments;
    std::vector<int64_t> prisms;
    KxIntArray& usedInstruments = *GetUsedInstruments();
    KxIntArray& usedPrisms = *GetUsedPrisms();
    for (int64_t i = 0; i < usedInstruments.GetSize(); ++i) {
        const int64_t n = usedInstruments.GetAt(i);
        if (n >= 1 && n <= 99 && !GetInstruments()->IsInstrumentDefined(static_cast<int>(n)))
            instruments.push_back(n);
    }
    for (int64_t i = 0; i < usedPrisms.GetSize(); ++i) {
        const int64_t n = usedPrisms.GetAt(i);
        if (n >= 1 && n <= 99 && !GetPrisms()->IsPrismDefined(static_cast<int>(n)))
            prisms.push_back(n);
    }
    if (instruments.empty() && prisms.empty())
        return 1;
    const QString text = QStringLiteral("Folgende Instrumente / Prismen wurden noch nicht definiert:\n%1 %2\n%3 %4\n\n"
                                        "Sollen die Standards benutzt werden?|&Ja|&Abbrechen")
                             .arg(instruments.empty() ? QString() : QStringLiteral("Instrument Nr "),
                                  JoinNumbers(instruments), prisms.empty() ? QString() : QStringLiteral("Prisma Nr "),
                                  JoinNumbers(prisms));
    // Answer 1 is the first button, "Ja". Any other answer leaves the lists of used numbers as
    // they were.
    if (m_feedback.Ask(kxtachy::RawModule(), 21700, 1080, 0, text) != 1)
        return 0;
    if (!instruments.empty())
        AddUnique(usedInstruments, 0);
    if (!prisms.empty())
        AddUnique(usedPrisms, 0);
    return 1;
}

// Decides whether this reading may report damage. A first reading with damage reports it and
// leaves a stamp; a second reading of the unchanged file finds an equal stamp and stays silent;
// after an edit the stamps differ and the damage is reported again.
int KxRawData::OpenForReading(KxRawFile& file, const QString& fileName)
{
    file.SetReports(&Reports());
    if (!file.Open(fileName, 1))
        return 0;
    // The import and the conversion dialog each pre-read the file, the loading reads its stations again: a damaged
    // record is told once, counted every time. The file is hashed only to be compared with a reading that told
    // something (CloseAfterReading keeps its stamp): a file read without a message is not hashed at all.
    if (fileName != m_damageToldFile) {
        m_damageToldFile = fileName;
        m_damageToldStamp.reset();
    } else if (m_damageToldStamp) {
        std::optional<KxRawFileStamp> stamp = KxRawFileStamp::Take(fileName);
        if (stamp && stamp == m_damageToldStamp)
            file.SetReports(nullptr);
        // The newer stamp is kept even when it differs, so the next comparison is with the content
        // read now.
        m_damageToldStamp = std::move(stamp);
    }
    if (m_pkuMethod != 0)
        file.SetPkuMethod(m_pkuFile, m_pkuMethod);
    return 1;
}

// Relies on the name that OpenForReading stored last, so the two calls must enclose the reading of
// one file.
void KxRawData::CloseAfterReading(KxRawFile& file)
{
    if (file.GetWarningCount() > 0 && !m_damageToldStamp)
        m_damageToldStamp = KxRawFileStamp::Take(m_damageToldFile);
    file.Close(1);
}

int KxRawData::ImportRawFile(const KxZFileChoice& choice, int mode, int* hasTime, int* hasSubtenseBar,
                             int64_t* counts)
{
    KxRawFile file(m_feedback);
    file.SetReports(&Reports());
    // Files of a device type are converted into the native form first.
    KxRawPrepare prepare(m_feedback, &Reports());
    if (!prepare.Prepare(file, choice))
        return 0;
    // Must come before Preload, which opens the file by name through a KxRawFile of its own;
    // OpenForReading passes the method on to that object and later to PostLoad's.
    m_pkuMethod = file.GetPkuMethod(m_pkuFile);
    if (!Preload(file.GetFileName(), mode, hasTime, hasSubtenseBar, counts, 1))
        return 0;
    if (m_project)
        m_project->SetNameExt(m_fileName, 0, 1);
    return 1;
}

int KxRawData::ImportRawFile(int mode, int* hasTime, int* hasSubtenseBar, int64_t* counts)
{
    KxZFileChoiceDecision decision(false);
    if (!m_feedback.Decide(decision))
        return 0;
    return ImportRawFile(decision.choice, mode, hasTime, hasSubtenseBar, counts);
}

QString KxRawData::GetFileName() const
{
    if (!m_fileName.isEmpty() || !m_project)
        return m_fileName;
    QString name = m_project->GetName(1);
    if (name.isEmpty())
        name = m_project->GetName(0);
    if (name.isEmpty())
        return name;
    // Only the last component carries an extension: a dot in a folder name stays.
    const qsizetype separator = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1;
    // With "C:/Jobs.2/Nord.prj" the separator position is 10, so only "Nord.prj" gets the new
    // extension and the result is "C:/Jobs.2/Nord.Z". Without a separator the position is 0 and
    // the whole name is treated.
    KxFileName file(name.mid(separator));
    file.SetExtension(QStringLiteral("Z"), 0);
    return name.left(separator) + file.GetName();
}

int KxRawData::Preload(const QString& fileName, int mode, int* hasTime, int* hasSubtenseBar, int64_t* counts,
                       int report)
{
    kxw::Trace(QStringLiteral("RawData.Preload: FileName=%s"), fileName);
    KxRawFile file(m_feedback);
    if (!OpenForReading(file, fileName))
        return 0;
    // Only after a successful open, so a file that cannot be opened leaves the earlier stations in
    // place.
    RemoveAll();
    GetInstruments();
    GetPrisms();
    GetRefraction();
    KxIntArray& usedInstruments = *GetUsedInstruments();
    KxIntArray& usedPrisms = *GetUsedPrisms();
    // The caller's array needs room for 100 entries, one for each instrument number from 0 to 99.
    if (counts)
        std::fill(counts, counts + 100, 0);
    int timeFound = 0;
    int barFound = 0;
    bool observations = false;
    bool zeniths = false;
    // The station being gathered. It becomes a KxRawStation only when its end is known and at
    // least one of its observations suited the mode.
    struct Open
    {
        QString name;
        tag_OBJINFO info;
        int64_t first = 0;
        int instrument = 0;
        bool usable = false;
        int64_t dateLine = 0;
        int64_t weatherLine = 0;
    };
    std::optional<Open> open;
    int64_t lastLine = 0;
    int64_t dateLine = 0;
    int64_t weatherLine = 0;
    // Does not reset the open station; the caller must reset or replace it, or a later call would
    // add it again.
    const auto closeStation = [&](int64_t last) {
        if (!open || !open->usable)
            return;
        m_stations.push_back(std::make_unique<KxRawStation>(open->name, open->info, open->first, last));
        m_stations.back()->SetTolerances(m_tolerances);
        m_stations.back()->SetContextLines(open->dateLine, open->weatherLine);
    };
    KxRawRecord record;
    for (int64_t line = 1;; ++line) {
        // The names and line information of the measurements are the stations' to read.
        const int code = file.ReadCodes(record, static_cast<uint64_t>(line));
        if (code < 0)
            break;
        lastLine = line;
        if (KxRawStation::EndsStretch(record)) {
            // The readings after a station record that is not taken belong to no station known.
            closeStation(line - 1);
            open.reset();
        } else if (code == 10) {
            closeStation(line - 1);
            // Takes the date and weather lines last seen before this station record; those that
            // follow within the station are not among its context lines.
            open = Open{record.name, tag_OBJINFO{record.info.pObjType, record.info.attributes}, line,
                        static_cast<int>(RawDataBlock(record.codeField, 0, 2)), false, dateLine, weatherLine};
            // Noted even if the station is dropped later, whereas prism numbers are noted only for
            // usable observations.
            AddUnique(usedInstruments, open->instrument);
        } else if (code == 4) {
            m_jobName = record.name.trimmed();
            // Zeros are stripped before the cut to length, so "000123" becomes "123" and a name of
            // zeros only becomes empty.
            while (m_jobName.startsWith(u'0'))
                m_jobName.remove(0, 1);
            m_jobText = record.codeField.left(7).trimmed();
            while (m_jobText.startsWith(u'0'))
                m_jobText.remove(0, 1);
            m_jobName.truncate(16);
            m_jobText.truncate(7);
        } else if (code == 5) {
            timeFound = 1;
            dateLine = line;
        } else if (code == 6) {
            weatherLine = line;
        } else if (code >= 20 && code <= 99 && code % 10 <= 4) {
            // Observation codes run from 20 to 99 with a last digit of 0 to 4: 24 counts and has
            // kind 2, 25 does not.
            observations = true;
            const int kind = code / 10;
            bool usable = mode == 0;
            if (mode == 1) {
                // One date record anywhere earlier in the file is enough; the flag is not reset at
                // a new station.
                usable = timeFound != 0;
                zeniths = zeniths || (usable && (kind == 2 || kind == 4) && record.values[2] > 0.5);
            } else if (mode == 2 && (kind == 2 || kind == 4) && record.values[2] > 200) {
                // A zenith value above 200 marks face II: 299.8 makes the station usable, 100.2
                // does not.
                usable = true;
                zeniths = true;
                if (open && counts && open->instrument >= 0 && open->instrument <= 99)
                    ++counts[open->instrument];
            }
            if (usable) {
                AddUnique(usedPrisms, static_cast<int64_t>(RawDataBlock(record.codeField, 0, 2)));
                if (code >= 90)
                    barFound = 1;
                if (open)
                    open->usable = true;
            }
        }
    }
    // No record follows the last station, so its range ends at the last line read.
    closeStation(lastLine);
    m_damagedRecords = file.GetWarningCount();
    CloseAfterReading(file);
    if (hasTime)
        *hasTime = timeFound;
    if (hasSubtenseBar)
        *hasSubtenseBar = barFound;
    m_fileName = fileName;
    m_modified = 0;
    // Without a report the result 1 means only that the file was read; the caller has to look at
    // the station count itself.
    if (!report)
        return 1;
    // Zero means no message. The texts tell apart a file without observations, mode 1 without a
    // date record or without zenith angles, and mode 2 without a face II zenith angle.
    unsigned text = 0;
    if (!observations)
        text = 24100;
    else if (m_stations.empty())
        text = mode == 1 ? (timeFound ? (zeniths ? 0 : 24103) : 24102) : mode == 2 ? 24101 : 0;
    if (text != 0)
        m_feedback.Ask(kxtachy::RawModule(), 21870, 1090, 1, text, fileName);
    return m_stations.empty() ? 0 : 1;
}

int KxRawData::PostLoad(int fDate, int fTime, double start, double range, const KxRawParams* params, int subtenseBar,
                        int64_t* errorCount)
{
    kxw::Trace(QStringLiteral("KxRawData.PostLoad: Stations= %Id"), GetStationCount());
    if (m_stations.empty())
        return 1;
    // Nothing is left to read, so the file is not opened. On this path, as with no stations,
    // errorCount is not written, so the caller should preset it.
    if (std::all_of(m_stations.begin(), m_stations.end(), [](const auto& s) { return s->GetState() >= 1; }))
        return 1;
    KxRawFile file(m_feedback);
    if (!OpenForReading(file, m_fileName))
        return 0;
    // Every station counts, skipped ones too, so progress ends at start plus range: four stations
    // over a range of 100 take 25 each.
    const double share = range / static_cast<double>(m_stations.size());
    int64_t warnings = 0;
    kxw::Trace(QStringLiteral("KxRawData.PostLoad: Z-File= %s"), m_fileName);
    kxw::Trace(QStringLiteral("KxRawData.PostLoad: Len= %.3f StCount= %Id"), share, GetStationCount());
    double at = start;
    // The prism table does not change while the stations load: what one station looked up serves the next.
    const KxRawStation* loadedBefore = nullptr;
    // Points observed from several stations: their readings share one text of each key.
    KxRawKeyPool keys;
    for (size_t i = 0; i < m_stations.size(); ++i) {
        KxRawStation* station = m_stations[i].get();
        if (station->GetState() != 0 || !station->IsSelected()) {
            at += share;
            continue;
        }
        kxw::Trace(QStringLiteral("KxRawData.PostLoad: GetStation= %Id"), static_cast<int64_t>(i));
        // The tables, refraction, reports, path and parameters are all set before LoadFile, which
        // reads the station with them.
        station->SetInstruments(GetInstruments(), GetUsedInstruments(), GetPrisms(), GetUsedPrisms(), subtenseBar);
        if (loadedBefore)
            station->TakePrismCounts(*loadedBefore);
        loadedBefore = station;
        kxw::Trace(QStringLiteral("KxRawData.PostLoad: SetInstruments(): m_pInstr=%x m_pPrism=%x"),
                   reinterpret_cast<quintptr>(m_instruments.get()), reinterpret_cast<quintptr>(m_prisms.get()));
        station->SetRefraction(GetRefraction(), fDate, fTime);
        kxw::Trace(QStringLiteral("KxRawData.PostLoad: SetRefraction(): m_pRefra=%x fDate=%d fTime=%d"),
                   reinterpret_cast<quintptr>(m_refraction.get()), fDate, fTime);
        station->SetReports(m_reports);
        station->SetFeedback(&m_feedback);
        station->SetPath(m_fileName);
        if (params)
            station->SetParams(*params);
        KxReports& reports = Reports();
        reports.StartSumReport();
        // Within a summary the caller already runs, the count holds what came before as well.
        const int64_t before = reports.GetSumCount(2);
        const int loaded = station->LoadFile(file, at, share, &keys);
        kxw::Trace(QStringLiteral("KxRawData.PostLoad: After LoadFile: Station= %s"), station->GetName().trimmed());
        // Adds only this station's share: a count of 3 before and 5 after adds 2.
        warnings += reports.GetSumCount(2) - before;
        if (errorCount)
            *errorCount = warnings;
        // Ended before the result is checked, so a failed or cancelled station does not leave its
        // summary open.
        reports.EndSumReport(QString());
        // Stations loaded so far stay in the list, and errorCount already holds the warnings up to
        // and including this one.
        if (!loaded) {
            CloseAfterReading(file);
            return 0;
        }
        at += share;
    }
    CloseAfterReading(file);
    return 1;
}
