// KxProfVolume: the position set - its horizon entries and positions, and the position file.

#include "profile_plans/KxProfVolume.h"

#include "api/KxProfiles.h"
#include "api/KxProject.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "profile/formats/KxProfExchangeReader.h"
#include "profile/formats/KxProfExchangeWriter.h"
#include "utilities/KxFeedback.h"

namespace kxprofvolume
{
/// The earlier horizon lines: the entry name from column 2 (16), the project name from column 18 (24), the code
/// text from column 50 (at most 4 characters).
constexpr int kNameStart = 1;
constexpr int kNameLength = 16;
// The offsets count from 0 and the columns above from 1: the project field covers offsets 17 to
// 40, and 41 to 48 are not read before the code starts at 49.
constexpr int kProjectStart = 17;
constexpr int kProjectLength = 24;
constexpr int kCodeStart = 49;
constexpr int kCodeLength = 4;
/// The pictures of the messages.
constexpr unsigned kWarningPicture = 1085;
constexpr unsigned kQuestionPicture = 1090;
constexpr unsigned kSavePicture = 1100;

QString TrimmedEnd(const QString& text)
{
    // Leading blanks stay; CodeOf fills them like the ones it adds itself.
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

/// The code text of an earlier horizon line: up to the first blank, ",", ";" or "-".
QString LimitText(const QString& text)
{
    qsizetype end = 0;
    while (end < text.size() && !QStringLiteral(" ,;-").contains(text[end]))
        ++end;
    return text.left(end);
}

/// The HZ code of a code text: right-aligned in four characters, the blanks of "HZ0" filled in (3 is HZ03).
int CodeOf(const QString& text)
{
    // A longer text is no code and gives 0, which sends SelectEntry on to the project name.
    // Shorter ones are filled by position: "3" becomes "   3" and then "HZ03", while "12" becomes
    // "HZ12" because the 1 already stands where the fill has its 0.
    if (text.size() > kCodeLength) return 0;
    QString code = text.rightJustified(kCodeLength, u' ');
    const QString fill = QStringLiteral("HZ0");
    for (qsizetype i = 0; i < fill.size(); ++i)
        if (code[i] == u' ') code[i] = fill[i];
    return KxObjectTypes::GetHorizon(code);
}

bool IsSectionLine(const QString& line)
{
    // The length check keeps a lone bracket from being tested as both ends; "[]" passes and gives
    // a section with an empty name.
    return line.size() >= 2 && line.front() == u'[' && line.back() == u']';
}

/// A CR or LF inside a line (a lone CR in a file of LF lines is text) read as a blank: the file is saved with CR LF
/// line ends, and a position's name holding one ended the saved line there, whose rest read as further positions.
QString PositionLineWithoutLineEnds(QString line)
{
    return line.replace(u'\r', u' ').replace(u'\n', u' ');
}

bool StartsWithOneOf(const QString& line, const char* letters)
{
    return !line.isEmpty() && QString::fromLatin1(letters).contains(line[0]);
}
} // namespace kxprofvolume

KXW_REGISTER_RESOURCES(KxProfVolume)
{
    // In the texts with buttons, the part before the first "|" is the message and the others are
    // the labels. AddPosition and QuerySave test for answer 1, the first label, so the order of
    // the labels matters.
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxProfVolume::kNoPositionText,
                QStringLiteral("Die Datei %s enthält keine Position (Zeile, die mit 'P' beginnt)."));
    r.AddString(module, KxProfVolume::kWarningsText,
                QStringLiteral("Beim Laden der Datei %s wurden Warnungen ausgegeben.|&Weiter|&Zeigen"));
    r.AddString(module, KxProfVolume::kQuerySaveText,
                QStringLiteral("Positionen für die Mengenermittlung wurden neu eingegeben oder geändert. Möchten Sie "
                               "sie speichern?|&Ja|&Nein|&Abbrechen"));
    r.AddString(module, KxProfVolume::kReplaceText,
                QStringLiteral("Eine Position mit dem Namen %s ist bereits gespeichert, aber die neue Position ist "
                               "nicht mit der bestehenden identisch.\nWollen Sie die bestehende Position mit der neuen "
                               "Position überschreiben?| &Ja | &Nein "));
    r.AddString(module, KxProfVolume::kNotSavedText,
                QStringLiteral("Die Positionen konnten nicht in die Datei %s gespeichert werden. Eine vorhandene Datei "
                               "blieb unverändert."));
}

