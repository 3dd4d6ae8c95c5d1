/*
 * Carries the options of one file format from the store to the sheet's pages and back to the store
 * and the file. LoadParameters keeps what it read in m_loaded, and PageSettings lays the page
 * values over a copy of it, so LoadParameters has to run first. SaveParameters sends the texts in
 * use through CheckRow, which numbers the rows 0 for the name, 1 to 9 for the attribute page and
 * 10 for the line code, and stores and applies only when all pass. GetSamplePoint reads through a
 * file object of its own with the current page values.
 */
#include "instruments/ui/KxZeissDialog.h"

#include "instruments/KxInstrumentTexts.h"
#include "instruments/KxRawConstants.h"
#include "instruments/KxZeissFields.h"
#include "instruments/KxZeissFile.h"
#include "instruments/ui/KxInstrumentSheetDialogs.h"

#include "files/KxPersistence.h"
#include "geometry/KxRect.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

namespace
{
// Used for the three constants, which the page holds as text; the error code stays local and is
// not passed on.
double ZeissDialogNumber(const QString& text)
{
    int error = 0;
    return GetDouble(text, 0, 0, 1, &error);
}
} // namespace

KxZeissDialog::KxZeissDialog(KxZeissFile* file, int load, kxw::Wnd* parent)
    : KxTachyDialog(file, load, parent), m_zeiss(file)
{
    AddFormatPages(file && file->GetLineMode());
    SetHelpID(5830);
    m_strTitle = kxinstruments::Text(load ? 5830 : 5831);
}

KxZeissDialog::~KxZeissDialog() = default;

int KxZeissDialog::Format() const
{
    // The format selects which stored settings are loaded and saved. Without a file 25 stands in,
    // so the sheet can still load and save.
    return m_zeiss ? m_zeiss->GetFormat() : 25;
}

void KxZeissDialog::LoadParameters()
{
    const bool load = GetLoad() != 0;
    // Kept as a member because it also holds values the pages do not show, such as the name's
    // condition; PageSettings carries these over.
    m_loaded = KxZeissSettings::Load(Format(), load, KxInstrumentSheetDialogs::Store(), KxInstrumentSheetDialogs::Types());
    // When reading, two bits are set (2 | 4 = 6); when writing, none. The values are still filled
    // in below, so PageSettings hands them back unchanged.
    m_page1.m_nVisibleOptions = load ? 2 | 4 : 0;
    m_page1.m_nImportHeight = m_loaded.heights;
    m_page1.m_nRemoveZeros = m_loaded.removeZeros;
    m_page1.m_nPointCode = m_loaded.pointCode;
    const QString where = kxinstruments::Text(5833);
    const QString condition = load ? kxinstruments::Text(5834) : QString();
    m_page2.m_strLabelHeader = where;
    m_page2.m_strConditionHeader.clear();
    m_page2.m_strNumberLabel = KxZeissSettings::EntryPart(m_loaded.nameEntry, 0);
    m_page2.m_strNumberCondition.clear();
    // The three coordinate texts come from the file's format and stay empty without a file; they
    // are for display, and PageSettings does not read them.
    m_page2.m_strEastLabel = m_zeiss ? m_zeiss->FieldColumns(0) : QString();
    m_page2.m_strNorthLabel = m_zeiss ? m_zeiss->FieldColumns(1) : QString();
    m_page2.m_strHeightLabel = m_zeiss ? m_zeiss->FieldColumns(2) : QString();
    std::fill(std::begin(m_page2.m_nEditable), std::end(m_page2.m_nEditable), 0);
    m_page2.m_nEditable[0] = 1;
    // The constants start at zero instead of at the stored values. This has to come before
    // ProposeConstants, which overwrites x and y for two formats and leaves z alone.
    m_page2.m_strConstantX = m_page2.m_strConstantY = m_page2.m_strConstantZ = QStringLiteral("0.000");
    m_page3.m_strWordHeader = where;
    m_page3.m_strConditionHeader = condition;
    for (int k = 0; k < KxTachyPage3::kRows; ++k) {
        m_page3.m_nUse[k] = m_loaded.infoUsed[std::size_t(k)];
        // Page row k belongs to entry k + 1; SaveParameters uses the same shift when it calls
        // CheckRow.
        m_page3.m_strWord[k] = KxZeissSettings::EntryPart(m_loaded.Entry(k + 1), 0);
        m_page3.m_strCondition[k] = load ? KxZeissSettings::EntryPart(m_loaded.Entry(k + 1), 1) : QString();
    }
    m_pageL.m_strWordHeader = load ? where : QString();
    m_pageL.m_strConditionHeader = condition;
    m_pageL.m_nMethod = m_loaded.lineMethod;
    m_pageL.m_nEqual = m_loaded.lineEqual;
    m_pageL.m_nDivide = m_loaded.lineDivide;
    m_pageL.m_strCodingWord = KxZeissSettings::EntryPart(m_loaded.lineEntry, 0);
    m_pageL.m_strCodingCondition = load ? KxZeissSettings::EntryPart(m_loaded.lineEntry, 1) : QString();
    m_pageL.m_lineCodes = m_loaded.lineCodes;
    if (Format() == 27 || Format() == 28)
        ProposeConstants(load);
}

