#include "instruments/ui/KxLeicaDialog.h"

#include "instruments/KxInstrumentTexts.h"
#include "instruments/KxLeicaFile.h"
#include "instruments/ui/KxInstrumentSheetDialogs.h"
#include "instruments/KxLeicaWords.h"

#include "geometry/KxRect.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kLeicaDialogGsi8Limit = 99999.999;

QString LeicaDialogRow(const QString& position, const QString& condition)
{
    return position + u'|' + condition;
}

double LeicaDialogNumber(const QString& text)
{
    int error = 0;
    return GetDouble(text, 0, 0, 1, &error);
}
} // namespace

KxLeicaDialog::KxLeicaDialog(KxLeicaFile* file, int load, kxw::Wnd* parent)
    : KxTachyDialog(file, load, parent), m_leica(file), m_gsi16(file && file->IsGsi16())
{
    AddFormatPages(file && file->GetLineMode());
    SetHelpID(5800);
    m_strTitle = kxinstruments::Text(load ? 5800 : 5801);
}

KxLeicaDialog::~KxLeicaDialog() = default;

void KxLeicaDialog::LoadParameters()
{
    const bool load = GetLoad() != 0;
    const KxLeicaSettings settings = KxLeicaSettings::Load(m_gsi16, load, KxInstrumentSheetDialogs::Store(),
                                                   KxInstrumentSheetDialogs::Types());
    m_page1.m_nVisibleOptions = load ? 0 : 8;
    m_page1.m_nOnlyDigits = settings.onlyDigits;
    m_page1.m_nPointCode = settings.pointCode;
    const QString where = kxinstruments::Text(5803);
    const QString columns = m_gsi16 ? QStringLiteral(".07-23") : QStringLiteral(".07-15");
    m_page2.m_strLabelHeader = where;
    m_page2.m_strConditionHeader.clear();
    m_page2.m_strNumberLabel = settings.pointRow.section(u'|', 0, 0);
    m_page2.m_strEastLabel = QStringLiteral("81") + columns;
    m_page2.m_strNorthLabel = QStringLiteral("82") + columns;
    m_page2.m_strHeightLabel = QStringLiteral("83") + columns;
    std::fill(std::begin(m_page2.m_nEditable), std::end(m_page2.m_nEditable), 0);
    m_page2.m_nEditable[0] = 1;
    m_page2.m_strConstantX = m_page2.m_strConstantY = m_page2.m_strConstantZ = QStringLiteral("0.000");
    m_page2.m_nDecimals = settings.decimals;
    m_page3.m_strWordHeader = where;
    m_page3.m_strConditionHeader = load ? kxinstruments::Text(5804) : QString();
    for (int k = 0; k < KxTachyPage3::kRows; ++k) {
        m_page3.m_nUse[k] = settings.infoUsed[std::size_t(k)];
        m_page3.m_strWord[k] = settings.infoRows[std::size_t(k)].section(u'|', 0, 0);
        m_page3.m_strCondition[k] = load ? settings.infoRows[std::size_t(k)].section(u'|', 1) : QString();
    }
    m_page3.m_nResetAttributes = settings.infoReset;
    m_pageL.m_strWordHeader = load ? where : QString();
    m_pageL.m_strConditionHeader = load ? kxinstruments::Text(5804) : QString();
    m_pageL.m_nMethod = settings.lineMethod;
    m_pageL.m_nEqual = settings.lineEqual;
    m_pageL.m_nDivide = settings.lineDivide;
    m_pageL.m_strCodingWord = settings.lineCodeRow.section(u'|', 0, 0);
    m_pageL.m_strCodingCondition = settings.lineCodeRow.section(u'|', 1);
    m_pageL.m_lineCodes = settings.lineCodes;
    if (!load && !m_gsi16)
        ProposeGsi8Constants();
}

void KxLeicaDialog::ProposeGsi8Constants()
{
    KxPointArray* points = GetPointArray();
    KxRect box;
    if (!points || points->GetCount() == 0 || !points->GetMinMaxBox(&box, 1))
        return;
    // Points beyond the words' range are written relative to the whole metres nearest their centre.
    if (std::max({std::fabs(box.left), std::fabs(box.right), std::fabs(box.top), std::fabs(box.bottom)}) <=
        kLeicaDialogGsi8Limit)
        return;
    const KxPoint centre = box.Center();
    m_page2.m_strConstantX = QString::asprintf("%.3f", std::round(centre.x));
    m_page2.m_strConstantY = QString::asprintf("%.3f", std::round(centre.y));
}

