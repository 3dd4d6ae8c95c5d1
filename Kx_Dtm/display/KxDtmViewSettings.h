#pragma once
// KxDtmViewSettings: how a terrain model is shown - its six line kinds (colour and shown flag), its contour lines,
// its colour gradient and its slope shading - and the four texts in which the project file keeps them (keys
// DTMLINEVIEW, DTMCONTOURVIEW, DTMGRADIENTVIEW, DTMSLOPEVIEW). Colours are 0x00BBGGRR, -1 for none; heights,
// intervals and steps are metres. The texts are read leniently: a missing field reads as 0.

#include <QString>

#include <cstdint>
#include <vector>

class KxPersistence;

/// One slope class: the upper inclination (rise over run), the inclination as the user wrote it, a description
/// and the colour (-1 none).
struct KxDtmSlopeClass
{
    double inclination = 0.0;
    QString text;
    QString description;
    std::int32_t color = -1;
};

class KxDtmViewSettings
{
public:
    /// The six line kinds in the order of their colours and flags.
    enum LineKind : int
    {
        kBorder = 0,
        kHoles = 1,
        kBreaklines = 2,
        kOtherLines = 3,
        kHiddenLines = 4,
        kTriangleNumbers = 5,
        kLineKinds = 6
    };
    /// The most table entries of the gradient that the text keeps.
    static constexpr int kMaxGradientEntries = 1500;

    // ---- Line view -----------------------------------------------------------------------------------------
    std::int32_t lineColor[kLineKinds] = {0x800000, 0x800000, 0x800000, 0xFFFF00, 0xFFFF00, 0x00FF00};
    int lineShown[kLineKinds] = {1, 1, 1, 1, 0, 0};
    /// 1 once the line view was loaded or set.
    int lineViewLoaded = 0;
    /// 1 while only the outer border, holes and breaklines of a large bordered model are drawn.
    int fastDraw = 0;

    // ---- Contours ------------------------------------------------------------------------------------------
    /// Negative: the automatic step.
    double contourInterval = -1.0;
    /// Bit 1 equidistant lines, bit 2 individual lines.
    int contourFlags = 1;
    std::int32_t equidistantColor = 0x004080;
    std::int32_t individualColor = 0x004080;
    std::vector<double> individualLevels;

    // ---- Colour gradient ------------------------------------------------------------------------------------
    /// 0 or negative: the automatic step.
    double gradientStep = -1.0;
    std::int32_t gradientColor = 0x00FFFF;
    /// 0 the automatic ramp, 1 the table.
    int gradientTableMode = 0;
    std::vector<double> gradientLevels;
    std::vector<std::int32_t> gradientColors;

    // ---- Slope shading --------------------------------------------------------------------------------------
    /// -1 not loaded, 0 automatic, 1 by classes, 2 hill shading.
    int shadingMode = -1;
    std::int32_t slopeColor = 0x00FFFF;
    std::vector<KxDtmSlopeClass> slopeClasses;
    /// The vertical exaggeration of the shading; -1 until set.
    double exaggeration = -1.0;

    /// The section of the user's settings in which the view dialogs keep their values.
    static QString StoredSection() { return QStringLiteral("DtmColors"); }
    /// The stored key of a line kind's colour ("COLOR1" to "COLOR6") and shown flag ("SHOW1" to "SHOW6").
    static QString LineColorKey(int kind) { return QStringLiteral("COLOR%1").arg(kind + 1); }
    static QString LineShowKey(int kind) { return QStringLiteral("SHOW%1").arg(kind + 1); }

    /// The sections in which the gradient and the slope dialog keep their values.
    static QString GradientSection() { return QStringLiteral("KxViewGradient"); }
    static QString SlopeSection() { return QStringLiteral("KxSlope"); }
    /// The gradient dialog's stored gradient when it stored none (step 1 m from the base colour 0xFFFF00).
    static QString DefaultStoredGradient() { return QStringLiteral("1.0|16776960"); }
    /// The least gradient step the gradient dialog hands back (m).
    static constexpr double kLeastGradientStep = 0.001;

    /// The gradient and the slope shading of a project's new model as their dialogs stored them in the user's
    /// `settings`: the gradient text DTMGRADIENTVIEW (a step of at least 0.001 m) and DTMSLOPEMODE, DTMSLOPECOLOR
    /// and the classes of DTMSLOPEVIEW. Nothing without settings.
    void LoadStoredDefaults(KxPersistence* settings);

    /// When the line view is not loaded yet: the defaults, read over by what the line-view dialog stored in the
    /// user's `settings` (the defaults alone without settings); then loaded.
    void LoadLineView(KxPersistence* settings = nullptr);

    /// The line view: 18 fields, per kind "shown|colour|width|" (width always 0.00), no bar at the end.
    QString GetLineViewParams() const;
    /// Reads the shown flags and colours (the widths are ignored) and marks the line view loaded.
    void SetLineViewParams(const QString& text);
    /// "interval|flags|equidistant colour|individual colour|" and one "level|" per individual level.
    QString GetContourViewParams() const;
    /// Reads the four values and the levels from field 4 up to the first empty field.
    void SetContourViewParams(const QString& text);
    /// "step|base colour|table mode|" and per table entry (at most 1500) "colour|level|".
    QString GetGradientViewParams() const;
    /// Reads step, colour and mode and the pairs up to the first empty colour field (at most 1500): a pair
    /// enters only with a level above the one kept before and, after the first, a colour that is not negative.
    void SetGradientViewParams(const QString& text);
    /// "slope colour|shading mode|" and per class "text|description|colour|".
    QString GetSlopeViewParams() const;
    /// Reads colour and mode and the classes up to the first empty inclination text; a class's inclination is
    /// the value of its text.
    void SetSlopeViewParams(const QString& text);

    /// The inclination (rise over run) of the user's text ("1:50", "2%", "45°", ...; its magnitude).
    static double GetInclination(const QString& text);
    /// The gradient step stored through the pointer; -1 when the gradient is no table, 0 for a table of exactly
    /// one colour, else the number of colours.
    std::int64_t GetGradientTable(double* step) const;
};
