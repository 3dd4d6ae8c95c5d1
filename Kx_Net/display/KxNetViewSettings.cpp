#include "display/KxNetViewSettings.h"

#include "files/KxPersistence.h"

namespace kxnetviewsettings
{
const char* const kSuffixes[KxNetViewSettings::kElements] = {"1", "2", "3", "L", "4", "5", "6", "7", "8", "9", "10"};
const int kDefaultShow[KxNetViewSettings::kElements] = {1, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0};
} // namespace kxnetviewsettings

QString KxNetViewSettings::ColorKey(int element)
{
    return QStringLiteral("COLOR") + QString::fromLatin1(kxnetviewsettings::kSuffixes[element]);
}

QString KxNetViewSettings::ShowKey(int element)
{
    return QStringLiteral("SHOW") + QString::fromLatin1(kxnetviewsettings::kSuffixes[element]);
}

void KxNetViewSettings::SetDefaults(unsigned long observationColor, unsigned long gnssColor)
{
    colors[kControlPoints] = 0;
    for (int i = kDistances; i <= kZenithAngles; ++i)
        colors[i] = observationColor;
    colors[kBaselines] = gnssColor;
    colors[kEllipses] = colors[kHeightErrors] = 0x0000FF;
    colors[kHorizontalReliability] = colors[kVerticalReliability] = 0x00FF00;
    for (int i = 0; i < kElements; ++i)
        show[i] = kxnetviewsettings::kDefaultShow[i];
}

void KxNetViewSettings::FinishLoad(int networkKind)
{
    if (networkKind != 1) return;
    show[kLevelled] = show[kOtherHeights] = show[kHeightErrors] = 1;
}

void KxNetViewSettings::ObservationColors(unsigned long* observation, unsigned long* gnss, KxPersistence* settings)
{
    *observation = kObservationColor;
    *gnss = kGnssColor;
    if (!settings) return;
    settings->LoadKey(1, QStringLiteral("ObsColors"), QStringLiteral("COLOR1"), observation);
    settings->LoadKey(1, QStringLiteral("ObsColors"), QStringLiteral("COLOR5"), gnss);
}

void KxNetViewSettings::Load(int networkKind, KxPersistence* settings)
{
    unsigned long observation = 0;
    unsigned long gnss = 0;
    ObservationColors(&observation, &gnss, settings);
    SetDefaults(observation, gnss);
    if (settings) {
        KxPersistBinding binding;
        Register(*settings);
        settings->LoadINI(1, Section(), binding);
    }
    FinishLoad(networkKind);
}

bool KxNetViewSettings::AnyShown() const
{
    for (int i = 0; i < kElements; ++i)
        if (show[i]) return true;
    return false;
}
