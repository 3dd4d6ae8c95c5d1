/*
 * Turns a folder of epoch files into a dated list and sets the mark heights of two or three chosen
 * epochs side by side. ReadFolder fills and sorts the epoch vector; the ticks from DefaultTicks
 * and those passed to Compare are positions in that sorted vector, so ticks made before a new
 * ReadFolder no longer fit. Compare puts the ticked epochs into three slots, gathers one row per
 * mark name and hands both to WriteList, which sets the named values of the report list. The rows
 * and slots point into the epoch vector, so it must not change while Compare runs.
 */
#include "deformation/KxStructureComparison.h"

#include "app/KxReports.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <map>

namespace kxstructurecomparison
{
// Temperatures from this limit up are printed as an empty field instead of a number.
constexpr double kUnsetTemperature = 1e100;

QString Day(double time)
{
    KxTime t;
    t.SetTime(time, 0);
    return t.Format(QStringLiteral("%2d.%2m.%4Y"));
}

QString Temperature(double value)
{
    return value >= kUnsetTemperature ? QString() : FormatDouble(value, 6);
}

QString Height(const KxStructureMark* mark)
{
    return mark ? FormatDouble(mark->height, 6) : QString();
}
} // namespace kxstructurecomparison

KXW_REGISTER_RESOURCES(KxStructureComparison)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 28907, QStringLiteral("Please select two or three projects for the comparison."));
    r.AddString(module, 28908, QStringLiteral("The list template Geo.CompareStructs is missing: no list was written."));
}

std::size_t KxStructureComparison::ReadFolder(const QString& folder, const ProjectReader& projects)
{
    m_folder = folder;
    m_epochs.clear();
    const QDir dir(folder);
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& file : files) {
        KxStructureEpoch epoch;
        bool read = false;
        if (KxStructureEpochFile::IsProjectName(file.fileName())) {
            read = projects && projects(file.filePath(), epoch);
            // A time below -1e19 counts as not set by the reader, and the file name is tried
            // instead. When the name holds no date either, the time stays as it is and the epoch
            // sorts ahead of the dated ones.
            if (read && epoch.time < -1e19) KxStructureEpochFile::DateFromProjectName(file.fileName(), epoch.time);
        } else {
            read = KxStructureEpochFile::Read(file.filePath(), epoch);
        }
        if (!read) continue;
        epoch.fileName = file.fileName();
        m_epochs.push_back(std::move(epoch));
    }
    // The folder was walked in name order: equal dates keep it.
    std::stable_sort(m_epochs.begin(), m_epochs.end(),
                     [](const KxStructureEpoch& a, const KxStructureEpoch& b) { return a.time < b.time; });
    return m_epochs.size();
}

std::vector<bool> KxStructureComparison::DefaultTicks() const
{
    std::vector<bool> ticks(m_epochs.size(), false);
    if (ticks.size() < 2) return ticks;
    ticks.front() = true;
    // The entries may coincide: with two epochs size - 2 is the first one again, so two are
    // ticked; with five, positions 0, 3 and 4 are ticked. The result stays within the two or three
    // that Compare accepts.
    ticks[ticks.size() - 1] = true;
    ticks[ticks.size() - 2] = true;
    return ticks;
}

