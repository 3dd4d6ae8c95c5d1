#pragma once
// KxPlanAxOptsParams: the 28 drawing parameters of alignments in plans, section "PlanAxesOptionsDlg" (user scope),
// every one a text read as a number where it is one: the main line (line type, main-point symbol, its rotation and
// size, text height, decimals), the station marks (symbol, rotation, size, index line length and distance, label
// distance, text height, decimals), the gradient pointer (vertical and roof line lengths, distance from the axis,
// symbol, rotation, size, exaggeration, text height, decimals with the unit as first decimal) and the high and low
// points (symbol, rotation, size, text height, decimals). Sizes are mm on paper.

#include <QString>
#include <array>

struct KxPlanAxOptsParams
{
    static constexpr int kScope = 1;
    static constexpr const char16_t* kSection = u"PlanAxesOptionsDlg";
    static constexpr int kCount = 28;

    enum Key
    {
        CLLT,
        CLSY,
        CLSR,
        CLSS,
        CLTS,
        CLDP,
        STSY,
        STSR,
        STSS,
        STLV,
        STLD,
        STDV,
        STTS,
        STDP,
        VCLV,
        VCLD,
        VCLC,
        VCSY,
        VCSR,
        VCSS,
        VCHX,
        VCTS,
        VCDP,
        APSY,
        APSR,
        APSS,
        APTS,
        APDP
    };

    static constexpr std::array<const char16_t*, kCount> kKeys = {
        u"CLLT", u"CLSY", u"CLSR", u"CLSS", u"CLTS", u"CLDP", u"STSY", u"STSR", u"STSS", u"STLV",
        u"STLD", u"STDV", u"STTS", u"STDP", u"VCLV", u"VCLD", u"VCLC", u"VCSY", u"VCSR", u"VCSS",
        u"VCHX", u"VCTS", u"VCDP", u"APSY", u"APSR", u"APSS", u"APTS", u"APDP"};
    static constexpr std::array<const char16_t*, kCount> kDefaults = {
        u"1",  u"3",  u"0",  u"0.5", u"1.8", u"3",   u"3",  u"0",   u"0.5", u"25", u"25", u"50",  u"1.8", u"3",
        u"25", u"20", u"25", u"3",   u"0",   u"0.5", u"10", u"1.8", u"3",   u"29", u"0",  u"0.5", u"1.8", u"3"};

    std::array<QString, kCount> values = Defaults();

    static std::array<QString, kCount> Defaults()
    {
        std::array<QString, kCount> texts;
        for (int k = 0; k < kCount; ++k)
            texts[k] = QString::fromUtf16(kDefaults[k]);
        return texts;
    }
    const QString& Text(Key key) const { return values[key]; }

    template <class F> void Keys(F&& f)
    {
        for (int k = 0; k < kCount; ++k)
            f(QString::fromUtf16(kKeys[k]), &values[k]);
    }
};
