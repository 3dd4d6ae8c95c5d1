#include "instruments/ui/KxSokkiaDialog.h"

#include "instruments/KxInstrumentTexts.h"
#include "instruments/KxSokkiaFile.h"
#include "instruments/ui/KxInstrumentSheetDialogs.h"

#include "files/KxPersistence.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace
{
double SokkiaDialogNumber(const QString& text)
{
    int error = 0;
    return GetDouble(text, 0, 0, 1, &error);
}
} // namespace

KxSokkiaDialog::KxSokkiaDialog(KxSokkiaFile* file, int load, kxw::Wnd* parent)
    : KxTachyDialog(file, load, parent), m_sokkia(file)
{
    AddFormatPages(file && file->GetLineMode());
    SetHelpID(5860);
    m_strTitle = kxinstruments::Text(load ? 5860 : 5861);
}

KxSokkiaDialog::~KxSokkiaDialog() = default;

void KxSokkiaDialog::LoadParameters()
{
    const bool load = GetLoad() != 0;
    const bool sdr33 = !m_sokkia || m_sokkia->IsSdr33();
    const int lastColumn = m_sokkia ? m_sokkia->GetLastColumn() : 84;
    m_loaded = KxSokkiaSettings::Load(sdr33, load, KxInstrumentSheetDialogs::Store(), KxInstrumentSheetDialogs::Types());
    m_shown = m_loaded.ShownTexts(sdr33, load, lastColumn);
    m_page1.m_nVisibleOptions = load ? 2 : 8;
    m_page1.m_nImportHeight = m_loaded.heights;
    m_page1.m_nOnlyDigits = m_loaded.onlyDigits;
    m_page1.m_nPointCode = m_loaded.pointCode;
    const QString where = kxinstruments::Text(5864);
    const QString condition = load ? kxinstruments::Text(5865) : QString();
    m_page2.m_strLabelHeader = where;
    m_page2.m_strConditionHeader.clear();
    m_page2.m_strNumberLabel = m_shown.columns[0];
    m_page2.m_strEastLabel = m_sokkia ? m_sokkia->FieldColumns(0) : QString();
    m_page2.m_strNorthLabel = m_sokkia ? m_sokkia->FieldColumns(1) : QString();
    m_page2.m_strHeightLabel = m_sokkia ? m_sokkia->FieldColumns(2) : QString();
    std::fill(std::begin(m_page2.m_nEditable), std::end(m_page2.m_nEditable), 0);
    m_page2.m_nEditable[0] = 1;
    m_page2.m_strConstantX = m_page2.m_strConstantY = m_page2.m_strConstantZ = QStringLiteral("0.000");
    m_page3.m_strWordHeader = where;
    m_page3.m_strConditionHeader = condition;
    for (int k = 0; k < KxTachyPage3::kRows; ++k) {
        m_page3.m_nUse[k] = m_loaded.infoUsed[std::size_t(k)];
        m_page3.m_strWord[k] = m_shown.columns[std::size_t(k + 1)];
        m_page3.m_strCondition[k] = m_shown.conditions[std::size_t(k + 1)];
    }
    m_pageL.m_strWordHeader = load ? where : QString();
    m_pageL.m_strConditionHeader = condition;
    m_pageL.m_nMethod = m_loaded.lineMethod;
    m_pageL.m_nEqual = m_loaded.lineEqual;
    m_pageL.m_nDivide = m_loaded.lineDivide;
    m_pageL.m_strCodingWord = m_shown.columns[10];
    m_pageL.m_strCodingCondition = m_shown.conditions[10];
    m_pageL.m_lineCodes = m_loaded.lineCodes;
    if (!load && !sdr33)
        SetFirstPointConstants();
}

void KxSokkiaDialog::SetFirstPointConstants()
{
    char16_t name[KxStdFile::kNameLength + 1] = {};
    double x = 0.0, y = 0.0, z = 0.0;
    tag_OBJINFO info;
    if (!(KxTachyDialog::GetSamplePoint(1, name, &x, &y, &z, &info) & 3))
        return;
    m_page2.m_strConstantX = QString::asprintf("%.3f", std::trunc(x / 1e6) * 1e6);
    m_page2.m_strConstantY = QString::asprintf("%.3f", std::trunc(y / 1e6) * 1e6);
}

KxSokkiaSettings::Shown KxSokkiaDialog::PageTexts() const
{
    KxSokkiaSettings::Shown shown;
    shown.columns[0] = m_page2.m_strNumberLabel;
    for (int k = 0; k < KxTachyPage3::kRows; ++k) {
        shown.columns[std::size_t(k + 1)] = m_page3.m_strWord[k];
        shown.conditions[std::size_t(k + 1)] = GetLoad() ? m_page3.m_strCondition[k] : m_shown.conditions[std::size_t(k + 1)];
    }
    shown.columns[10] = m_pageL.m_strCodingWord;
    shown.conditions[10] = GetLoad() ? m_pageL.m_strCodingCondition : m_shown.conditions[10];
    return shown;
}