int KxStructureComparison::Compare(const std::vector<bool>& ticked, double today, KxReports& reports,
                                   KxFeedback& feedback)
{
    std::vector<const KxStructureEpoch*> chosen;
    // Both lengths bound the loop, so a tick list of another length is cut off or read as unticked
    // at its end. Walking in vector order keeps the chosen epochs in date order whatever order
    // they were ticked in.
    for (std::size_t i = 0; i < ticked.size() && i < m_epochs.size(); ++i)
        if (ticked[i]) chosen.push_back(&m_epochs[i]);
    if (chosen.size() < 2 || chosen.size() > 3) {
        feedback.Ask(QStringLiteral("DefoDlg"), 28900, 1085, 0, 28907u);
        return 0;
    }
    // The latest epoch is placed in the third slot even when only two are chosen, so the
    // difference of slots 3 and 1 spans the whole period in both cases.
    const std::array<const KxStructureEpoch*, 3> epochSlots = {chosen[0], chosen.size() == 3 ? chosen[1] : nullptr,
                                                          chosen.back()};
    // One row per mark name with a height in any slot, in exact (case-sensitive) character order.
    std::map<QString, Row> byName;
    for (std::size_t k = 0; k < epochSlots.size(); ++k) {
        if (!epochSlots[k]) continue;
        for (const KxStructureMark& mark : epochSlots[k]->marks) {
            Row& row = byName[mark.name];
            row.name = mark.name;
            // The first mark of a name within an epoch wins; later ones with the same name in that
            // epoch are ignored.
            if (!row.marks[k]) row.marks[k] = &mark;
        }
    }
    if (byName.empty()) {
        feedback.Ask(QStringLiteral("DefoDlg"), 28760, 1085, 0, 28752u);
        return 0;
    }
    std::vector<Row> rows;
    for (auto& [name, row] : byName)
        rows.push_back(row);
    if (!reports.LoadTemplate(QStringLiteral("Geo.CompareStructs"), 1)) {
        QString note;
        kxw::StringTable::Load(28908, note);
        reports.WriteError(1, QStringLiteral("DefoDlg"), note);
        return 1;
    }
    WriteList(epochSlots, rows, today, reports);
    return 1;
}

void KxStructureComparison::WriteList(const std::array<const KxStructureEpoch*, 3>& epochSlots,
                                      const std::vector<Row>& rows, double today, KxReports& reports) const
{
    using namespace kxstructurecomparison;
    const QFileInfo folder(m_folder);
    const QString structure = folder.fileName();
    // The track is the name of the parent folder, and both names are cut at their first dot:
    // North.1/Bridge.2 gives North and Bridge. The folder path must not end in a slash, because
    // QFileInfo then returns an empty file name.
    const QString track = QFileInfo(folder.absolutePath()).fileName();
    reports.SetListValue(QStringLiteral("$TRACK"), track.section(u'.', 0, 0));
    reports.SetListValue(QStringLiteral("$STRUCT"), structure.section(u'.', 0, 0));
    reports.SetListValue(QStringLiteral("$DATE"), Day(today));
    for (std::size_t k = 0; k < epochSlots.size(); ++k) {
        const KxStructureEpoch* e = epochSlots[k];
        const QString n = QString::number(k + 1);
        // An empty slot still gets its fields set, as empty strings, so the second column is blank
        // when two epochs are compared.
        reports.SetListValue(QStringLiteral("$DATE") + n, e ? Day(e->time) : QString());
        reports.SetListValue(QStringLiteral("$USER") + n, e ? e->observer : QString());
        reports.SetListValue(QStringLiteral("AIRTEMP") + n, e ? Temperature(e->airTemperature) : QString());
        reports.SetListValue(QStringLiteral("CONCTEMP") + n, e ? Temperature(e->concTemperature) : QString());
    }
    for (const Row& row : rows) {
        // The remark comes from the latest epoch that has the mark. The pointer is never null,
        // since Compare creates a row only when it finds the mark in some slot.
        const KxStructureMark* last = row.marks[2] ? row.marks[2] : row.marks[1] ? row.marks[1] : row.marks[0];
        reports.SetListValue(QStringLiteral("$NAME"), row.name);
        reports.SetListValue(QStringLiteral("$REMARK"), last->remark.section(u'|', 0, 0));
        for (std::size_t k = 0; k < 3; ++k)
            reports.SetListValue(QStringLiteral("HEIGHT") + QString::number(k + 1), Height(row.marks[k]));
        // Later height minus earlier height, so a sinking mark comes out negative: 10.250 in slot
        // 1 and 10.247 in slot 3 give -0.003. The field is blank unless both slots have the mark.
        auto difference = [&row](std::size_t a, std::size_t b) {
            return row.marks[a] && row.marks[b] ? FormatDouble(row.marks[a]->height - row.marks[b]->height, 6)
                                                : QString();
        };
        reports.SetListValue(QStringLiteral("HDIFF31"), difference(2, 0));
        reports.SetListValue(QStringLiteral("HDIFF32"), difference(2, 1));
    }
    reports.OutputList(1);
}
