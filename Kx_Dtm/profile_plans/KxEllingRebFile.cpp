// KxEllingRebFile: the REB 21.003 / 21.033 data file of an Elling run.

#include "profile_plans/KxEllingRebFile.h"

#include "api/KxProfile.h"
#include "axis/KxAxis.h"
#include "axis/formats/KxAxisRebFile.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfExchangeWriter.h"
#include "profile/formats/KxProfReb54File.h"
#include "profile_plans/KxEllPosition.h"
#include "utilities/KxNumbers.h"

namespace kxellingrebfile
{
// Only splits the multi-line texts into records; the lines handed to the writer carry no line end.
const QString kLineEnd = QStringLiteral("\r\n");
/// The width of a record.
constexpr int kWidth = 80;
/// The 053 record: number in columns 6-8, the name from column 21.
constexpr int kNumberStart = 5;
constexpr int kNumberWidth = 3;
// Positions in a record count from 0, so column 21 is index 20 and columns 6-8 start at index 5. A
// name of kNameLength (60) characters ends exactly at kWidth, 20 + 60 = 80; widening one needs the
// others changed too.
constexpr int kNameStart = 20;

/// Appends the text's lines.
void AddText(QStringList& lines, const QString& text)
{
    // Empty parts are kept. The alignment text, for instance, becomes four lines, the last a bare
    // "**".
    lines << text.split(kLineEnd);
}
} // namespace kxellingrebfile

KXW_REGISTER_RESOURCES(KxEllingRebFile)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The three %s are filled in the order title, date, time, as MakeLines passes them for both
    // header texts. A changed text must keep that order and its CR LF breaks, because AddText
    // splits there.
    r.AddString(module, KxEllingRebFile::kVolumeHeaderText,
                QStringLiteral("00 ORTELA 21.003    %s\r\n**\r\n**  Datenaufbereitung für REB 21.003\r\n**  Erzeugt "
                               "aus ORTELA am %s um %s\r\n**\r\n**  Beteiligte Projekte:"));
    r.AddString(module, KxEllingRebFile::kSurfaceHeaderText,
                QStringLiteral("00 ORTELA 21.033    %s\r\n**\r\n**  Datenaufbereitung für REB 21.033\r\n**  Erzeugt "
                               "aus ORTELA am %s um %s\r\n**\r\n**  Beteiligte Projekte:"));
    r.AddString(module, KxEllingRebFile::kAxisText, QStringLiteral("**\r\n**  Achse:\r\n**    %s\r\n**"));
    r.AddString(module, KxEllingRebFile::kPositionsText, QStringLiteral("**\r\n**  Positionen:\r\n**"));
    r.AddString(module, KxEllingRebFile::kHorizonsText, QStringLiteral("**\r\n**  Horizonte:\r\n**"));
}

QString KxEllingRebFile::FileName(const QString& designation, int kind)
{
    // Every kind other than 1 counts as volumes, here and in MakeLines. "A12" with kind 1 gives
    // "A12.7D".
    const QString base = designation.isEmpty() ? (kind == 1 ? QStringLiteral("REB21033") : QStringLiteral("REB21003"))
                                               : designation;
    return base + (kind == 1 ? QStringLiteral(".7D") : QStringLiteral(".13D"));
}

QString KxEllingRebFile::PositionRecord(int number, const QString& name)
{
    using namespace kxellingrebfile;
    // The template is 18 characters long with its "0" in column 18. Padding it to the full width
    // makes room for the name, and the blanks left over are dropped again at the end.
    QString record = QStringLiteral("53   ###         0").leftJustified(kWidth, u' ');
    SetInt(number, record, kNumberStart, kNumberWidth);
    // Trimming comes before the cut, so leading blanks use up none of the 60 characters.
    KxProfExchange::PutText(record, kNameStart, kNameLength, name.trimmed().left(kNameLength));
    return KxProfExchange::Trimmed(record);
}

QStringList KxEllingRebFile::MakeLines(const Header& header, const KxAxis* axis,
                                       const std::vector<KxEllPosition*>& positions)
{
    using namespace kxellingrebfile;
    QStringList lines;
    const unsigned headerText = header.kind == 1 ? kSurfaceHeaderText : kVolumeHeaderText;
    AddText(lines, kxw::Format(kxw::LoadString(headerText), header.title, header.date, header.time));
    for (const QString& project : header.projects) lines << QStringLiteral("**    ") + project;
    AddText(lines, QStringLiteral("**\r\n51          100000     50000  10000  100000      09"));
    // Without an alignment the section heading is still written, with an empty name; just the 050
    // records are left out.
    AddText(lines, kxw::Format(kxw::LoadString(kAxisText), axis ? axis->GetName() : QString()));
    if (axis) KxAxisRebFile::AppendDataType50(*axis, lines);
    AddText(lines, kxw::LoadString(kPositionsText));
    for (KxEllPosition* position : positions) lines << PositionRecord(position->GetPosNo(), position->GetName());
    AddText(lines, kxw::LoadString(kHorizonsText));
    // A second pass over the positions, so that all 053 records stand before the first 054 record.
    // The pointers are used unchecked in both passes and must not be null.
    for (KxEllPosition* position : positions) {
        // The records carry just the last two characters of the code, "07" for "EP07".
        const QString code = position->GetCode().right(2);
        for (std::int64_t i = 0; i < position->GetStationCount(); ++i) {
            if (!position->IsSelected(i)) continue;
            std::unique_ptr<KxProfile> profile = position->MakeRebProfile(i, false);
            // Collected apart from the file's lines, so that a station whose conversion fails adds
            // no partial group of records.
            QStringList records;
            if (profile && KxProfReb54File::MakeDa54Records(*profile, code, records)) lines << records;
        }
    }
    lines << QStringLiteral("99");
    return lines;
}

bool KxEllingRebFile::Write(const QString& path, const QStringList& lines, KxFeedback& feedback)
{
    KxProfExchangeWriter file(feedback);
    if (!file.Open(path, KxProfExchangeWriter::kOverwrite)) return false;
    for (const QString& line : lines)
        if (!file.Write(line)) return false;
    // Success depends on Close too; accepted lines alone do not make a complete file.
    return file.Close();
}