KxLeicaSettings KxLeicaDialog::PageSettings() const
{
    const bool load = GetLoad() != 0;
    KxLeicaSettings settings = KxLeicaSettings::Load(m_gsi16, load, KxInstrumentSheetDialogs::Store(),
                                                   KxInstrumentSheetDialogs::Types());
    settings.onlyDigits = m_page1.m_nOnlyDigits;
    settings.pointCode = m_page1.m_nPointCode;
    settings.pointRow = LeicaDialogRow(m_page2.m_strNumberLabel, QString());
    settings.decimals = m_page2.m_nDecimals;
    settings.constantX = LeicaDialogNumber(m_page2.m_strConstantX);
    settings.constantY = LeicaDialogNumber(m_page2.m_strConstantY);
    settings.constantZ = LeicaDialogNumber(m_page2.m_strConstantZ);
    for (int k = 0; k < KxTachyPage3::kRows; ++k) {
        settings.infoUsed[std::size_t(k)] = m_page3.m_nUse[k];
        settings.infoRows[std::size_t(k)] = LeicaDialogRow(m_page3.m_strWord[k], load ? m_page3.m_strCondition[k] : QString());
    }
    settings.infoReset = m_page3.m_nResetAttributes;
    settings.lineMethod = m_pageL.m_nMethod;
    settings.lineEqual = m_pageL.m_nEqual;
    settings.lineDivide = m_pageL.m_nDivide;
    settings.lineCodeRow = LeicaDialogRow(m_pageL.m_strCodingWord, m_pageL.m_strCodingCondition);
    settings.lineCodes = m_pageL.m_lineCodes;
    return settings;
}

bool KxLeicaDialog::CheckEntry(const QString& row, bool info, kxw::PropertyPage& page)
{
    const QString position = row.section(u'|', 0, 0);
    const QString condition = row.section(u'|', 1);
    int notRecognised = 0;
    const double code = ParseLeicaWordCode(position, &notRecognised);
    if (code == 0.0)
        return true;
    KxFeedback& feedback = KxFeedback::Default();
    bool good = true;
    if (notRecognised) {
        feedback.Ask(kxinstruments::LeicaModule(), 5800, 1090, 0, 5805u, position);
        good = false;
    } else if (info && !GetLoad() && (code < 71.0 || code > 79.9)) {
        feedback.Ask(kxinstruments::LeicaModule(), 5800, 1090, 0, 5807u);
        good = false;
    } else {
        const int gsi = m_gsi16 ? 1 : 0;
        good = ValidateLeicaPosition(position, gsi, feedback) && ValidateLeicaCondition(condition, gsi, feedback);
    }
    if (!good)
        SetActivePage(&page);
    return good;
}

bool KxLeicaDialog::CheckEntries(const KxLeicaSettings& settings)
{
    if (!CheckEntry(settings.pointRow, false, m_page2))
        return false;
    for (int k = 0; k < KxTachyPage3::kRows; ++k)
        if (settings.infoUsed[std::size_t(k)] && !CheckEntry(settings.infoRows[std::size_t(k)], true, m_page3))
            return false;
    const bool lines = m_leica && m_leica->GetLineMode() && settings.lineMethod != 0;
    return !lines || CheckEntry(settings.lineCodeRow, true, m_pageL);
}

bool KxLeicaDialog::CheckRange(const KxLeicaSettings& settings)
{
    KxPointArray* points = GetPointArray();
    if (GetLoad() || m_gsi16 || !points || points->GetCount() == 0)
        return true;
    KxRect box;
    if (!points->GetMinMaxBox(&box, 1))
        return true;
    const double minX = box.left - settings.constantX;
    const double minY = box.bottom - settings.constantY;
    const double maxX = box.right - settings.constantX;
    const double maxY = box.top - settings.constantY;
    const double widest = std::max({std::fabs(minX), std::fabs(minY), std::fabs(maxX), std::fabs(maxY)});
    if (widest <= kLeicaDialogGsi8Limit)
        return true;
    KxFeedback::Default().Ask(kxinstruments::LeicaModule(), 5800, 1090, 0, 5809u, minX, minY, maxX, maxY);
    SetActivePage(&m_page2);
    return false;
}

bool KxLeicaDialog::SaveParameters()
{
    const KxLeicaSettings settings = PageSettings();
    if (!CheckEntries(settings) || !CheckRange(settings))
        return false;
    if (KxPersistence* store = KxInstrumentSheetDialogs::Store())
        settings.Save(m_gsi16, GetLoad() != 0, *store, KxInstrumentSheetDialogs::Types());
    if (m_leica) {
        m_leica->SetObjectTypes(KxInstrumentSheetDialogs::Types());
        settings.ApplyTo(*m_leica, GetLoad() != 0);
    }
    return true;
}

std::uint32_t KxLeicaDialog::GetSamplePoint(std::int64_t n, char16_t* name, double* x, double* y, double* z,
                                            tag_OBJINFO* info)
{
    if (!GetLoad() || !m_leica)
        return KxTachyDialog::GetSamplePoint(n, name, x, y, z, info);
    auto preview = std::make_unique<KxLeicaFile>(m_gsi16 ? 18 : 19, nullptr, m_leica->GetLineMode());
    PageSettings().ApplyTo(*preview, true);
    const std::uint32_t validity = ReadSampleRecord(*preview, m_leica->GetFileName(), n, name, x, y, z, info);
    m_pPreview = std::move(preview);
    return validity;
}