KxProfVolume::~KxProfVolume()
{
    // The positions refer to the entries: they go first.
    m_positions.clear();
}

int KxProfVolume::FindHorizon(const QString& name) const
{
    for (std::size_t i = 0; i < m_horizons.size(); ++i)
        if (m_horizons[i].name == name) return static_cast<int>(i);
    return -1;
}

int KxProfVolume::FindHorizonByCode(int code) const
{
    for (std::size_t i = 0; i < m_horizons.size(); ++i)
        if (m_horizons[i].code == code) return static_cast<int>(i);
    return -1;
}

void KxProfVolume::SetAxis(const QString& name, const QString& description)
{
    m_axisName = name;
    m_axisDescription = description;
}

std::unique_ptr<KxPosition> KxProfVolume::AddPosition(std::unique_ptr<KxPosition> position)
{
    // Null means the position was taken; otherwise the caller gets it back. An equal position
    // already in the list sends it back without a question, and one of the same name is replaced
    // only on answer 1. The replacement goes to the end of the list, not to the old place, and the
    // loop must end after the erase because the iterator is no longer valid.
    for (auto it = m_positions.begin(); it != m_positions.end(); ++it) {
        if ((*it)->IsEqual(*position)) return position;
        if ((*it)->GetName() != position->GetName()) continue;
        if (m_feedback.Ask(KxPosition::Module(), KxPosition::kHelpId, kxprofvolume::kWarningPicture, 0, kReplaceText,
                           position->GetName()) != 1)
            return position;
        m_positions.erase(it);
        break;
    }
    m_positions.push_back(std::move(position));
    return nullptr;
}

void KxProfVolume::RenamePosition(std::int64_t index, const QString& name)
{
    if (GetPosition(index)->SetName(name)) m_modified = true;
}

// ---- Saving ----------------------------------------------------------------------------------------------------

bool KxProfVolume::WriteFile(const QString& path) const
{
    // Horizon lines come first, then the positions. An entry with code 0 gets an empty last field,
    // so on loading it is found through its project name instead. The result of Close counts as
    // well: a file that fails only there is reported as not written.
    KxProfExchangeWriter file(m_feedback);
    file.SetEncoding(1);
    if (!file.Open(path, KxProfExchangeWriter::kOverwrite)) return false;
    for (const KxVolHorizon& horizon : m_horizons) {
        const KxProject* project = horizon.profiles ? horizon.profiles->GetCoorBase() : nullptr;
        const QString code = horizon.code ? KxObjectTypes::GetHorizonCode(horizon.code, 0) : QString();
        const QString line = QStringLiteral("H|") + horizon.name + u'|' + (project ? project->GetName(0) : QString()) +
                             u'|' + code;
        if (!file.Write(line, true)) return false;
    }
    for (const auto& position : m_positions)
        if (!position->WritePosition(file)) return false;
    return file.Close();
}

int KxProfVolume::SavePositions(const QString& path)
{
    if (m_positions.empty()) return 0;
    if (!WriteFile(path)) {
        m_feedback.Ask(KxPosition::Module(), KxPosition::kHelpId, kxprofvolume::kWarningPicture, 0, kNotSavedText,
                       path);
        return 0;
    }
    // Name and modified mark change only after a complete write, so a failed save leaves the set
    // still marked as unsaved.
    m_fileName = path;
    m_modified = false;
    return 1;
}

