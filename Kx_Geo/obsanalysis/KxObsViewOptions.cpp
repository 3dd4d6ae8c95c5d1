/*
 * Keeps the view's switches and colours and the sheet's switches in memory and fills them from the
 * user's settings. Read, Set and SetViewShow each raise the same flag, and Read does nothing once
 * it is up, so the first of them decides where the view values come from. Bits packs switches into
 * the drawing's bit word, and GetDrawInfo uses it to decide which station counts to name.
 * ReadColors and ReadSheetSettings go to the settings at each call and leave the members alone.
 */
#include "obsanalysis/KxObsViewOptions.h"

#include "files/KxPersistence.h"
#include "obsanalysis/KxObsAnalysisTexts.h"
#include "platform/KxFormat.h"
#include "utilities/KxNumbers.h"

namespace
{
const QString kViewOptionsSection = QStringLiteral("ObsColors");
const QString kSheetOptionsSection = QStringLiteral("DrawObs");
constexpr int kViewOptionsUser = 1;

QString ViewOptionsKey(const char* name, int kind)
{
    // Kinds count from 1 while the arrays count from 0, so the switch at index 2 has the key
    // "SHOW3".
    return QString::fromLatin1(name) + QString::number(kind);
}
} // namespace

KxObsViewOptions::Colors KxObsViewOptions::ReadColors(KxPersistence* persist)
{
    unsigned int first = kDefaultColors[0];
    unsigned int gnss = kDefaultColors[4];
    if (persist) {
        persist->LoadKey(kViewOptionsUser, kViewOptionsSection, ViewOptionsKey("COLOR", 1), &first);
        persist->LoadKey(kViewOptionsUser, kViewOptionsSection, ViewOptionsKey("COLOR", 5), &gnss);
    }
    // COLOR1 serves kinds 1 to 4 alike; GNSS has its own colour.
    return {first, first, first, first, gnss};
}

void KxObsViewOptions::Read(KxPersistence* persist)
{
    if (m_read) return;
    m_read = true;
    m_colors = ReadColors(persist);
    if (persist) {
        for (int k = 0; k < kKinds; ++k)
            persist->LoadKey(kViewOptionsUser, kViewOptionsSection, ViewOptionsKey("SHOW", k + 1), &m_viewShow[k]);
        persist->LoadKey(kViewOptionsUser, kViewOptionsSection, QStringLiteral("SHOWOBS"), &m_showObs);
        persist->LoadKey(kViewOptionsUser, kViewOptionsSection, QStringLiteral("SHOWPOLAR"), &m_showPolar);
    }
    // From here on the sheet switches change independently of the view's.
    m_sheetShow = m_viewShow;
}

void KxObsViewOptions::Set(const Colors& colors, const Flags& viewShow, int showObs, int showPolar)
{
    m_read = true;
    m_colors = colors;
    m_viewShow = viewShow;
    m_showObs = showObs;
    m_showPolar = showPolar;
}

void KxObsViewOptions::SetViewShow(const Flags& flags, int showObs)
{
    // Counts as read, so that a later Read cannot replace these switches with the stored ones.
    m_read = true;
    m_viewShow = flags;
    m_showObs = showObs;
}

int KxObsViewOptions::GetViewShow(Flags& flags) const
{
    flags = m_viewShow;
    return m_showObs;
}

unsigned KxObsViewOptions::Bits(const Flags& show)
{
    unsigned bits = 0;
    // Stops before kind 5, which has no drawing bit: the default switches 1, 1, 0, 0, 1 give 3.
    for (int k = 0; k < 4; ++k) {
        if (show[k]) bits |= 1u << k;
    }
    return bits;
}

QString KxObsViewOptions::GetDrawInfo(std::int64_t stations, std::int64_t gnssStations) const
{
    const bool terrestrial = SheetBits(true) != 0;
    const std::int64_t s = terrestrial ? stations : 0;
    const std::int64_t g = SheetShowsGnss() ? gnssStations : 0;
    if (s > 0 && g > 0) return kxw::Format(kxobsanalysis::Text(21255), s, g);
    if (s > 0) return kxw::Format(kxobsanalysis::Text(21254), s);
    if (g > 0) return kxw::Format(kxobsanalysis::Text(21256), g);
    return QString();
}

KxObsViewOptions::SheetSettings KxObsViewOptions::ReadSheetSettings(KxPersistence* persist)
{
    SheetSettings settings;
    settings.layer1 = settings.layer2 = kxobsanalysis::Text(21096);
    QString sizes[2] = {QStringLiteral("4.0"), QStringLiteral("1.8")};
    if (persist) {
        persist->LoadKey(kViewOptionsUser, kSheetOptionsSection, QStringLiteral("LAYER1"), &settings.layer1);
        persist->LoadKey(kViewOptionsUser, kSheetOptionsSection, QStringLiteral("LAYER2"), &settings.layer2);
        persist->LoadKey(kViewOptionsUser, kSheetOptionsSection, QStringLiteral("SIZE1"), &sizes[0]);
        persist->LoadKey(kViewOptionsUser, kSheetOptionsSection, QStringLiteral("SIZE2"), &sizes[1]);
    }
    // Stored "4.0" becomes an arrow length of 0.4.
    settings.arrowLength = GetDouble(sizes[0], 0, 0, 0, nullptr) * 0.1;
    settings.textSize = GetDouble(sizes[1], 0, 0, 0, nullptr) * 0.1;
    return settings;
}
