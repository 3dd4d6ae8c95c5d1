/*
 * Reads points from text lines with fixed columns. Open either keeps the options set before or has
 * ChooseOptions scan the file and ask for them; Read then fetches one line, checks its kind,
 * decodes the position block and looks up the chosen status before it builds the name. The height
 * block comes last, because its start column depends on the entry count found in the position
 * block. The parsers are static and keep no state; what links Open to Read is m_options, whose
 * default position status 0 matches no entry.
 */
#include "edbs/KxEdbsFile.h"

#include "edbs/KxEdbsDecision.h"
#include "points/KxPointArray.h"

#include "files/KxFile.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr unsigned kEdbsFileHelp = 6700;
constexpr unsigned kEdbsFilePicture = 1090;
constexpr unsigned kEdbsNoPointsPicture = 1105;
constexpr int kEdbsFilePositionWidth = 45;
constexpr int kEdbsFileHeightWidth = 34;

const QString& EdbsFileModule()
{
    static const QString module = QStringLiteral("EDBS");
    return module;
}

void RegisterStringsEdbsFile(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddString(module, KxEdbsFile::kNoEdbsText,
                       QString::fromUtf8("Die Datei %s hat offensichtlich kein EDBS-Format."));
    registry.AddString(module, KxEdbsFile::kNoWritingText,
                       QString::fromUtf8("Eine EDBS-Punktdatei kann (noch) nicht erzeugt werden."));
    registry.AddString(module, KxEdbsFile::kNoPointsText,
                       QString::fromUtf8("Es wurden keine Punkte im EDBS-Format gefunden."));
}

/// The columns (from 1) of the record; what lies behind its end is missing.
QStringView EdbsFileColumns(QStringView record, int column, int width)
{
    // Clamping makes short lines harmless: in a record of 50 characters, column 49 with width 4
    // yields 2 characters, and column 60 yields an empty view.
    const qsizetype from = std::clamp<qsizetype>(column - 1, 0, record.size());
    return record.mid(from, std::min<qsizetype>(width, record.size() - from));
}

/// A whole number of the columns; blanks read as 0.
int EdbsFileWhole(QStringView record, int column, int width)
{
    const QStringView field = EdbsFileColumns(record, column, width);
    // So a blank prefix passes the zero test in ParsePositions, and a blank count means a block
    // without entries.
    if (field.trimmed().isEmpty())
        return 0;
    return static_cast<int>(GetInt(field.toString(), 0, 0, nullptr));
}

/// A value field of the columns as its full width: lines lose their trailing blanks, and a field cut short by the
/// line end keeps its implied decimals only when its missing places read as the blanks they were.
QString EdbsFileValueField(QStringView record, int column, int width)
{
    // Example for width 8 and 4 decimals: "12345" cut short by the line end is padded to "12345
    // " and read as 12345000, giving 1234.5; without the padding it would give 1.2345.
    return EdbsFileColumns(record, column, width).toString().leftJustified(width, u' ');
}

/// The entries of a block from `column` on: status, then the values of their widths.
void EdbsFileEntries(QStringView record, int column, int count, int width, bool pair, std::vector<KxEdbsFile::Entry>& entries)
{
    entries.clear();
    // The count comes from the file: 6 is cut to 4 entries here, and 0 or a negative number runs
    // no pass.
    for (int k = 0; k < std::min(count, KxEdbsFile::kExaminedEntries); ++k) {
        // Position entries from column 118 on start at 118, 163, 208 and 253.
        const int at = column + k * width;
        KxEdbsFile::Entry entry;
        entry.status = EdbsFileWhole(record, at, 3);
        if (pair) {
            entry.first = KxEdbsFile::ParseFixedNumber(EdbsFileValueField(record, at + 3, 10), 3);
            entry.second = KxEdbsFile::ParseFixedNumber(EdbsFileValueField(record, at + 13, 10), 3);
        } else {
            entry.first = KxEdbsFile::ParseFixedNumber(EdbsFileValueField(record, at + 3, 8), 4);
        }
        entries.push_back(entry);
    }
}

/// The first entry of the status (above 0), or null.
const KxEdbsFile::Entry* EdbsFileEntryOf(const std::vector<KxEdbsFile::Entry>& entries, int status)
{
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [status](const KxEdbsFile::Entry& entry) { return entry.status == status; });
    // Status 0 is excluded because a blank status field also reads as 0 and would match. The
    // result points into `entries`, so it holds only as long as that vector is left unchanged.
    return status > 0 && found != entries.end() ? &*found : nullptr;
}
} // namespace

KXW_REGISTER_RESOURCES(KxEdbsFile)
{
    RegisterStringsEdbsFile(r);
}

KxEdbsFile::KxEdbsFile()
{
    SetType(kType);
    m_nBatch = 0;
    m_bLoadDialog = 1;
    m_bSaveDialog = 0;
}

KxEdbsFile::~KxEdbsFile() = default;

int KxEdbsFile::Open(const QString& path, int mode)
{
    SetFileName(path);
    if (mode == 4 || mode == 5) {
        GetFeedback().Ask(EdbsFileModule(), kEdbsFileHelp, kEdbsFilePicture, 0, kNoWritingText);
        return 0;
    }
    // Mode 0 passes by this check and the sheet, so its caller has to call SetOptions first.
    if (mode != 0 && !GetShowDialog()) {
        IntegrityFailed();
        return 0;
    }
    if (mode != 0 && !ChooseOptions(path))
        return 0;
    return KxFile::Open(path, 1, 13, 26);
}

