/*
 * Moves the options of a file between three places: the settings store, the sheet's pages and the
 * file object. LoadParameters fills the pages from the store, PageSettings turns the pages back
 * into a settings object, and both SaveParameters and GetSamplePoint work from that object, so a
 * preview uses the values OK would use. Rows travel as one text "columns|condition", split at the
 * first bar for the pages and joined again afterwards. The file itself is changed only in
 * SaveParameters, after the checks have passed.
 */
#include "instruments/ui/KxTrimbleDialog.h"

#include "instruments/KxInstrumentTexts.h"
#include "instruments/KxTrimbleFile.h"
#include "instruments/ui/KxInstrumentSheetDialogs.h"
#include "instruments/KxTrimbleRecords.h"

#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <memory>

namespace
{
const QString kTrimbleDialogModule = QStringLiteral("Trimble");

/// Start and width as the sheet shows them: first and last column, 1-based.
QString TrimbleDialogColumns(int start, int width)
{
    // Turns a 0-based start and a width into inclusive columns: start 4 and width 16 give "5-20",
    // since the last column is start + width.
    return QStringLiteral("%1-%2").arg(start + 1).arg(start + width);
}
} // namespace

KxTrimbleDialog::KxTrimbleDialog(KxTrimbleFile* file, int load, kxw::Wnd* parent)
    : KxTachyDialog(file, load, parent), m_trimble(file)
{
    // A null file counts as one without line mode, so the sheet can be built without a file; the
    // later uses of m_trimble test for null as well.
    AddFormatPages(file && file->GetLineMode());
    SetHelpID(5880);
    m_strTitle = kxinstruments::Text(load ? 5880 : 5881);
}

KxTrimbleDialog::~KxTrimbleDialog() = default;

void KxTrimbleDialog::LoadParameters()
{
    const bool load = GetLoad() != 0;
    const KxTrimbleSettings settings = KxTrimbleSettings::Load(load, KxInstrumentSheetDialogs::Store(),
                                                   KxInstrumentSheetDialogs::Types());
    // One bit is set per direction. The page values below are filled in either case, so
    // PageSettings writes a hidden option back unchanged.
    m_page1.m_nVisibleOptions = load ? 2 : 8;
    m_page1.m_nImportHeight = settings.readHeights;
    m_page1.m_nOnlyDigits = settings.onlyDigits;
    m_page1.m_nPointCode = settings.pointCode;
    const QString where = kxinstruments::Text(5891);
    const QString condition = load ? kxinstruments::Text(5892) : QString();
    // Without a file the columns shown are those of a default Columns object.
    const KxTrimbleFile::Columns columns = m_trimble ? m_trimble->GetColumns() : KxTrimbleFile::Columns();
    m_page2.m_strLabelHeader = where;
    m_page2.m_strConditionHeader.clear();
    // The part before the first bar is the column text: "5-20|A" shows "5-20". The condition of
    // this row is not shown; PageSettings takes it from the store again.
    m_page2.m_strNumberLabel = settings.pointRow.section(u'|', 0, 0);
    m_page2.m_strEastLabel = TrimbleDialogColumns(columns.eastStart, columns.eastWidth);
    m_page2.m_strNorthLabel = TrimbleDialogColumns(columns.northStart, columns.northWidth);
    m_page2.m_strHeightLabel = TrimbleDialogColumns(columns.heightStart, columns.heightWidth);
    // All fields are locked first, then entry 0 is opened. PageSettings reads back the number
    // label but not the east, north and height labels, which only display the file's columns.
    std::fill(std::begin(m_page2.m_nEditable), std::end(m_page2.m_nEditable), 0);
    m_page2.m_nEditable[0] = 1;
    m_page2.m_strConstantX = m_page2.m_strConstantY = m_page2.m_strConstantZ = QStringLiteral("0.000");
    m_page3.m_strWordHeader = where;
    m_page3.m_strConditionHeader = condition;
    for (int k = 0; k < KxTachyPage3::kRows; ++k) {
        m_page3.m_nUse[k] = settings.infoUsed[std::size_t(k)];
        m_page3.m_strWord[k] = settings.infoRows[std::size_t(k)].section(u'|', 0, 0);
        m_page3.m_strCondition[k] = load ? settings.infoRows[std::size_t(k)].section(u'|', 1) : QString();
    }
    m_pageL.m_strWordHeader = where;
    m_pageL.m_strConditionHeader = condition;
    m_pageL.m_nMethod = settings.lineMethod;
    m_pageL.m_nEqual = settings.lineEqual;
    m_pageL.m_nDivide = settings.lineDivide;
    m_pageL.m_strCodingWord = settings.lineCodeRow.section(u'|', 0, 0);
    m_pageL.m_strCodingCondition = load ? settings.lineCodeRow.section(u'|', 1) : QString();
    m_pageL.m_lineCodes = settings.lineCodes;
}

