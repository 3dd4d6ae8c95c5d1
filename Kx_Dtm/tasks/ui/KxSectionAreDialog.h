#pragma once
// KxSectionAreDialog (template 16480), "Flächen": the hatching and labelling of the fill ("Auftrag") and cut
// ("Abtrag") areas of the section task - pattern, factor and rotation of each kind, and the text height (shown in
// mm, kept in cm), unit and decimals (0 to 10) of the area labels. A solid pattern has no factor or rotation. Modal;
// the caller reads the values back after "OK".

#include "framework/ui/KxDialog.h"

#include <QPoint>
#include <QString>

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
    };
    /// Strings: the kinds and the units.
    static constexpr unsigned kKinds = 16481;
    static constexpr unsigned kUnits = 16482;
    static constexpr int kMaxDecimals = 10;

    /// Index 0 fill, 1 cut; the label record: text height (cm), decimals, unit index.
    struct Values
    {
        QString patterns[2] = {QStringLiteral("STANDARD"), QStringLiteral("STANDARD")};
        double factors[2] = {0.2, 0.2};
        double rotations[2] = {45.0, -45.0};
        double text[3] = {0.25, 2.0, 1.0};
    };

    KxSectionAreDialog(const Values& values, kxw::Wnd* parent = nullptr);

    const Values& GetValues() const { return m_values; }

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

    Values m_values;
    QString m_textHeight;
    int m_kind = 0;

    QPoint m_topLeft{-1, -1};

    KXW_DECLARE_MAP();
};
