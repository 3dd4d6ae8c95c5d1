// KxAxesFacade: the native alignment file of the collection (format code 2000), which the project reads and writes
// as its data kind "A". The file is read once with its lines grouped by name, one alignment per name; it is written
// into a temporary file beside the target that replaces it only when complete (KxFile::Close); a save stopped or
// failed part-way drops it and says that the old file stays.

#include "axis/KxAxesFacade.h"

#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisStandardFile.h"
#include "files/KxFile.h"
#include "platform/KxClock.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"
#include "utilities/KxTime.h"

#include <QDateTime>

namespace kxaxesfacadestandard
{
/// Core settings: the comment header of native alignment files (1: written) and the encoding of written files.
constexpr unsigned kHeaderSetting = 27;
constexpr unsigned kEncodingSetting = 37;
/// KxFile: open for writing, replacing the content without a question.
constexpr int kOverwrite = 4;
constexpr unsigned kNoNameText = 18413;
constexpr unsigned kNotFittingText = 18445;
constexpr unsigned kNotSavedText = 18446;
constexpr unsigned kHelp = 18000;
constexpr unsigned kWarningPicture = 1085;

KxTime Now()
{
    const QDateTime now = kxw::Clock::Current().Now();
    KxTime time;
    time.SetTime(now.date().year(), now.date().month(), now.date().day(), now.time().hour(), now.time().minute(),
                 now.time().second());
    return time;
}

bool Percent(KxFeedback& feedback, std::size_t done, std::size_t total)
{
    return feedback.Progress(static_cast<double>(done) * 100.0 / static_cast<double>(total));
}
} // namespace kxaxesfacadestandard

int KxAxesFacade::ReadStandard(const QString& path, KxFeedback& feedback,
                               std::vector<std::unique_ptr<KxAxis>>& read) const
{
    using namespace kxaxesfacadestandard;
    std::vector<KxAxisStandardFile::Group> groups;
    // A file that cannot be opened holds no name either.
    KxAxisStandardFile::Read(path, groups);
    if (groups.empty()) {
        feedback.Ask(Module(), kHelp, kWarningPicture, 0, kNoNameText, path, GetNextAxisName());
        return 0;
    }
    KxReports* reports = Services().GetReports(0);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (!Percent(feedback, i, groups.size())) return 0;
        auto axis = std::make_unique<KxAxis>(groups[i].name);
        // The join findings of the check go to the error file; the alignment keeps no pointer to the reports.
        axis->SetReports(reports);
        KxAxisStandardFile::Fill(groups[i], *axis, 1);
        const int loaded = axis->CheckLoaded(0);
        axis->SetReports(nullptr);
        if (!loaded) return 0;
        read.push_back(std::move(axis));
        if (!Percent(feedback, i + 1, groups.size())) return 0;
    }
    return 1;
}

int KxAxesFacade::WriteStandard(const QString& path, int selectedOnly, KxFeedback& feedback)
{
    using namespace kxaxesfacadestandard;
    if (m_entries.empty()) return 1;
    // Checked before the file is touched: a value written across its column would read back as another
    // alignment or none, and the old file stays as it was.
    for (const auto& entry : m_entries) {
        const KxAxis& axis = *entry->axis;
        if ((!selectedOnly || axis.IsSelected()) && !KxAxisStandardFile::Fits(axis)) {
            feedback.Ask(Module(), kHelp, kWarningPicture, 0, kNotFittingText, axis.GetName(), path);
            return 0;
        }
    }
    KxCoreServices& services = Services();
    KxFile file;
    file.SetFeedback(&feedback);
    // Written in one go: in blocks; a failed block shows at the next write or at Close.
    file.SetWriteBuffered(true);
    if (!file.Open(path, kOverwrite)) return 0;
    file.SetEncoding(services.GetSetting(kEncodingSetting));
    int done = 1;
    if (services.GetSetting(kHeaderSetting) == 1) {
        KxTime now = Now();
        for (const QString& line :
             KxAxisStandardFile::HeaderLines(KxAxisStandardFile::HeaderProgram(services.ProgramServices().GetAppName()),
                                             now.FormatDate(), now.FormatTime()))
            if (done && !file.Write(line, 0)) done = 0;
    }
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; done && i < count; ++i) {
        if (!Percent(feedback, i, count)) done = 0;
        const KxAxis& axis = *m_entries[i]->axis;
        const int doIt = !selectedOnly || axis.IsSelected() ? 1 : 0;
        kxw::Trace(QStringLiteral("Axes.SaveFile: i=%Id AxisCount=%Id DoIt=%d Name=%s"), static_cast<std::int64_t>(i),
                   static_cast<std::int64_t>(count), doIt, axis.GetName());
        if (done && doIt && !axis.SaveStandard(&file)) done = 0;
        if (done && !Percent(feedback, i + 1, count)) done = 0;
    }
    ClearSel();
    if (!done) {
        // A stop or a failure part-way: the alignments written so far do not replace the old file.
        file.Close(KxFile::kDiscard);
        feedback.Ask(Module(), kHelp, kWarningPicture, 0, kNotSavedText, path);
        return 0;
    }
    // An empty file (alignments without horizontal elements) is kept: it is what was asked for.
    return file.Close(1) ? 1 : 0;
}
