#pragma once
// KxNetViewSettings: how the network is shown - the colour and the show flag of each of its eleven view elements,
// kept in section "NetColors" of the user's settings ("COLOR1"/"SHOW1" ... "COLOR10"/"SHOW10", the levelled
// height differences "COLORL"/"SHOWL"). Colours are 0x00BBGGRR. The distances, directions, both kinds of height
// differences and the zenith angles default to the observation colour of the geodetic library's observation view
// ("COLOR1" of section "ObsColors", red), the GNSS baselines to its GNSS colour ("COLOR5", green).

#include <QString>

class KxPersistence;

class KxNetViewSettings
{
public:
    enum Element : int
    {
        kControlPoints = 0,
        kDistances = 1,
        kDirections = 2,
        kLevelled = 3,
        kOtherHeights = 4,
        kZenithAngles = 5,
        kBaselines = 6,
        kEllipses = 7,
        kHeightErrors = 8,
        kHorizontalReliability = 9,
        kVerticalReliability = 10,
        kElements = 11
    };
    /// The defaults of the observation view of the geodetic library.
    static constexpr unsigned long kObservationColor = 0xFF0000;
    static constexpr unsigned long kGnssColor = 0x00FF00;

    static QString ColorKey(int element);
    static QString ShowKey(int element);
    /// The section of the network view in the user's settings.
    static QString Section() { return QStringLiteral("NetColors"); }

    /// The defaults of the elements for the given observation and GNSS colours.
    void SetDefaults(unsigned long observationColor, unsigned long gnssColor);
    /// Registers the eleven colours and show flags (store: anything with LoadINI(key, variable)).
    template <class Store>
    void Register(Store& store)
    {
        for (int i = 0; i < kElements; ++i) {
            store.LoadINI(ColorKey(i), &colors[i]);
            store.LoadINI(ShowKey(i), &show[i]);
        }
    }
    /// After reading: a vertical network (kind 1) always shows both kinds of height differences and the height
    /// errors.
    void FinishLoad(int networkKind);
    /// The defaults from the observation view's colours, the user's section of `settings` read over them and
    /// finished for the network kind (defaults alone without settings).
    void Load(int networkKind, KxPersistence* settings = nullptr);
    /// The observation and GNSS colours of the geodetic library's observation view, as `settings` keep them (the
    /// library's defaults without settings).
    static void ObservationColors(unsigned long* observation, unsigned long* gnss, KxPersistence* settings);
    bool AnyShown() const;

    unsigned long colors[kElements] = {};
    int show[kElements] = {};
};