bool KxEdbsFile::ChooseOptions(const QString& path)
{
    KxEdbsDecision decision(path, KxEdbsStatii::Detect(path, GetFeedback()));
    // Checked before the sheet is shown, as Apply could accept no position index from an empty
    // table.
    if (decision.statii.positions.empty()) {
        GetFeedback().Ask(EdbsFileModule(), KxEdbsDecision::kDialogId, kEdbsNoPointsPicture, 0, kNoPointsText);
        return false;
    }
    if (!GetFeedback().Decide(decision))
        return false;
    // Apply writes to m_options only after its checks have passed, so a refused answer leaves the
    // former options in place.
    return decision.Apply(KxPointArray::GetNameMaxLen(), &GetFeedback(), m_options);
}

int KxEdbsFile::Write(const char16_t*, double, double, double, std::uint32_t, const tag_OBJINFO*, const QString*)
{
    return 0;
}

bool KxEdbsFile::IsPointRecord(QStringView record)
{
    const QStringView kind = EdbsFileColumns(record, 13, 4);
    return record.startsWith(u"EDBS") && (kind == u"BSPE" || kind == u"FEIN");
}

QString KxEdbsFile::BuildName(QStringView record, const std::array<int, 3>& parts,
                              const std::array<QString, 2>& separators)
{
    const auto part = [&](int kind) {
        switch (kind) {
        case 1:
            return EdbsFileColumns(record, 49, 4).toString();
        case 2:
            return EdbsFileColumns(record, 53, 1).toString();
        case 3:
            return EdbsFileColumns(record, 54, 5).toString();
        default:
            return QString();
        }
    };
    // Separators are added even beside an empty part: parts {0, 0, 3} with "-" twice give
    // "--00056" for the number 00056.
    const QString name = part(parts[0]) + separators[0] + part(parts[1]) + separators[1] + part(parts[2]);
    // The result has exactly kNameLength characters, which Read relies on when it copies. Longer
    // names lose characters at the front, so the last part survives.
    return name.right(kNameLength).rightJustified(kNameLength, u' ');
}

double KxEdbsFile::ParseFixedNumber(QStringView field, int decimals)
{
    QString text = field.toString();
    // With 3 decimals "   1234   " becomes "   1234000" and yields 1234.0. The lower bound 0
    // covers fields shorter than `decimals`; blanks further left stay as they are.
    for (qsizetype k = std::max<qsizetype>(0, text.size() - decimals); k < text.size(); ++k)
        if (text[k] == u' ')
            text[k] = u'0';
    int error = 0;
    return GetDouble(text, 0, 0, 1, &error) * std::pow(10.0, -decimals);
}

bool KxEdbsFile::ParsePositions(QStringView record, int dataStart, int& count, std::vector<Entry>& entries)
{
    entries.clear();
    count = 0;
    if (EdbsFileWhole(record, dataStart, 4) != 0)
        return false;
    // This is the number the record states, not the number of entries decoded: ParseHeights needs
    // the full count to step over the whole block.
    count = EdbsFileWhole(record, dataStart + 4, 4);
    EdbsFileEntries(record, dataStart + 8, count, kEdbsFilePositionWidth, true, entries);
    return true;
}

void KxEdbsFile::ParseHeights(QStringView record, int dataStart, int positions, std::vector<Entry>& entries)
{
    // With data start 110 and 2 positions the height count is at 110 + 8 + 90 = 208 and the first
    // height entry at 212.
    const int column = dataStart + 8 + kEdbsFilePositionWidth * std::max(positions, 0);
    EdbsFileEntries(record, column + 4, EdbsFileWhole(record, column, 4), kEdbsFileHeightWidth, false, entries);
}

std::int64_t KxEdbsFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                              double* z, tag_OBJINFO* info, QString*)
{
    // Cleared first, so that each early return below leaves the validity at 0.
    if (validity)
        *validity = 0;
    if (info)
        KxObjectTypes::ResetObjInfo(info);
    QString line;
    const int result = KxFile::Read(line, static_cast<std::uint64_t>(std::max<std::int64_t>(record, 1)), 0);
    if (result < 0)
        return result;
    // A view into `line`, which must outlive it; columns behind kRecordLength count as missing.
    const QStringView text = QStringView(line).left(kRecordLength);
    // Another kind of line returns the base result with validity 0, so a caller can go on to the
    // next line; a point record without a usable position returns 0 instead.
    if (!IsPointRecord(text))
        return result;
    int count = 0;
    std::vector<Entry> entries;
    const Entry* position = nullptr;
    if (!ParsePositions(text, m_options.dataStart, count, entries) ||
        !(position = EdbsFileEntryOf(entries, m_options.positionStatus)))
        return 0;
    const QString pointName = BuildName(text, m_options.parts, m_options.separators);
    // Copies kNameLength characters including the leading blanks and adds no terminator; the
    // caller's buffer must have room for them.
    if (name)
        std::copy(pointName.utf16(), pointName.utf16() + kNameLength, name);
    std::uint32_t flags = kValidPosition;
    double height = 0.0;
    if (x)
        *x = position->first;
    if (y)
        *y = position->second;
    if (m_options.heightStatus > 0) {
        std::vector<Entry> heights;
        ParseHeights(text, m_options.dataStart, count, heights);
        // When the chosen height status is absent the point still counts: z becomes 0 and the
        // height flag stays unset, which tells it from a measured height of 0.
        if (const Entry* found = EdbsFileEntryOf(heights, m_options.heightStatus)) {
            height = found->first;
            flags |= kValidHeight;
        }
    }
    if (z)
        *z = height;
    if (validity)
        *validity = flags;
    return result;
}
