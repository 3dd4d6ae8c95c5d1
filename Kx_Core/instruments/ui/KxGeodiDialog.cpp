#include "instruments/ui/KxGeodiDialog.h"

#include "instruments/KxGeodiFile.h"
#include "instruments/KxInstrumentTexts.h"
#include "instruments/ui/KxInstrumentSheetDialogs.h"

#include "files/KxPersistence.h"
#include "settings/ui/KxSettingsDialog.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

namespace
{
double GeodiDialogNumber(const QString& text)
{
    int error = 0;
    return GetDouble(text, 0, 0, 1, &error);
}
} // namespace

KxGeodiDialog::KxGeodiDialog(KxGeodiFile* file, int load, kxw::Wnd* parent)
    : KxTachyDialog(file, load, parent), m_geodi(file)
{
    AddFormatPages(file && file->GetLineMode());
    SetHelpID(5780);
    m_strTitle = kxinstruments::Text(load ? 5780 : 5781);
}

KxGeodiDialog::~KxGeodiDialog() = default;

QString KxGeodiDialog::EntryField(const QString& entry)
{
    if (entry.startsWith(u'|'))
        return KxSettingsDialog::GetKeyEntry(entry, 1, 1);
    return entry.section(u'|', 0, 0).trimmed();
}

QString KxGeodiDialog::WithField(const QString& entry, const QString& field)
{
    if (field.trimmed() == EntryField(entry))
        return entry;
    // The raw-data sheet reads its rows as "where|condition|description": a changed entry is written so.
    if (entry.startsWith(u'|'))
        return field.trimmed() + u'|' + entry.section(u'|', 2, 2) + u'|' + entry.section(u'|', 3);
    return field.trimmed() + entry.mid(entry.indexOf(u'|') < 0 ? entry.size() : entry.indexOf(u'|'));
}

void KxGeodiDialog::LoadParameters()
{
    const bool load = GetLoad() != 0;
    m_loaded = KxGeodiSettings::Load(load, KxInstrumentSheetDialogs::Store(), KxInstrumentSheetDialogs::Types());
    m_page1.m_nVisibleOptions = load ? 1 : 8;
    m_page1.m_nCountUp = m_loaded.numbering;
    m_page1.m_nOnlyDigits = m_loaded.onlyDigits;
    m_page1.m_nPointCode = m_loaded.pointCode;
    m_page1.m_nAreaOn = m_loaded.area;
    m_page1.m_nArea = m_loaded.areaNumber;
    const QString label = kxinstruments::Text(5784);
    m_page2.m_strLabelHeader = label;
    m_page2.m_strConditionHeader.clear();
    m_page2.m_strNumberLabel = EntryField(m_loaded.nameEntry);
    m_page2.m_strEastLabel = EntryField(m_loaded.eastEntry);
    m_page2.m_strNorthLabel = EntryField(m_loaded.northEntry);
    m_page2.m_strHeightLabel = EntryField(m_loaded.heightEntry);
    std::fill(std::begin(m_page2.m_nEditable), std::end(m_page2.m_nEditable), 1);
    m_page2.m_strConstantX = m_page2.m_strConstantY = m_page2.m_strConstantZ = QStringLiteral("0.000");
    m_page2.m_nDecimals = m_loaded.decimals;
    m_page3.m_strWordHeader = label;
    m_page3.m_strConditionHeader.clear();
    for (int k = 0; k < KxTachyPage3::kRows; ++k) {
        m_page3.m_nUse[k] = m_loaded.infoUsed[std::size_t(k)];
        m_page3.m_strWord[k] = EntryField(m_loaded.infoEntries[std::size_t(k)]);
        m_page3.m_strCondition[k].clear();
    }
    m_pageL.m_strWordHeader = load ? label : QString();
    m_pageL.m_strConditionHeader.clear();
    m_pageL.m_nMethod = m_loaded.lineMethod;
    m_pageL.m_nEqual = m_loaded.lineEqual;
    m_pageL.m_nDivide = m_loaded.lineDivide;
    m_pageL.m_strCodingWord = EntryField(m_loaded.lineLinkEntry);
    m_pageL.m_strCodingCondition.clear();
    m_pageL.m_lineCodes = m_loaded.lineCodes;
}

KxGeodiSettings KxGeodiDialog::PageSettings() const
{
    KxGeodiSettings settings = m_loaded;
    settings.numbering = m_page1.m_nCountUp;
    settings.onlyDigits = m_page1.m_nOnlyDigits;
    settings.pointCode = m_page1.m_nPointCode;
    settings.area = m_page1.m_nAreaOn;
    settings.areaNumber = m_page1.m_nArea;
    settings.nameEntry = WithField(m_loaded.nameEntry, m_page2.m_strNumberLabel);
    settings.eastEntry = WithField(m_loaded.eastEntry, m_page2.m_strEastLabel);
    settings.northEntry = WithField(m_loaded.northEntry, m_page2.m_strNorthLabel);
    settings.heightEntry = WithField(m_loaded.heightEntry, m_page2.m_strHeightLabel);
    settings.constantX = GeodiDialogNumber(m_page2.m_strConstantX);
    settings.constantY = GeodiDialogNumber(m_page2.m_strConstantY);
    settings.constantZ = GeodiDialogNumber(m_page2.m_strConstantZ);
    settings.decimals = std::clamp(m_page2.m_nDecimals, 0, 5);
    for (int k = 0; k < KxTachyPage3::kRows; ++k) {
        settings.infoUsed[std::size_t(k)] = m_page3.m_nUse[k];
        settings.infoEntries[std::size_t(k)] = WithField(m_loaded.infoEntries[std::size_t(k)], m_page3.m_strWord[k]);
    }
    settings.lineMethod = m_pageL.m_nMethod;
    settings.lineEqual = m_pageL.m_nEqual;
    settings.lineDivide = m_pageL.m_nDivide;
    settings.lineLinkEntry = WithField(m_loaded.lineLinkEntry, m_pageL.m_strCodingWord);
    settings.lineCodes = m_pageL.m_lineCodes;
    return settings;
}

bool KxGeodiDialog::SaveParameters()
{
    const bool load = GetLoad() != 0;
    const KxGeodiSettings settings = PageSettings();
    if (KxPersistence* store = KxInstrumentSheetDialogs::Store())
        settings.Save(load, *store, KxInstrumentSheetDialogs::Types(), &m_loaded);
    if (m_geodi) {
        m_geodi->SetObjectTypes(KxInstrumentSheetDialogs::Types());
        settings.ApplyTo(*m_geodi, load);
    }
    return true;
}

std::uint32_t KxGeodiDialog::GetSamplePoint(std::int64_t n, char16_t* name, double* x, double* y, double* z,
                                            tag_OBJINFO* info)
{
    if (!GetLoad() || !m_geodi)
        return KxTachyDialog::GetSamplePoint(n, name, x, y, z, info);
    auto preview = std::make_unique<KxGeodiFile>(15, nullptr, 0);
    preview->SetObjectTypes(KxInstrumentSheetDialogs::Types());
    PageSettings().ApplyTo(*preview, true);
    const std::uint32_t validity = ReadSampleRecord(*preview, m_geodi->GetFileName(), n, name, x, y, z, info);
    m_pPreview = std::move(preview);
    return validity;
}