KxTrimbleSettings KxTrimbleDialog::PageSettings() const
{
    const bool load = GetLoad() != 0;
    // Starts from the stored settings rather than from an empty object, so whatever the pages do
    // not show keeps its stored value when SaveParameters writes the whole object back.
    KxTrimbleSettings settings = KxTrimbleSettings::Load(load, KxInstrumentSheetDialogs::Store(),
                                                   KxInstrumentSheetDialogs::Types());
    settings.readHeights = m_page1.m_nImportHeight;
    settings.onlyDigits = m_page1.m_nOnlyDigits;
    settings.pointCode = m_page1.m_nPointCode;
    // section with start 1 returns everything after the first bar, further bars included, so the
    // stored condition survives a change of the columns.
    settings.pointRow = m_page2.m_strNumberLabel + u'|' + settings.pointRow.section(u'|', 1);
    int error = 0;
    settings.constantX = GetDouble(m_page2.m_strConstantX, 0, 0, 1, &error);
    settings.constantY = GetDouble(m_page2.m_strConstantY, 0, 0, 1, &error);
    settings.constantZ = GetDouble(m_page2.m_strConstantZ, 0, 0, 1, &error);
    for (int k = 0; k < KxTachyPage3::kRows; ++k) {
        settings.infoUsed[std::size_t(k)] = m_page3.m_nUse[k];
        // When writing, the condition part is left empty and the row ends in its bar, for example
        // "5-20|"; the split in LoadParameters and SaveParameters still finds two parts.
        settings.infoRows[std::size_t(k)] = m_page3.m_strWord[k] + u'|' + (load ? m_page3.m_strCondition[k] : QString());
    }
    settings.lineMethod = m_pageL.m_nMethod;
    settings.lineEqual = m_pageL.m_nEqual;
    settings.lineDivide = m_pageL.m_nDivide;
    settings.lineCodeRow = m_pageL.m_strCodingWord + u'|' + m_pageL.m_strCodingCondition;
    settings.lineCodes = m_pageL.m_lineCodes;
    return settings;
}

bool KxTrimbleDialog::CheckColumns(const QString& columns, const QString& condition, kxw::PropertyPage& page)
{
    int bad = 0;
    // The parsed code packs two numbers, the first times 1000 plus the second: 5020 is reported as
    // 5 and 20.
    const int code = ParseTrimbleRange(columns, &bad);
    KxFeedback& feedback = KxFeedback::Default();
    bool good = true;
    if (bad) {
        feedback.Ask(kTrimbleDialogModule, 5880, 1090, 1, 5893u, columns, code / 1000, code % 1000);
        good = false;
    } else {
        // The condition is looked at only once the columns are accepted. The validator gets the
        // feedback object, so no message is asked here; any answer other than 1 refuses the row.
        good = ValidateTrimbleCondition(condition, feedback) == 1;
    }
    if (!good)
        SetActivePage(&page);
    return good;
}

bool KxTrimbleDialog::SaveParameters()
{
    const KxTrimbleSettings settings = PageSettings();
    const QString point = settings.pointRow.section(u'|', 0, 0);
    // A code of 0 needs its own test: CheckColumns refuses a text only when the parser marks it as
    // bad, so a 0 without that mark would pass there.
    if (ParseTrimbleRange(point, nullptr) == 0) {
        KxFeedback::Default().Ask(kTrimbleDialogModule, 5880, 1090, 1, 5883u, point, 5, 20);
        SetActivePage(&m_page2);
        return false;
    }
    if (!CheckColumns(point, QString(), m_page2))
        return false;
    for (int k = 0; k < KxTachyPage3::kRows; ++k) {
        const QString& row = settings.infoRows[std::size_t(k)];
        // Rows that are not ticked are skipped, so an unfinished text in an unused row does not
        // block OK.
        if (settings.infoUsed[std::size_t(k)] && !CheckColumns(row.section(u'|', 0, 0), row.section(u'|', 1), m_page3))
            return false;
    }
    const QString lineCode = settings.lineCodeRow.section(u'|', 0, 0);
    // A blank line code means that none is used and is accepted unchecked.
    if (!lineCode.trimmed().isEmpty() && !CheckColumns(lineCode, settings.lineCodeRow.section(u'|', 1), m_pageL))
        return false;
    // Nothing is stored or applied before this point, so a refused entry leaves store and file as
    // they were. Without a store the settings still reach the file below.
    if (KxPersistence* store = KxInstrumentSheetDialogs::Store())
        settings.Save(GetLoad() != 0, *store, KxInstrumentSheetDialogs::Types());
    if (m_trimble) {
        m_trimble->SetObjectTypes(KxInstrumentSheetDialogs::Types());
        settings.ApplyTo(*m_trimble, GetLoad() != 0);
    }
    return true;
}

std::uint32_t KxTrimbleDialog::GetSamplePoint(std::int64_t n, char16_t* name, double* x, double* y, double* z,
                                              tag_OBJINFO* info)
{
    if (!GetLoad() || !m_trimble)
        return KxTachyDialog::GetSamplePoint(n, name, x, y, z, info);
    // The sample is read through a separate file object, because the page values may not have been
    // confirmed yet and must not reach m_trimble.
    auto preview = std::make_unique<KxTrimbleFile>(37, nullptr, m_trimble->GetLineMode());
    std::uint32_t validity = 0;
    if (preview->CheckTrimbleFile(m_trimble->GetFileName())) {
        PageSettings().ApplyTo(*preview, true);
        if (preview->Open(m_trimble->GetFileName(), 0)) {
            std::int64_t found = 0;
            for (std::int64_t line = 1; found < n; ++line) {
                if (preview->ReadRecord(name, &validity, line, x, y, z, info, nullptr) < 0) {
                    // When reading ends early, the validity is kept only if it carries one of
                    // those three bits; otherwise the caller gets 0.
                    validity = (validity & 7) ? validity : 0;
                    break;
                }
                if (validity & 7)
                    ++found;
            }
            preview->Close();
        }
    }
    // The sheet takes over the preview file even when the check or the opening failed; the result
    // is then 0.
    m_pPreview = std::move(preview);
    return validity;
}
