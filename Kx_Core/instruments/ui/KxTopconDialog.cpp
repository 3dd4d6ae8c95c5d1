#include "instruments/ui/KxTopconDialog.h"

#include "instruments/KxInstrumentTexts.h"
#include "instruments/KxTopconFile.h"
#include "instruments/ui/KxInstrumentSheetDialogs.h"

#include "files/KxPersistence.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

namespace
{
double TopconDialogNumber(const QString& text)
{
    int error = 0;
    return GetDouble(text, 0, 0, 1, &error);
}
} // namespace

KxTopconDialog::KxTopconDialog(KxTopconFile* file, int load, kxw::Wnd* parent)
    : KxTachyDialog(file, load, parent), m_topcon(file)
{
    AddFormatPages(file && file->GetLineMode());
    SetHelpID(5900);
    m_strTitle = kxinstruments::Text(load ? 5900 : 5901);
}

KxTopconDialog::~KxTopconDialog() = default;

void KxTopconDialog::LoadParameters()
{
    const bool load = GetLoad() != 0;
    const KxTopconSettings settings =
        KxTopconSettings::Load(load, KxInstrumentSheetDialogs::Store(), KxInstrumentSheetDialogs::Types());
    m_page1.m_nVisibleOptions = load ? 2 : 8;
    m_page1.m_nImportHeight = settings.heightImport;
    m_page1.m_nOnlyDigits = settings.onlyDigits;
    m_page1.m_nPointCode = settings.pointCode;
    const bool gts = !m_topcon || m_topcon->IsGts();
    m_page2.m_strLabelHeader.clear();
    m_page2.m_strConditionHeader.clear();
    m_page2.m_strNumberLabel = gts ? QStringLiteral("STN {1}") : QStringLiteral("{1}");
    m_page2.m_strEastLabel = gts ? QStringLiteral("XYZ {1}") : QStringLiteral("{2}");
    m_page2.m_strNorthLabel = gts ? QStringLiteral("XYZ {2}") : QStringLiteral("{3}");
    m_page2.m_strHeightLabel = gts ? QStringLiteral("XYZ {3}") : QStringLiteral("{4}");
    std::fill(std::begin(m_page2.m_nEditable), std::end(m_page2.m_nEditable), 0);
    m_page2.m_strConstantX = m_page2.m_strConstantY = m_page2.m_strConstantZ = QStringLiteral("0.000");
    const QString where = kxinstruments::Text(5903);
    m_page3.m_strWordHeader = where;
    m_page3.m_strConditionHeader.clear();
    for (int k = 0; k < KxTachyPage3::kRows; ++k) {
        m_page3.m_nUse[k] = settings.infoUsed[std::size_t(k)];
        m_page3.m_strWord[k] = settings.words[std::size_t(k)];
        m_page3.m_strCondition[k].clear();
    }
    m_pageL.m_strWordHeader = load ? where : QString();
    m_pageL.m_strConditionHeader.clear();
    m_pageL.m_nMethod = settings.lineMethod;
    m_pageL.m_nEqual = settings.lineEqual;
    m_pageL.m_nDivide = settings.lineDivide;
    m_pageL.m_strCodingWord = settings.lineWord;
    m_pageL.m_strCodingCondition.clear();
    m_pageL.m_lineCodes = settings.lineCodes;
}

KxTopconSettings KxTopconDialog::PageSettings() const
{
    KxTopconSettings settings;
    settings.heightImport = m_page1.m_nImportHeight;
    settings.onlyDigits = m_page1.m_nOnlyDigits;
    settings.pointCode = m_page1.m_nPointCode;
    settings.constantX = TopconDialogNumber(m_page2.m_strConstantX);
    settings.constantY = TopconDialogNumber(m_page2.m_strConstantY);
    settings.constantZ = TopconDialogNumber(m_page2.m_strConstantZ);
    for (int k = 0; k < KxTachyPage3::kRows; ++k) {
        settings.infoUsed[std::size_t(k)] = m_page3.m_nUse[k];
        settings.words[std::size_t(k)] = m_page3.m_strWord[k];
    }
    settings.lineMethod = m_pageL.m_nMethod;
    settings.lineEqual = m_pageL.m_nEqual;
    settings.lineDivide = m_pageL.m_nDivide;
    settings.lineWord = m_pageL.m_strCodingWord;
    settings.lineCodes = m_pageL.m_lineCodes;
    return settings;
}

bool KxTopconDialog::CheckRange(const QString& text, kxw::PropertyPage& page)
{
    bool notValid = false;
    const int code = KxTopconFile::ParseTopconColumns(text, &notValid);
    if (!notValid)
        return true;
    SetActivePage(&page);
    KxFeedback::Default().Ask(QStringLiteral("Topcon"), 5900, 1090, 0, 5904u, text, code / 1000, code % 1000);
    return false;
}

bool KxTopconDialog::SaveParameters()
{
    const KxTopconSettings settings = PageSettings();
    for (int k = 0; k < KxTachyPage3::kRows; ++k) {
        if (settings.infoUsed[std::size_t(k)] && !CheckRange(settings.words[std::size_t(k)], m_page3))
            return false;
    }
    kxw::PropertyPage& linePage = GetLoad() && m_topcon && m_topcon->GetLineMode()
                                      ? static_cast<kxw::PropertyPage&>(m_pageL)
                                      : static_cast<kxw::PropertyPage&>(m_page3);
    if (!settings.lineWord.trimmed().isEmpty() && !CheckRange(settings.lineWord, linePage))
        return false;
    if (m_topcon) {
        m_topcon->SetObjectTypes(KxInstrumentSheetDialogs::Types());
        settings.ApplyTo(*m_topcon);
    }
    if (KxPersistence* store = KxInstrumentSheetDialogs::Store())
        settings.Save(GetLoad() != 0, *store, KxInstrumentSheetDialogs::Types());
    return true;
}

std::uint32_t KxTopconDialog::GetSamplePoint(std::int64_t n, char16_t* name, double* x, double* y, double* z,
                                             tag_OBJINFO* info)
{
    if (!GetLoad() || !m_topcon)
        return KxTachyDialog::GetSamplePoint(n, name, x, y, z, info);
    auto preview = std::make_unique<KxTopconFile>(m_topcon->GetType() == 23 ? 23 : 22, nullptr, 0);
    PageSettings().ApplyTo(*preview);
    preview->SetParameters(preview->GetTable(), preview->GetOptions(), m_topcon->GetUnitFactor(),
                           preview->GetConstantX(), preview->GetConstantY(), preview->GetConstantZ());
    preview->SetObjectTypes(KxInstrumentSheetDialogs::Types());
    const std::uint32_t validity = ReadSampleRecord(*preview, m_topcon->GetFileName(), n, name, x, y, z, info);
    m_pPreview = std::move(preview);
    return validity;
}
