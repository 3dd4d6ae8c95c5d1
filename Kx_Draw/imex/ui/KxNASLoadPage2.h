#pragma once
// KxNASLoadPage2: the page "Symbole" of the NAS import: per point class of the chosen system a tick, a colour, a
// symbol, its size (mm) and rotation (degrees), with the list files "NASSymbols.DAT" (defaults) and
// "NASDrawPointLists.LDX" (the user's); and whether points are told apart by the values of their accuracy
// attributes, in the order of the attribute list (its bottom row counts first).
//
// UI thread only.

#include "imex/ui/KxNASLoadClassPage.h"
#include "imex/ui/KxNASLoadOrderList.h"

class KxStringArray;

class KxNASLoadPage2 : public KxNASLoadClassPage
{
public:
    static constexpr unsigned kTemplateId = 10232;
    static constexpr unsigned kAttributesCheck = 10177;
    static constexpr unsigned kOrderList = 10245;
    static constexpr unsigned kCatalogueButton = 10246;
    static constexpr unsigned kUpButton = 10173;
    static constexpr unsigned kDownButton = 10174;
    static constexpr unsigned kSymbolCombo = 10241;
    static constexpr unsigned kSizeEdit = 10242;
    static constexpr unsigned kRotationEdit = 10243;
    static constexpr unsigned kSwatch = 10237;
    static constexpr unsigned kSymbolPreview = 10244;

    KxNASLoadPage2();

    /// The reader's point classes and the accuracy values found (both the caller's).
    void SetClassList(const QStringList* classes, KxStringArray* accuracyValues);
    int& DistinguishValues() { return m_distinguish; }
    KxListCtrl* GetOrderList() const { return m_order.GetList(); }

    /// Reads the choices; never fails.
    bool CheckInput();
    /// The point rows "class|colour|symbol|size|rotation", the accuracy values, the attribute order ("G|H|V");
    /// the result: whether the values are told apart.
    int GetChoices(QStringList& rows, KxStringArray*& accuracyValues, QString& order);
    /// The letters of the attribute rows from the bottom row up, joined by "|".
    QString GetAttributeOrder() const { return m_order.Letters(QStringLiteral("G|H|V")); }
    /// The accuracy catalogue over the accuracy values: shown, its OK replaces them; not shown, each value with a
    /// stored record becomes that record.
    void RunAccuracyCatalogue(bool show);
    /// Moves the selected attribute row one up (-1) or down (1).
    void MoveAttribute(int step) { m_order.Move(step); }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

protected:
    QStringList CurrentValues() const override;
    QStringList FormatValues(const QStringList& values) const override;
    QStringList ReadPanel() const override;
    void ShowPanel(const QStringList& look) override;
    void OnOtherListClick() override { OnAttributesSwitch(); }
    /// The row's symbol in its colour, turned by its rotation, in the middle of the preview.
    void PaintSamples(QPainter& painter, const QStringList& look) override;

private:
    void OnAttributesSwitch();
    void OnCatalogue() { RunAccuracyCatalogue(true); }
    void OnUp() { MoveAttribute(-1); }
    void OnDown() { MoveAttribute(1); }
    void OnPanelChanged() { ApplyPanel(); }

    int m_distinguish = 1;
    KxStringArray* m_pAccuracy = nullptr;
    QStringList m_rows;
    int m_colour = 0;
    QString m_symbol = QStringLiteral("99");
    double m_size = 1.0;
    double m_rotation = 0.0;
    KxNASLoadOrderList m_order{kUpButton, kDownButton};

    KXW_DECLARE_MAP();
};
