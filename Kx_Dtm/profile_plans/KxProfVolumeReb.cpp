// KxProfVolumeReb: the control data file of a volume run after REB 21.013.

#include "profile_plans/KxProfVolumeReb.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "axis/formats/KxAxisRebFile.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfExchangeWriter.h"
#include "profile/formats/KxProfReb66File.h"
#include "profile_plans/KxProfVolume.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxprofvolumereb
{
const QString kLineEnd = QStringLiteral("\r\n");
constexpr int kWidth = 80;
// Horizon codes run from 0 to 99. This is both the size of the count array and the bound of the
// loop over it in MakeLines, so the two must change together.
constexpr int kHorizons = 100;
constexpr int kCrossSections = 3;
/// The 67 record's field of the largest extension: columns 52-58.
constexpr int kExtensionStart = 51;
constexpr int kExtensionWidth = 7;

// The resource texts hold several lines joined by CR LF. Splitting them here keeps one list
// element per file line, which Write relies on. An empty text still adds one empty line.
void AddText(QStringList& lines, const QString& text)
{
    lines << text.split(kLineEnd);
}

/// The number of the section's project in the file: 90 + its index among the involved projects, 0 when none.
int ProjectNumber(const KxProfVolumeReb::Input& input, const KxProfile& section)
{
    // The index follows the order of input.projects, so the third project gets 92. The horizon
    // list in MakeLines derives its numbers from the same order, and the two must agree.
    for (std::size_t i = 0; i < input.projects.size(); ++i)
        if (input.projects[i]->GetCoorBase() == section.GetBase())
            return KxProfVolumeReb::kFirstProject + static_cast<int>(i);
    return 0;
}

/// The project's name; its display name while it has none (a project not yet saved).
QString ProjectName(const KxProject* project)
{
    if (!project) return QString();
    const QString name = project->GetName(0);
    return name.isEmpty() ? project->GetNameAlias() : name;
}

// The blank-padded record gives PutText existing columns to write into; the blanks left at the end
// are trimmed again afterwards.
QString Record67(double extension)
{
    QString record = QStringLiteral("67          100000     50000 10000                                 100000");
    record = record.leftJustified(kWidth, u' ');
    // Fractions of a millimetre are cut off, not rounded: 12.3456 becomes 12345.
    const auto millimetres = static_cast<std::int64_t>(std::trunc(extension * 1000.0));
    KxProfExchange::PutText(record, kExtensionStart, kExtensionWidth, QString::number(millimetres), true);
    return KxProfExchange::Trimmed(record);
}
} // namespace kxprofvolumereb

KXW_REGISTER_RESOURCES(KxProfVolumeReb)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The placeholders are filled in the order title, date, time. The text ends without CR LF
    // because a closing one would put an empty line before the project names.
    r.AddString(module, KxProfVolumeReb::kHeadText,
                QString::fromUtf8("00 ORTELA 21.013    %s\r\n**\r\n**  Datenaufbereitung für REB 21.013\r\n**  "
                                  "Erzeugt aus ORTELA am %s um %s\r\n**\r\n**  Beteiligte Projekte:"));
    r.AddString(module, KxProfVolumeReb::kAxisText, QStringLiteral("**\r\n**  Achse:\r\n**    %s\r\n**"));
    r.AddString(module, KxProfVolumeReb::kPositionsText, QStringLiteral("**\r\n**  Positionen:"));
    r.AddString(module, KxProfVolumeReb::kHorizonsText, QStringLiteral("**\r\n**  Horizonte aus Projekten:"));
}

// Builds the whole file in memory, in file order, for Write to put out. Set and axis may be null
// and their parts then stay empty, but every project and section pointer must be valid. Stations
// off the axis are appended to outside, which is not cleared here.
QStringList KxProfVolumeReb::MakeLines(const Input& input, QString& outside)
{
    using namespace kxprofvolumereb;
    QStringList lines;
    AddText(lines, kxw::Format(kxw::LoadString(kHeadText), input.title, input.date, input.time));
    for (const KxProfilesFacade* profiles : input.projects) {
        lines << QStringLiteral("**    ") + ProjectName(profiles->GetCoorBase());
    }
    double extension = 0.0;
    std::vector<std::pair<int, const KxPosition*>> selected;
    for (std::int64_t i = 0; input.set && i < input.set->GetPositionCount(); ++i) {
        const KxPosition* position = input.set->GetPosition(i);
        if (!position->IsSelected()) continue;
        // The number comes from the index in the whole set, not among the selected positions: if
        // only the first and third are selected, they get 10 and 30. The name list and the 068
        // records share it, which ties a record to its name.
        selected.emplace_back(static_cast<int>(10 * (i + 1)), position);
        // The maximum starts at 0, so the 67 record carries 0 when no position is selected.
        extension = std::max(extension, position->GetMaxExtension());
    }
    lines << QStringLiteral("**") << Record67(extension);
    const QString axisName = input.axis ? input.axis->GetName() : QString();
    AddText(lines, kxw::Format(kxw::LoadString(kAxisText), axisName));
    if (input.axis) KxAxisRebFile::AppendDataType50(*input.axis, lines);
    AddText(lines, kxw::LoadString(kPositionsText));
    for (const auto& [number, position] : selected)
        lines << kxw::Format(QStringLiteral("**    %6d %s"), number, position->GetName());
    lines << QStringLiteral("**");
    for (const auto& [number, position] : selected)
        for (const QString& record : position->NumberedRecords068(number)) lines << KxProfExchange::Trimmed(record);
    AddText(lines, kxw::LoadString(kHorizonsText));
    for (std::size_t i = 0; i < input.projects.size(); ++i) {
        const KxProfilesFacade* profiles = input.projects[i];
        const QString name = ProjectName(profiles->GetCoorBase());
        // Zeroed afresh for each project, so that a code found in one is not listed again under
        // the next.
        int counts[kHorizons] = {};
        profiles->GetHorizons(axisName, counts, kCrossSections, nullptr);
        for (int code = 0; code < kHorizons; ++code) {
            if (counts[code] <= 0) continue;
            // Code 0 cannot tell projects apart, so it is shown mapped to the project's own
            // number: the second project gives " 0 -> 91". Other codes keep their number.
            lines << (code == 0 ? kxw::Format(QStringLiteral("**    %2d -> %2d %s"), 0,
                                              kFirstProject + static_cast<int>(i), name)
                                : kxw::Format(QStringLiteral("**    %2d       %s"), code, name));
        }
    }
    lines << QStringLiteral("**");
    double first = 0.0;
    double last = 0.0;
    if (input.axis) input.axis->GetMinMaxStation(&first, &last, 1);
    for (const KxProfile* section : input.sections) {
        QStringList records;
        // A section's records are written even when its station lies off the axis; the check below
        // only reports it.
        KxProfReb66File::MakeDa66Records(*section, ProjectNumber(input, *section), 0, records);
        lines << records;
        const double station = section->GetStation();
        const QString text = KxAxisTexts::FormatStation(station, 3, 0) + u'\n';
        if (input.axis && (station < first || station > last) && !outside.contains(text)) outside += text;
    }
    lines << QStringLiteral("99");
    return lines;
}

// True only when opening, every line and closing succeed; the first line that fails ends the
// writing.
bool KxProfVolumeReb::Write(const QString& path, const QStringList& lines, KxFeedback& feedback)
{
    KxProfExchangeWriter file(feedback);
    if (!file.Open(path, KxProfExchangeWriter::kOverwrite)) return false;
    for (const QString& line : lines)
        if (!file.Write(line)) return false;
    return file.Close();
}
