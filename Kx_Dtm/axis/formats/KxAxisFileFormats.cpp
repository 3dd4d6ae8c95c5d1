// KxAxisFileFormats: the dispatch of the alignment format codes to their readers and writers, the questions before
// a save and the gathering of alignment names.

#include "axis/formats/KxAxisFileFormats.h"

#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisStandardFile.h"
#include "axis/formats/KxAxisCard1File.h"
#include "axis/formats/KxAxisFormatTexts.h"
#include "axis/formats/KxAxisGedoFile.h"
#include "axis/formats/KxAxisGeodiFile.h"
#include "axis/formats/KxAxisGndFile.h"
#include "axis/formats/KxAxisGsiFile.h"
#include "axis/formats/KxAxisLandXmlReader.h"
#include "axis/formats/KxAxisLandXmlWriter.h"
#include "axis/formats/KxAxisLoadExtras.h"
#include "axis/formats/KxAxisNovapointFile.h"
#include "axis/formats/KxAxisOkstraFile.h"
#include "axis/formats/KxAxisProviFile.h"
#include "axis/formats/KxAxisRebFile.h"
#include "axis/formats/KxAxisS40File.h"
#include "axis/formats/KxAxisSinningFile.h"
#include "axis/formats/KxAxisToporail3File.h"
#include "axis/formats/KxAxisToporailFile.h"
#include "axis/formats/KxAxisTrimbleFile.h"
#include "axis/formats/KxAxisVermesnFile.h"
#include "axis/formats/KxAxisVmtFile.h"
#include "files/KxFile.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxStdType.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace kxaxisfileformats
{
constexpr int kNative = 2000;
constexpr int kLandXml = 2007;
constexpr int kGsi8 = 2008;
constexpr int kGsi16 = 2009;
constexpr int kProvi = 2011;
constexpr int kS40 = 2017;
// Also the lower bound of the gradient codes: FormatName looks up a code from 2100 on in the
// gradient category and a lower one in the alignment category.
constexpr int kNativeGradient = 2100;

constexpr unsigned kLoadHelp = 18000;
constexpr unsigned kRenameHelp = 18050;
constexpr unsigned kInfoPicture = 1055;
constexpr unsigned kWarningPicture = 1085;
constexpr unsigned kLoadOnlyText = 18415;
// From here on the texts are found by number in the strings registered further down, so an id must
// be changed in both places together.
constexpr unsigned kSpecialText = 18405;
constexpr unsigned kGapText = 18406;
constexpr unsigned kButtonsText = 18407;
constexpr unsigned kJumpText = 18414;
constexpr unsigned kGradientText = 18419;
constexpr unsigned kGsiRenameText = 18420;
constexpr unsigned kProviRenameText = 18422;

/// Characters of a line the name gathering takes.
constexpr int kLineWidth = 128;

/// Whether this program writes the format (the others are load-only or not part of it).
bool Writes(int format)
{
    // A code has to pass here and also have a case in the switch of WriteFile. With only one of
    // the two the save ends in NotAvailable and returns 0.
    if (format == KxAxisSinningFile::kCode || format == KxAxisToporailFile::kCode) return true;
    const std::initializer_list<int> codes = {kNative, 2002, 2003, kLandXml, kGsi8, kGsi16, 2015};
    if (format == 2005 || format == 2018 || format == KxAxisGedoFile::kCode || format == KxAxisProviFile::kCode)
        return true;
    return std::find(codes.begin(), codes.end(), format) != codes.end();
}

/// What the save warning of a format is made of: its heading, the counts it names and whether it names gradients.
struct WarningRule
{
    int format;
    unsigned heading;
    // The four flags say which losses are named for the format. A false flag keeps the loss out of
    // the warning even when an axis has it.
    bool special;
    bool jumps;
    bool gaps;
    bool gradient;
};

// A format without a row here, such as 2000 or 2007, is saved without a warning. Radius jumps are
// named only for 2002 and 2003, the gradient only for 2005.
constexpr WarningRule kWarningRules[] = {
    {2002, 18403, true, true, true, false},   {2003, 18404, true, true, true, false},
    {2004, 18440, false, false, true, false}, {2005, 18418, true, false, true, true},
    {2008, 18417, true, false, true, false},  {2009, 18417, true, false, true, false},
    {2011, 18421, true, false, true, false},  {2012, 18425, true, false, true, false},
    {2013, 18426, true, false, true, false},  {2015, 18427, true, false, true, false},
};

const WarningRule* RuleOf(int format)
{
    // A linear search is enough for these few rows. The pointer refers to the constant table, so
    // it stays valid and nobody has to free it.
    for (const WarningRule& rule : kWarningRules)
        if (rule.format == format) return &rule;
    return nullptr;
}

/// The paragraph of the count, or nothing when no alignment counts.
void AddParagraph(QStringList& parts, bool named, unsigned textId, std::int64_t count)
{
    // Both conditions are needed: the format must name this loss and at least one axis must have
    // it. Otherwise the list stays as it is, which lets SaveWarning take an empty list as "nothing
    // lost".
    if (named && count > 0) parts.append(kxw::Format(kxw::StringTable::Load(textId), count));
}

/// A reader or writer that writes its findings into the reports.
template <class File> File&& Reporting(File&& file, KxReports* reports)
{
    // The argument is a temporary at the calls below. It lives until the end of the full
    // expression, so Read or Write can be chained to the result, but a stored reference would
    // dangle.
    file.SetReports(reports);
    return std::move(file);
}

/// The list text of the format in the type registry (null: none); the code when the registry does not know it.
QString FormatName(int format, KxStdType* types)
{
    const unsigned category = format >= kNativeGradient ? KxStdType::kGradients : KxStdType::kAlignments;
    const int index = types ? types->GetIndex(static_cast<unsigned>(format), category, 1, 0) : -1;
    // The index counts only when the type found there has the very code asked for, so the user is
    // not shown the text of another format. Without a registry, a match or a text, the number
    // itself is shown, for example "2016".
    const bool listed = index >= 0 && types->GetType(index, category, 0) == static_cast<unsigned>(format);
    const QString name = listed ? types->GetFilterDesc(index, category, 0) : QString();
    return name.isEmpty() ? QString::number(format) : name;
}

// Returns 0 in every case, so that ReadFile and WriteFile can pass the result straight on as their
// failure.
int NotAvailable(int format, KxStdType* types, KxFeedback& feedback)
{
    feedback.Ask(KxAxisFileFormats::Module(), kLoadHelp, kInfoPicture, 0, kxaxisformats::Text(29701),
                 FormatName(format, types));
    return 0;
}

/// Whether the line of the native file carries a gradient element (kind digits 40 to 49).
bool IsNativeGradientLine(const QString& line)
{
    // The width of the name is taken from the line itself, and the two kind digits start one
    // column after it. With a width of 8 they are columns 9 and 10 counted from 0: "41" is a
    // gradient element, "39" is not. On a line that is too short mid gives an empty text, toInt
    // fails and the line does not count.
    const int width = KxAxisStandardFile::NameWidth(line);
    bool ok = false;
    const int kind = line.mid(width + 1, 2).toInt(&ok);
    return ok && kind >= 40 && kind <= 49;
}

/// The names of the native file in the order of first appearance (with gradient mode only those of gradient
/// lines); false when the file cannot be opened.
bool GatherNativeNames(const QString& path, int gradientMode, QStringList& names)
{
    KxFile file;
    if (!file.Open(path, 0)) return false;
    // Starts with the names the caller already has, so a name from an earlier file is not appended
    // a second time. The set serves the lookup, the list keeps the order.
    QSet<QString> seen(names.cbegin(), names.cend());
    QString text;
    // Lines are numbered from 1, and a negative result of Read ends the loop. An empty line gives
    // no negative result here and is skipped below.
    for (std::uint64_t number = 1; file.Read(text, number, 0) >= 0; ++number) {
        const QString line = text.left(kLineWidth);
        if (line.trimmed().isEmpty()) continue;
        QString name;
        // A line from which no name can be read, or only a blank one, is passed over and does not
        // end the gathering.
        if (!KxAxis::ReadName(line, name, kNative, 0) || name.trimmed().isEmpty()) continue;
        // Tested before the name is marked as seen. An axis whose first lines are horizontal
        // elements is therefore still found at its first gradient line.
        if (gradientMode && !IsNativeGradientLine(line)) continue;
        if (seen.contains(name)) continue;
        seen.insert(name);
        names.append(name);
    }
    file.Close(1);
    return true;
}
} // namespace kxaxisfileformats