int KxProfVolume::QuerySave()
{
    // 1 lets the caller go on, 0 stops it. Nothing is asked when there is no change or no
    // position. Answer 1 goes on only if the save under the known file name worked, -2 goes on
    // without saving, and other answers stop.
    if (!m_modified || m_positions.empty()) return 1;
    const std::int64_t answer = m_feedback.Ask(KxPosition::Module(), KxPosition::kHelpId,
                                               kxprofvolume::kSavePicture, 1, kQuerySaveText);
    if (answer == -2) return 1;
    if (answer == 1) return !m_fileName.isEmpty() && SavePositions(m_fileName) ? 1 : 0;
    return 0;
}

// ---- Loading ---------------------------------------------------------------------------------------------------

KxProfVolume::HorizonLine KxProfVolume::ReadHorizonLine(const QString& line)
{
    using namespace kxprofvolume;
    HorizonLine horizon;
    // A "|" as second character marks the form that WriteFile produces; other lines are read by
    // fixed columns. Fields missing at the end of a split line come back empty, so a short line is
    // still accepted.
    if (line.size() > 1 && line[1] == u'|') {
        const QStringList fields = line.split(u'|');
        horizon.name = fields.value(1);
        horizon.project = fields.value(2);
        horizon.code = TrimmedEnd(fields.value(3));
        return horizon;
    }
    horizon.name = line.mid(kNameStart, kNameLength).trimmed();
    horizon.project = line.mid(kProjectStart, kProjectLength).trimmed();
    // The ending can be tested only after trimming, as the blanks that pad the column would hide
    // it: "site.6" is looked up as "site".
    if (horizon.project.endsWith(QStringLiteral(".6"))) horizon.project.chop(2);
    horizon.code = LimitText(line.mid(kCodeStart));
    return horizon;
}

int KxProfVolume::SelectEntry(const HorizonLine& horizon, const ProjectFinder& projects) const
{
    // A valid code decides alone: when no entry has it, the result is -1 and the project name is
    // not tried.
    const int code = kxprofvolume::CodeOf(horizon.code);
    if (code > 0) return FindHorizonByCode(code);
    const KxProfiles* profiles = projects ? projects(horizon.project) : nullptr;
    // Without this check, a project that is not found would match the first entry that has no
    // profiles.
    if (!profiles) return -1;
    for (std::size_t i = 0; i < m_horizons.size(); ++i)
        if (m_horizons[i].profiles == profiles) return static_cast<int>(i);
    return -1;
}

std::unique_ptr<KxPosition> KxProfVolume::NewPosition(KxProfiles* profiles) const
{
    auto position = std::make_unique<KxPosition>(m_horizons, profiles, m_axisName, m_feedback, m_errors);
    // Quiet while its lines are parsed; TakePosition collects the warnings and turns quiet off
    // again before the position can join the list.
    position->SetQuiet(true);
    return position;
}

bool KxProfVolume::TakePosition(std::unique_ptr<KxPosition> position, int& warnings)
{
    // Null is accepted, so LoadPositions can call this before the first section and after the last
    // line without checking whether a section is under way.
    if (!position) return false;
    warnings += position->GetWarningCount();
    position->ResetWarningCount();
    position->SetQuiet(false);
    return AddPosition(std::move(position)) == nullptr;
}

