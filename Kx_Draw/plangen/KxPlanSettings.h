#pragma once
// KxPlanSettings: the plan-wide settings of a site plan, section "KxPlanDialog" (user scope): overwrite protection
// with its allowed overlap, transparent texts, per kind whether object types are distinguished in the layer names
// and whether layer names come from the layer masks, and the fifteen layer masks.

#include <QString>
#include <array>

struct KxPlanSettings
{
    static constexpr int kScope = 1;
    static constexpr const char16_t* kSection = u"KxPlanDialog";

    /// Kinds with a distinguish flag ("OBJTYPE_...") and, for the first six, a use-mask flag ("USEMASK_...").
    enum Kind
    {
        Points,
        Cotes,
        Lines,
        Axis,
        Profiles,
        Surf,
        Objects3D,
        KindCount
    };
    /// The masks in the order of their keys.
    enum Mask
    {
        SymbolMask,
        NameMask,
        HeightMask,
        CodeMask,
        CoteMask,
        LineMask,
        AreaMask,
        AxisMask,
        AxisRMask,
        AxisGMask,
        StationMask,
        CrossSectionMask,
        ProfileTextMask,
        LongSectionMask,
        PavementMask,
        MaskCount
    };

    int overwriteProtection = 1;
    QString overlap = QStringLiteral("40.0");
    int transparent = 0;
    std::array<int, KindCount> distinguish{};
    std::array<int, KindCount - 1> useMask{};
    std::array<QString, MaskCount> masks = {QStringLiteral("S_*"),  QStringLiteral("P_*"),  QStringLiteral("H_*"),
                                            QStringLiteral("C_*"),  QStringLiteral("K_*"),  QStringLiteral("L_*"),
                                            QStringLiteral("F_*"),  QStringLiteral("A_*"),  QStringLiteral("R_*"),
                                            QStringLiteral("G_*"),  QStringLiteral("ST_*"), QStringLiteral("CS_*"),
                                            QStringLiteral("ST_*"), QStringLiteral("LS_*"), QStringLiteral("D_*")};

    /// The allowed overlap in percent ("OVERLAP" read as a number).
    double Overlap() const;

    template <class F> void Keys(F&& f)
    {
        static constexpr const char16_t* kKinds[KindCount] = {u"POINTS",   u"COTES", u"LINES",    u"AXIS",
                                                              u"PROFILES", u"SURF",  u"3DOBJECTS"};
        static constexpr const char16_t* kMasks[MaskCount] = {
            u"S_Mask", u"P_Mask", u"H_Mask",  u"C_Mask", u"K_Mask", u"L_Mask",    u"AR_Mask", u"A_Mask",
            u"R_Mask", u"G_Mask", u"ST_Mask", u"Q_Mask", u"T_Mask", u"PROF_Mask", u"D_Mask"};
        f(QStringLiteral("OVRPROTECT"), &overwriteProtection);
        f(QStringLiteral("OVERLAP"), &overlap);
        f(QStringLiteral("TRANSPAR"), &transparent);
        for (int kind = 0; kind < KindCount; ++kind)
            f(QStringLiteral("OBJTYPE_") + QString::fromUtf16(kKinds[kind]), &distinguish[kind]);
        for (int kind = 0; kind < KindCount - 1; ++kind)
            f(QStringLiteral("USEMASK_") + QString::fromUtf16(kKinds[kind]), &useMask[kind]);
        for (int mask = 0; mask < MaskCount; ++mask)
            f(QString::fromUtf16(kMasks[mask]), &masks[mask]);
    }
};