void KxZeissDialog::ProposeConstants(bool load)
{
    // R4 and R5 recorders hold coordinates of five integer places: the project's points are brought into them.
    KxPointArray* points = GetPointArray();
    // Without a point array the page keeps its "0.000" texts.
    if (!points)
        return;
    double x = 0.0;
    double y = 0.0;
    int asked = 0;
    // The range is symmetric about zero, so negative coordinates are allowed up to the same size
    // as positive ones.
    const KxRect allowed(-99999.999, -99999.999, 99999.999, 99999.999);
    KxRawConstants::ProposeConstants(*points, allowed, x, y, load ? 1 : 0, &asked, KxFeedback::Default());
    // The proposal is passed on as text with three decimals: 1234.5 becomes "1234.500".
    // PageSettings parses this text, so digits beyond the third are lost.
    m_page2.m_strConstantX = QString::asprintf("%.3f", x);
    m_page2.m_strConstantY = QString::asprintf("%.3f", y);
}

KxZeissSettings KxZeissDialog::PageSettings() const
{
    const bool load = GetLoad() != 0;
    KxZeissSettings settings = m_loaded;
    settings.heights = m_page1.m_nImportHeight;
    settings.removeZeros = m_page1.m_nRemoveZeros;
    settings.pointCode = m_page1.m_nPointCode;
    // The name entry's stored condition stays as it is: the sheet neither shows nor uses it.
    settings.nameEntry = KxZeissSettings::WithPart(settings.nameEntry, 0, m_page2.m_strNumberLabel);
    for (int k = 0; k < KxTachyPage3::kRows; ++k) {
        settings.infoUsed[std::size_t(k)] = m_page3.m_nUse[k];
        // A reference, so both assignments below change the entry inside settings and not a copy.
        QString& entry = settings.Entry(k + 1);
        entry = KxZeissSettings::WithPart(entry, 0, m_page3.m_strWord[k]);
        // When writing, the page's condition is blank because LoadParameters clears it; taking it
        // over would erase the stored condition. The line entry below follows the same rule.
        if (load)
            entry = KxZeissSettings::WithPart(entry, 1, m_page3.m_strCondition[k]);
    }
    settings.lineEntry = KxZeissSettings::WithPart(settings.lineEntry, 0, m_pageL.m_strCodingWord);
    if (load)
        settings.lineEntry = KxZeissSettings::WithPart(settings.lineEntry, 1, m_pageL.m_strCodingCondition);
    settings.constantX = ZeissDialogNumber(m_page2.m_strConstantX);
    settings.constantY = ZeissDialogNumber(m_page2.m_strConstantY);
    settings.constantZ = ZeissDialogNumber(m_page2.m_strConstantZ);
    settings.lineMethod = m_pageL.m_nMethod;
    settings.lineEqual = m_pageL.m_nEqual;
    settings.lineDivide = m_pageL.m_nDivide;
    settings.lineCodes = m_pageL.m_lineCodes;
    return settings;
}