int KxProfVolume::LoadPositions(const QString& path, KxProfiles* profiles, double axisMin, double axisMax,
                                const ProjectFinder& projects, const AttachFunction& attach)
{
    using namespace kxprofvolume;
    // Unsaved changes are settled before the file is opened, since loading sets the file name and
    // the modified mark anew.
    if (!QuerySave()) return 0;
    KxProfExchangeReader reader(m_feedback);
    if (!reader.Open(path)) return 0;
    QStringList lines;
    QString line;
    while (reader.Next(line))
        lines.push_back(PositionLineWithoutLineEnds(line));
    reader.Close();
    m_fileName = path;

    // First pass: the horizon lines name the entries.
    bool hasPositions = false;
    // Names without an entry, each with its line number counted from 1. They wait until the file
    // is known to hold positions, so that attach is not called for a file that is then refused.
    std::vector<std::pair<QString, std::int64_t>> unresolved;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (StartsWithOneOf(lines[i], "Pp")) hasPositions = true;
        if (!StartsWithOneOf(lines[i], "Hh")) continue;
        const HorizonLine horizon = ReadHorizonLine(lines[i]);
        // Horizon lines are handled in a pass of their own, so one standing behind the positions
        // still takes effect before the first of them is parsed.
        const int entry = SelectEntry(horizon, projects);
        if (entry >= 0)
            m_horizons[static_cast<std::size_t>(entry)].name = horizon.name;
        else
            unresolved.emplace_back(horizon.name, i + 1);
    }
    if (!hasPositions) {
        m_feedback.Ask(KxPosition::Module(), KxPosition::kHelpId, kWarningPicture, 0, kNoPositionText, path);
        return 0;
    }
    bool attached = false;
    for (const auto& [name, number] : unresolved) {
        // -2 ends the attaching for all remaining names, and without an attach function it does so
        // at once. Any other index outside the list skips just this name.
        const int entry = attach ? attach(name, number) : -2;
        if (entry == -2) break;
        if (entry < 0 || entry >= static_cast<int>(m_horizons.size())) continue;
        m_horizons[static_cast<std::size_t>(entry)].name = name;
        attached = true;
    }
    // A loaded set counts as unmodified unless attaching gave an entry a name that the file's own
    // lines could not place.
    m_modified = attached;

    // Second pass: the sections and the earlier position forms.
    int warnings = 0;
    std::int64_t earlier = 0;
    std::unique_ptr<KxPosition> current;
    for (const QString& text : lines) {
        if (IsSectionLine(text)) {
            // A section ends only where the next one begins, so the position under way is handed
            // over here. The move leaves current null until the new position is set.
            TakePosition(std::move(current), warnings);
            current = NewPosition(profiles);
            current->SetName(text.mid(1, text.size() - 2));
            continue;
        }
        if (current && StartsWithOneOf(text, "pPbBsS")) {
            if (!current->ParseLine(text, axisMin, axisMax, earlier)) {
                // A line that cannot be parsed ends the reading. The unfinished section is
                // dropped, which makes the call after the loop do nothing, while positions taken
                // earlier stay in the list.
                current.reset();
                break;
            }
            continue;
        }
        // Before the first section, a P line is a whole position of its own. From the first
        // section on, current is set at every line, so P lines belong to the section.
        if (!current && StartsWithOneOf(text, "pP")) {
            auto position = NewPosition(profiles);
            const bool columnForm = !(text.size() > 1 && text[1] == u'|');
            if (!position->ParseLine(text, axisMin, axisMax, earlier)) break;
            // Raised only after a column-form line was parsed, so the first such line sees 0 and
            // the second 1.
            if (columnForm) ++earlier;
            TakePosition(std::move(position), warnings);
        }
    }
    // No further header follows the last section, so it is handed over here.
    TakePosition(std::move(current), warnings);

    // This has to wait until the positions are parsed, because until then the entries must carry
    // the names given by the file. Entries with a code keep the file's name.
    for (KxVolHorizon& horizon : m_horizons) {
        const KxProject* project = horizon.profiles ? horizon.profiles->GetCoorBase() : nullptr;
        if (horizon.code == 0 && project) horizon.name = project->GetNameAlias();
    }
    // One message stands for the warnings of all positions handed over, since each was quiet while
    // it was parsed.
    if (warnings > 0)
        m_feedback.Ask(KxPosition::Module(), 0, kQuestionPicture, 0, kWarningsText, path);
    return 1;
}