KXW_REGISTER_RESOURCES(KxAxisFileFormats)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // In these texts %Id is the place of the count that AddParagraph passes and %s the place of
    // the new path from WriteFile. A changed wording has to keep them. Text 18407 holds the
    // buttons and is appended to the finished warning.
    const struct
    {
        unsigned id;
        const char* text;
    } strings[] = {
        {18001, "Achsen speichern"},
        {18054, "Gradiente laden"},
        {18403, "Die Achsen können nicht korrekt auf Datenart 040 gespeichert werden. Grund:"},
        {18404, "Die Achsen können nicht korrekt auf Datenart 050 gespeichert werden. Grund:"},
        {18405, "Keine speziellen Übergangsbögen speicherbar (bei %Id Achsen)"},
        {18406, "Stationssprünge nicht speicherbar (bei %Id Achsen)"},
        {18407, "|&Weiter|&Abbrechen"},
        {18414, "Radiensprünge am Anfang oder Ende von Übergangsbögen nicht speicherbar (bei %Id Achsen)"},
        {18417, "Die Achse kann nicht korrekt im Leica GSI-Format gespeichert werden. Grund:"},
        {18418, "Die Achse kann nicht korrekt im Geodimeter-Format gespeichert werden. Grund:"},
        {18419, "Gradiente nicht speicherbar"},
        {18420, "Die Leica-GSI Dateinamen beginnen mit 'ALN' bzw. 'PRF' für Achselemente im Grundriss bzw. für die "
                "Gradiente. Daher wurde der Dateiname geändert in %s."},
        {18421, "Die Achse kann nicht korrekt im PROVi-Format gespeichert werden. Grund:"},
        {18422, "Der Name einer PROVi-Achsdatei beginnt mit 'A' bzw. 'T' für Achselemente im Grundriss bzw. für die "
                "Gradiente. Daher wurde der Dateiname geändert in %s."},
        {18425, "Die Achse kann nicht korrekt im Sinning-Format gespeichert werden. Grund:"},
        {18426, "Die Achse kann nicht korrekt im Toporail-Format gespeichert werden. Grund:"},
        {18427, "Die Achse kann nicht korrekt im Trimble-DC-Format gespeichert werden. Grund:"},
        {18430, "Achse auswählen"},
        {18431, "Achsnamen"},
        {18440, "Die Achse kann nicht korrekt im GEDO-Format gespeichert werden. Grund:"},
    };
    // The literals contain umlauts, so they are decoded as UTF-8.
    for (const auto& s : strings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

const QString& KxAxisFileFormats::Module()
{
    return KxAxesFacade::Module();
}

void KxAxisFileFormats::SetServices(KxReports* reports, KxStdType* types)
{
    m_reports = reports;
    m_types = types;
}

void KxAxisFileFormats::SetProjectContext(const QString& substituteName, const KxRect* extent)
{
    // An absent or empty rectangle only clears the flag; the old m_extent stays behind. Read
    // m_extent only after testing m_hasExtent. The rectangle is copied, so the caller need not
    // keep it alive.
    m_substitute = substituteName;
    m_hasExtent = extent && !extent->IsRectEmpty();
    if (m_hasExtent) m_extent = *extent;
}

int KxAxisFileFormats::ReadFile(const QString& path, int format, const int options[3], KxFeedback& feedback,
                                std::vector<std::unique_ptr<KxAxis>>& axes)
{
    using namespace kxaxisfileformats;
    // Additions and closing text belong to one read. They are cleared before the format is chosen,
    // so a failed or unavailable read does not hand over those of the read before. The caller has
    // to take them before the next ReadFile.
    m_additions.clear();
    m_closingText = 0;
    switch (format) {
    case kNative: {
        const KxAxesFacade reader(nullptr);
        return reader.ReadStandard(path, feedback, axes);
    }
    case KxAxisRebFile::kCode040:
    case KxAxisRebFile::kCode050: {
        KxAxisRebFile file(format);
        file.SetReports(m_reports);
        file.SetSubstituteName(m_substitute);
        // The start point is the middle of the left edge: with left 100, bottom 200 and top 400 it
        // is (100, 300). Without an extent the reader gets no start point.
        if (m_hasExtent) file.SetStartPoint(m_extent.left, (m_extent.bottom + m_extent.top) / 2.0);
        return file.Read(path, options, feedback, axes);
    }
    case kS40: {
        KxAxisS40File file;
        file.SetReports(m_reports);
        file.SetSubstituteName(m_substitute);
        return file.Read(path, options, feedback, axes);
    }
    case kLandXml:
        return Reporting(KxAxisLandXmlReader(), m_reports).Read(path, options, feedback, axes);
    case KxAxisGsiFile::kCodeGsi8:
    case KxAxisGsiFile::kCodeGsi16: {
        KxAxisGsiFile file(format);
        file.SetReports(m_reports);
        if (m_hasExtent) file.SetProjectExtent(m_extent);
        return file.Read(path, options, feedback, axes);
    }
    case KxAxisTrimbleFile::kCode:
        return Reporting(KxAxisTrimbleFile(), m_reports).Read(path, options, feedback, axes);
    case KxAxisCard1File::kCode:
        return Reporting(KxAxisCard1File(), m_reports).Read(path, options, feedback, axes, m_additions);
    case KxAxisGeodiFile::kCode:
        return Reporting(KxAxisGeodiFile(), m_reports).Read(path, feedback, axes);
    case KxAxisNovapointFile::kCode:
        // Set before the read, so the closing text also stands when the read fails with findings.
        m_closingText = KxAxisNovapointFile::kErrorsText;
        return Reporting(KxAxisNovapointFile(), m_reports).Read(path, feedback, axes);
    case KxAxisGedoFile::kCode:
        m_closingText = KxAxisGedoFile::kErrorsText;
        return Reporting(KxAxisGedoFile(), m_reports).Read(path, options, feedback, axes, m_additions);
    case KxAxisGndFile::kCode:
        if (!KxAxisGndFile::Available()) return NotAvailable(format, m_types, feedback);
        return Reporting(KxAxisGndFile(), m_reports).Read(path, options, feedback, axes, m_additions);
    case KxAxisProviFile::kCode:
        m_closingText = KxAxisProviFile::kErrorsText;
        return Reporting(KxAxisProviFile(), m_reports).Read(path, options, feedback, axes, m_additions);
    case KxAxisSinningFile::kCode:
        return Reporting(KxAxisSinningFile(), m_reports).Read(path, options, feedback, axes);
    case KxAxisToporailFile::kCode: {
        KxAxisToporailFile file;
        file.SetReports(m_reports);
        file.SetProposedName(m_substitute);
        const int read = file.Read(path, options, feedback, axes);
        // The gaps need an axis to belong to. The vector may already hold axes of the caller, so
        // the last one is taken, and only after a successful read. The raw pointer leaves the
        // ownership with the vector.
        if (read && !axes.empty()) {
            KxAxisLoadExtras extras;
            extras.Add(axes.back().get(), file.GetGaps(), {});
            TakeExtras(extras);
        }
        return read;
    }
    case KxAxisToporail3File::kCode: {
        KxAxisToporail3File file;
        file.SetReports(m_reports);
        const int read = file.Read(path, options, feedback, axes);
        // Taken whatever the read returned, so extras of axes read before a failure are handed
        // over as well.
        KxAxisLoadExtras extras;
        file.TakeExtras(extras);
        TakeExtras(extras);
        return read;
    }
    case KxAxisVermesnFile::kCode: {
        KxAxisVermesnFile file;
        file.SetReports(m_reports);
        file.SetProjectAxes(m_collection);
        // The reports may already hold findings from before, so only a rise during this read
        // selects the closing text. With 3 before and 3 after it stays 0, with 5 after it is set.
        // Without reports it stays 0 too.
        const std::int64_t before = m_reports ? m_reports->GetSumCount(0) : 0;
        const int read = file.Read(path, options, feedback, axes);
        if (m_reports && m_reports->GetSumCount(0) > before) m_closingText = KxAxisVermesnFile::kClosingText;
        KxAxisLoadExtras extras;
        file.TakeExtras(extras);
        TakeExtras(extras);
        return read;
    }
    case KxAxisVmtFile::kCode:
        return Reporting(KxAxisVmtFile(), m_reports).Read(path, feedback, axes);
    case KxAxisOkstraFile::kCode:
        return Reporting(KxAxisOkstraFile(), m_reports).Read(path, feedback, axes);
    default:
        return NotAvailable(format, m_types, feedback);
    }
}

void KxAxisFileFormats::TakeExtras(KxAxisLoadExtras& extras)
{
    // Appends and does not replace, so what is already in m_additions is kept. The additions are
    // moved out of the extras, which are used up afterwards.
    for (KxAxisLoadAddition& addition : extras.TakeAdditions())
        m_additions.push_back(std::move(addition));
}

int KxAxisFileFormats::WriteFile(const QString& path, int format, const std::vector<const KxAxis*>& axes,
                                 KxFeedback& feedback)
{
    using namespace kxaxisfileformats;
    // Comes before every question, so that an empty selection succeeds without asking the user
    // anything.
    if (axes.empty()) return 1;
    // Tested before Writes, so that a load-only format gets its own text and not the general one
    // that the format is not available.
    if (IsLoadOnly(format)) {
        feedback.Ask(Module(), kLoadHelp, kInfoPicture, 0, kLoadOnlyText);
        return 0;
    }
    if (!Writes(format)) return NotAvailable(format, m_types, feedback);
    // From here on the writers get target, not path. For Leica GSI "/out/road.gsi" becomes
    // "/out/ALNroad.gsi". The message only tells the new name; its answer is not used.
    const QString target = RuledPath(format, path);
    if (target != path)
        feedback.Ask(Module(), kRenameHelp, kInfoPicture, 0, format == kProvi ? kProviRenameText : kGsiRenameText,
                     target);
    const QString warning = SaveWarning(format, axes);
    // Only answer 1 goes on. Another answer leaves before a writer has been created.
    if (!warning.isEmpty() &&
        feedback.Ask(Module(), kLoadHelp, kWarningPicture, 0, warning + kxw::StringTable::Load(kButtonsText)) != 1)
        return 0;
    switch (format) {
    case kNative: {
        // WriteStandard writes the axes of its own collection, so a temporary collection is filled
        // with copies. The axes passed in are const and stay with the caller. If a copy fails, the
        // function returns before WriteStandard is called.
        KxAxesFacade writer(nullptr);
        for (const KxAxis* axis : axes) {
            auto copy = KxAxis::CopyAxis(*axis, 1, 0.0);
            if (!copy) return 0;
            writer.AddAxis(std::move(copy), 0);
        }
        return writer.WriteStandard(target, 0, feedback);
    }
    case KxAxisRebFile::kCode040:
    case KxAxisRebFile::kCode050: {
        int options[3] = {0, 0, 0};
        // The options are asked before the file object exists, so a cancel writes nothing. In this
        // class the question answers false, so saving REB data needs a derived class that
        // overrides it.
        if (!AskRebSaveOptions(format, axes, options)) return 0;
        KxAxisRebFile file(format);
        file.SetReports(m_reports);
        file.SetSaveOptions(options);
        return file.Write(target, axes, feedback);
    }
    case kLandXml: {
        KxAxisLandXmlWriter writer;
        writer.SetReports(m_reports);
        return writer.Write(target, axes, feedback);
    }
    case KxAxisGsiFile::kCodeGsi8:
    case KxAxisGsiFile::kCodeGsi16: {
        KxAxisGsiFile file(format);
        file.SetReports(m_reports);
        if (m_hasExtent) file.SetProjectExtent(m_extent);
        // Tells the writer that the name it gets is not the one the user chose.
        file.SetTargetRenamed(target != path);
        return file.Write(target, axes, feedback);
    }
    case KxAxisTrimbleFile::kCode:
        return Reporting(KxAxisTrimbleFile(), m_reports).Write(target, axes, feedback);
    case KxAxisGeodiFile::kCode:
        return Reporting(KxAxisGeodiFile(), m_reports).Write(target, axes, feedback);
    case KxAxisGedoFile::kCode:
        return Reporting(KxAxisGedoFile(), m_reports).Write(target, axes, feedback);
    case KxAxisProviFile::kCode: {
        KxAxisProviFile file;
        file.SetReports(m_reports);
        file.SetTargetRenamed(target != path);
        return file.Write(target, axes, feedback);
    }
    case KxAxisSinningFile::kCode:
        return Reporting(KxAxisSinningFile(), m_reports).Write(target, axes, feedback);
    case KxAxisToporailFile::kCode:
        return Reporting(KxAxisToporailFile(), m_reports).Write(target, axes, feedback);
    case KxAxisOkstraFile::kCode:
        return Reporting(KxAxisOkstraFile(), m_reports).Write(target, axes, feedback);
    default:
        return NotAvailable(format, m_types, feedback);
    }
}

std::vector<KxAxisLoadAddition> KxAxisFileFormats::TakeLoadAdditions()
{
    // Leaves an empty list behind, so a second call gives nothing until another read has filled
    // it.
    return std::exchange(m_additions, {});
}

unsigned KxAxisFileFormats::TakeClosingText()
{
    // Resets the id to 0 in the same step, so the text is used for one report only.
    return std::exchange(m_closingText, 0u);
}

bool KxAxisFileFormats::AskRebSaveOptions(int /*format*/, const std::vector<const KxAxis*>& /*axes*/,
                                          int /*options*/[3])
{
    return false;
}

long long KxAxisFileFormats::AskAxisName(const QStringList& /*names*/, unsigned /*helpId*/)
{
    return -1;
}

std::int64_t KxAxisFileFormats::GatherAxisNames(const QString& path, int code, QStringList& names, int* fromNameRecords,
                                                int gradientMode, const int* options)
{
    using namespace kxaxisfileformats;
    if (fromNameRecords) *fromNameRecords = 0;
    // The result counts only the names added by this call: with 2 names in the list before and 5
    // after it is 3. A file whose names are all known already therefore gives 0 too.
    const qsizetype before = names.size();
    switch (code) {
    case kNative:
    case kNativeGradient:
        // The gradient code does not switch on the gradient filter by itself; gradientMode alone
        // decides that.
        if (!GatherNativeNames(path, gradientMode, names)) return 0;
        break;
    case KxAxisRebFile::kCode040:
    case KxAxisRebFile::kCode050:
    case KxAxisRebFile::kGradient021: {
        // Gathered into a list of its own and then merged, because names may already hold entries
        // of the caller and these must not appear twice.
        QStringList found;
        KxAxisRebFile::GatherNames(path, code, found, fromNameRecords, gradientMode, options);
        for (const QString& name : found)
            if (!names.contains(name)) names.append(name);
        break;
    }
    case kS40: {
        QStringList found;
        KxAxisS40File::GatherNames(path, found);
        for (const QString& name : found)
            if (!names.contains(name)) names.append(name);
        break;
    }
    default:
        return 0;
    }
    return names.size() - before;
}

long long KxAxisFileFormats::SelectAxisName(const QStringList& names, unsigned helpId)
{
    // The cast gives null when no formats are installed or when the installed object is of another
    // class. Both then answer like a cancel.
    auto* formats = dynamic_cast<KxAxisFileFormats*>(KxAxesFacade::GetFormats());
    return formats ? formats->AskAxisName(names, helpId) : -1;
}

QString KxAxisFileFormats::SaveWarning(int format, const std::vector<const KxAxis*>& axes)
{
    using namespace kxaxisfileformats;
    const WarningRule* rule = RuleOf(format);
    if (!rule) return QString();
    std::int64_t special = 0;
    std::int64_t jumps = 0;
    std::int64_t gaps = 0;
    bool gradient = false;
    for (const KxAxis* axis : axes) {
        // Counts axes, not elements: an axis with five special elements adds 1. An axis can count
        // in several of the sums at once.
        if (axis->HasSpecialHzElements()) ++special;
        if (axis->HasClothoideDisCont()) ++jumps;
        if (axis->HasStationGap()) ++gaps;
        if (axis->GetVtElementCount() > 0) gradient = true;
    }
    QStringList parts;
    AddParagraph(parts, rule->special, kSpecialText, special);
    AddParagraph(parts, rule->jumps, kJumpText, jumps);
    AddParagraph(parts, rule->gaps, kGapText, gaps);
    // The gradient is named only beside a loss of the horizontal alignment.
    if (parts.isEmpty()) return QString();
    if (rule->gradient && gradient) parts.append(kxw::StringTable::Load(kGradientText));
    // The heading goes in last, because before that the list must be able to show that nothing is
    // lost. For format 2005 and two axes, one with special elements and one with a gradient, the
    // result is heading 18418, text 18405 with the count 1 and text 18419.
    parts.prepend(kxw::StringTable::Load(rule->heading));
    return parts.join(QStringLiteral("\n\n"));
}

QString KxAxisFileFormats::RuledPath(int format, const QString& path)
{
    using namespace kxaxisfileformats;
    QString prefix;
    if (format == kGsi8 || format == kGsi16) prefix = QStringLiteral("ALN");
    if (format == kProvi) prefix = QStringLiteral("A");
    // Formats without a name rule get the path back unchanged, which WriteFile recognises by
    // comparing target and path.
    if (prefix.isEmpty()) return path;
    const QFileInfo info(path);
    const QString name = info.fileName();
    // Upper and lower case count as equal, so "alnroad.gsi" keeps its name. For PROVi "Achse.txt"
    // stays as it is and "road.txt" becomes "Aroad.txt".
    if (name.startsWith(prefix, Qt::CaseInsensitive)) return path;
    // The folder is cut from the given text, not rebuilt, so its spelling and separators stay as
    // they were.
    return path.left(path.size() - name.size()) + prefix + name;
}