bool KxZeissDialog::CheckRow(int row, const QString& column, const QString& condition)
{
    bool clipped = false;
    // Without a file the columns are parsed with the fixed arguments 9 and 35 instead of the
    // file's own. A text that had to be clipped is refused below rather than used in its shortened
    // form.
    const int code = m_zeiss ? m_zeiss->ParseZeissColumns(column, &clipped) : ParseZeissColumns(9, 35, column, &clipped);
    unsigned message = 0;
    QString text = column;
    if (clipped)
        message = 5835;
    else if (!CheckZeissCondition(condition)) {
        message = 5836;
        // The message quotes the text at fault, here the condition instead of the columns.
        text = condition;
    } else if (row == 0 && code == 0)
        message = 5837;
    if (message == 0)
        return true;
    // The casts give the three page types a common base, which the conditional expression needs.
    // The page is brought to the front before the message appears, so the user sees the entry
    // concerned.
    kxw::PropertyPage& page = row == 0 ? static_cast<kxw::PropertyPage&>(m_page2)
                              : row < 10 ? static_cast<kxw::PropertyPage&>(m_page3)
                                         : static_cast<kxw::PropertyPage&>(m_pageL);
    SetActivePage(&page);
    if (message == 5836)
        KxFeedback::Default().Ask(QStringLiteral("Zeiss"), 5830, 1090, 0, message, text);
    else {
        const int shown = message == 5837 ? 0 : code;
        // The code packs two numbers: 9026 is reported as 9 and 26.
        KxFeedback::Default().Ask(QStringLiteral("Zeiss"), 5830, 1090, 0, message, text, shown / 1000, shown % 1000);
    }
    return false;
}

bool KxZeissDialog::SaveParameters()
{
    const bool load = GetLoad() != 0;
    // The name has no tick box, so its row is checked on every OK; it is also the one row where
    // CheckRow refuses a column code of 0.
    if (!CheckRow(0, m_page2.m_strNumberLabel, QString()))
        return false;
    for (int k = 0; k < KxTachyPage3::kRows; ++k)
        if (m_page3.m_nUse[k] && !CheckRow(k + 1, m_page3.m_strWord[k], load ? m_page3.m_strCondition[k] : QString()))
            return false;
    // A line code of blanks counts as not used and is not checked.
    if (!m_pageL.m_strCodingWord.trimmed().isEmpty() &&
        !CheckRow(10, m_pageL.m_strCodingWord, load ? m_pageL.m_strCodingCondition : QString()))
        return false;
    const KxZeissSettings settings = PageSettings();
    // Reached only when every check has passed. A missing store skips the saving but not the
    // transfer to the file below.
    if (KxPersistence* store = KxInstrumentSheetDialogs::Store())
        settings.Save(Format(), load, *store, KxInstrumentSheetDialogs::Types());
    if (m_zeiss) {
        m_zeiss->SetObjectTypes(KxInstrumentSheetDialogs::Types());
        settings.ApplyTo(*m_zeiss, load);
    }
    return true;
}

std::uint32_t KxZeissDialog::GetSamplePoint(std::int64_t n, char16_t* name, double* x, double* y, double* z,
                                            tag_OBJINFO* info)
{
    if (!GetLoad() || !m_zeiss)
        return KxTachyDialog::GetSamplePoint(n, name, x, y, z, info);
    // A second file object keeps the unconfirmed page values away from m_zeiss; its dialogs are
    // switched off because it only serves the preview.
    auto preview = std::make_unique<KxZeissFile>(m_zeiss->GetFormat(), nullptr, 0);
    preview->SetShowDialog(0);
    // On failure the sheet keeps the preview it had before, and the validity 0 says that there is
    // no point.
    if (!preview->DetectFormat(m_zeiss->GetFileName()))
        return 0;
    preview->SetObjectTypes(KxInstrumentSheetDialogs::Types());
    PageSettings().ApplyTo(*preview, true);
    const std::uint32_t validity = ReadSampleRecord(*preview, m_zeiss->GetFileName(), n, name, x, y, z, info);
    // Moved only after the read, since the move leaves the local pointer empty.
    m_pPreview = std::move(preview);
    return validity;
}