KxSokkiaSettings KxSokkiaDialog::PageSettings() const
{
    const bool sdr33 = !m_sokkia || m_sokkia->IsSdr33();
    KxSokkiaSettings settings = m_loaded;
    settings.heights = m_page1.m_nImportHeight;
    settings.onlyDigits = m_page1.m_nOnlyDigits;
    settings.pointCode = m_page1.m_nPointCode;
    for (int k = 0; k < KxTachyPage3::kRows; ++k)
        settings.infoUsed[std::size_t(k)] = m_page3.m_nUse[k];
    settings.TakeShown(PageTexts(), m_shown, sdr33, m_sokkia ? m_sokkia->GetLastColumn() : 84);
    settings.constantX = SokkiaDialogNumber(m_page2.m_strConstantX);
    settings.constantY = SokkiaDialogNumber(m_page2.m_strConstantY);
    settings.constantZ = SokkiaDialogNumber(m_page2.m_strConstantZ);
    settings.lineMethod = m_pageL.m_nMethod;
    settings.lineEqual = m_pageL.m_nEqual;
    settings.lineDivide = m_pageL.m_nDivide;
    settings.lineCodes = m_pageL.m_lineCodes;
    return settings;
}

bool KxSokkiaDialog::CheckRow(int row, const QString& column, const QString& condition)
{
    const int lastColumn = m_sokkia ? m_sokkia->GetLastColumn() : 84;
    bool error = false;
    const int code = KxSokkiaFile::ParseSokkiaColumns(column, lastColumn, &error);
    unsigned message = 0;
    QString text = column;
    if (error) {
        message = 5866;
    } else if (KxSokkiaFile::ParseSokkiaColumns(condition, lastColumn, &error); error) {
        message = 5866;
        text = condition;
    } else if (row == 0 && code == 0) {
        message = 5863;
    }
    if (message == 0)
        return true;
    kxw::PropertyPage& page = row == 0 ? static_cast<kxw::PropertyPage&>(m_page2)
                              : row < 10 ? static_cast<kxw::PropertyPage&>(m_page3)
                                         : static_cast<kxw::PropertyPage&>(m_pageL);
    SetActivePage(&page);
    const int shownCode = message == 5863 ? 0 : code;
    KxFeedback::Default().Ask(QStringLiteral("Sokkia"), 5860, 1090, 0, message, text, shownCode / 1000,
                              shownCode % 1000);
    return false;
}

bool KxSokkiaDialog::SaveParameters()
{
    const KxSokkiaSettings::Shown texts = PageTexts();
    if (!CheckRow(0, texts.columns[0], QString()))
        return false;
    for (int k = 0; k < KxTachyPage3::kRows; ++k)
        if (m_page3.m_nUse[k] && !CheckRow(k + 1, texts.columns[std::size_t(k + 1)], texts.conditions[std::size_t(k + 1)]))
            return false;
    if (m_sokkia && m_sokkia->GetLineMode() && !CheckRow(10, texts.columns[10], texts.conditions[10]))
        return false;
    const bool load = GetLoad() != 0;
    const KxSokkiaSettings settings = PageSettings();
    if (m_sokkia) {
        m_sokkia->SetObjectTypes(KxInstrumentSheetDialogs::Types());
        settings.ApplyTo(*m_sokkia, load);
    }
    if (KxPersistence* store = KxInstrumentSheetDialogs::Store())
        settings.Save(!m_sokkia || m_sokkia->IsSdr33(), load, *store, KxInstrumentSheetDialogs::Types(), m_loaded);
    return true;
}

std::uint32_t KxSokkiaDialog::GetSamplePoint(std::int64_t n, char16_t* name, double* x, double* y, double* z,
                                             tag_OBJINFO* info)
{
    if (!GetLoad() || !m_sokkia)
        return KxTachyDialog::GetSamplePoint(n, name, x, y, z, info);
    auto preview = std::make_unique<KxSokkiaFile>(m_sokkia->GetType(), nullptr, 0);
    preview->SetShowDialog(0);
    // The header gives the preview the layout and the unit of the file.
    if (!preview->DetectFormat(m_sokkia->GetFileName()))
        return 0;
    preview->SetObjectTypes(KxInstrumentSheetDialogs::Types());
    PageSettings().ApplyTo(*preview, true);
    const std::uint32_t validity = ReadSampleRecord(*preview, m_sokkia->GetFileName(), n, name, x, y, z, info);
    m_pPreview = std::move(preview);
    return validity;
}
