#include "instruments/ui/KxLeicaAscDialog.h"

#include "instruments/KxInstrumentTexts.h"
#include "instruments/KxLeicaAscFile.h"
#include "instruments/ui/KxInstrumentSheetDialogs.h"

#include "files/KxPersistence.h"
#include "utilities/KxFeedback.h"

KxLeicaAscDialog::KxLeicaAscDialog(KxLeicaAscFile* file, int load, kxw::Wnd* parent)
    : KxTachyDialog(file, load, parent), m_asc(file)
{
    AddPage(&m_page1);
    AddPage(&m_page3);
    AddPage(&m_page4);
    SetHelpID(5800);
    m_strTitle = kxinstruments::Text(load ? 5820 : 5821);
}

KxLeicaAscDialog::~KxLeicaAscDialog() = default;

void KxLeicaAscDialog::LoadParameters()
{
    const KxLeicaAscSettings settings = KxLeicaAscSettings::Load(GetLoad() != 0, KxInstrumentSheetDialogs::Store());
    m_page1.m_nVisibleOptions = 0;
    m_page1.m_nPointCode = settings.pointCode;
    m_page3.m_strWordHeader = kxinstruments::Text(5822);
    m_page3.m_strConditionHeader.clear();
    for (int k = 0; k < KxTachyPage3::kRows; ++k) {
        m_page3.m_nUse[k] = settings.infoUsed[std::size_t(k)];
        m_page3.m_strWord[k] = settings.infoTexts[std::size_t(k)];
        m_page3.m_strCondition[k].clear();
    }
}

KxLeicaAscSettings KxLeicaAscDialog::PageSettings() const
{
    KxLeicaAscSettings settings;
    settings.pointCode = m_page1.m_nPointCode;
    for (int k = 0; k < KxTachyPage3::kRows; ++k) {
        settings.infoUsed[std::size_t(k)] = m_page3.m_nUse[k];
        settings.infoTexts[std::size_t(k)] = m_page3.m_strWord[k].trimmed();
    }
    return settings;
}

bool KxLeicaAscDialog::SaveParameters()
{
    const KxLeicaAscSettings settings = PageSettings();
    const int unlinked = settings.FirstUnlinkedInfo();
    if (unlinked >= 0) {
        SetActivePage(&m_page3);
        KxFeedback::Default().Ask(kxinstruments::LeicaModule(), 5800, 1090, 0, 5824u, unlinked + 1);
        return false;
    }
    if (KxPersistence* store = KxInstrumentSheetDialogs::Store())
        settings.Save(GetLoad() != 0, *store);
    if (m_asc)
        settings.ApplyTo(*m_asc);
    return true;
}

std::uint32_t KxLeicaAscDialog::GetSamplePoint(std::int64_t n, char16_t* name, double* x, double* y, double* z,
                                               tag_OBJINFO* info)
{
    if (!GetLoad() || !m_asc)
        return KxTachyDialog::GetSamplePoint(n, name, x, y, z, info);
    auto preview = std::make_unique<KxLeicaAscFile>(nullptr);
    PageSettings().ApplyTo(*preview);
    preview->SetChosenDimension(m_asc->GetChosenDimension());
    const std::uint32_t validity = ReadSampleRecord(*preview, m_asc->GetFileName(), n, name, x, y, z, info);
    m_pPreview = std::move(preview);
    return validity;
}
