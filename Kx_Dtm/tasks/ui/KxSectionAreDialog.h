#pragma once
// KxSectionAreDialog (template 16480), "Flächen": the hatching and labelling of the fill ("Auftrag") and cut
// ("Abtrag") areas of the section task - pattern, factor and rotation of each kind, and the text height (shown in
// mm, kept in cm), unit and decimals (0 to 10) of the area labels. A solid pattern has no factor or rotation. Modal;
// the caller reads the values back after "OK". The dialog shows the pattern as it will hatch and a sample area
// label in the chosen unit and decimals; a factor below 0.001 shows neither.

#include "framework/ui/KxDialog.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <memory>

class QPainter;
class QWidget;

class KxSectionAreDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 16480;
    enum : int
    {
        kKind = 16481,
        kPattern = 16482,
        kFactor = 16483,
        kRotation = 16484,
        kTextHeight = 16485,
        kUnit = 16486,
        kDecimals = 16487,
        kDecimalsSpin = 16488,
        kPatternPreview = 16385,
        kSamplePreview = 16437,
    };
    /// Strings: the kinds and the units.
    static constexpr unsigned kKinds = 16481;
    static constexpr unsigned kUnits = 16482;
    static constexpr int kMaxDecimals = 10;
    static constexpr double kLeastFactor = 0.001;

    /// Index 0 fill, 1 cut; the label record: text height (cm), decimals, unit index.
    struct Values
    {
        QString patterns[2] = {QStringLiteral("STANDARD"), QStringLiteral("STANDARD")};
        double factors[2] = {0.2, 0.2};
        double rotations[2] = {45.0, -45.0};
        double text[3] = {0.25, 2.0, 1.0};
    };

    KxSectionAreDialog(const Values& values, kxw::Wnd* parent = nullptr);
    ~KxSectionAreDialog() override;

    const Values& GetValues() const { return m_values; }
    /// The sample label of the unit (index into the units) with the decimals: the sample area in that unit, for a
    /// unit other than 0 followed by a blank and the unit's text.
    static QString SampleText(int unit, int decimals);
    /// Paints the pattern preview and the sample label into their places (as the preview widgets do).
    void PaintPattern(QPainter& painter, const QRect& area);
    void PaintSample(QPainter& painter, const QRect& area);

    /// The screen position of the top left corner, taken when the dialog opens.
    void PlaceAt(const QPoint& topLeft) { m_topLeft = topLeft; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnKind();
    void OnPattern();

private:
    void FillCombos();
    void ShowKind();
    void StoreKind();
    void EnableHatchValues();
    void CreatePreviews();
    /// The factor of the fields; the preview is shown from kLeastFactor on.
    double ShownFactor() const;

    Values m_values;
    QString m_textHeight;
    int m_kind = 0;

    QPoint m_topLeft{-1, -1};
    std::unique_ptr<QWidget> m_pPatternPreview;
    std::unique_ptr<QWidget> m_pSamplePreview;

    KXW_DECLARE_MAP();
};
