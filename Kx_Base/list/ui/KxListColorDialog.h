#pragma once
// KxListColorDialog (dialog 2850 "Farbe"): the value of a colour cell that can take the layer's colour.
// A cell value holds the colour (COLORREF 0x00BBGGRR) in bits 0-23 and bit 30 for an individual colour;
// bit 30 clear means the colour of the layer. When several rows with different values are edited at
// once the drop-down list 2851 also offers "Verschiedene", which keeps their values: OK is refused while
// it is chosen. The swatch 2852 shows the individual colour; a click on it opens the colour choice.
//
//   KxListColorDialog dialog(QStringLiteral("Farbe"), value, 0, list);
//   if (dialog.DoModal() == kxw::IDOK)
//       value = dialog.GetValue();

#include "framework/ui/KxDialog.h"
#include "platform/KxCtrl.h"

#include <QString>
#include <cstdint>

class KxListColorDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 2850;
    static constexpr int kChoiceId = 2851;
    static constexpr int kSwatchId = 2852;
    /// Bit of a cell value: an individual colour (clear: the layer's colour).
    static constexpr unsigned kIndividualBit = 1u << 30;

    /// caption: the window caption; value: the cell value; various: the rows have differing values.
    KxListColorDialog(const QString& caption, unsigned value, int various, kxw::Wnd* parent);

    /// The result: the colour, with bit 30 for an individual colour.
    unsigned GetValue() const;
    int IsVarious() const { return m_bVarious; }
    int IsByLayer() const { return m_bByLayer; }

    /// The colour choice of the suite: colour (COLORREF) in and, when the user confirms, out; 1 confirmed.
    static int ChooseColour(std::uint32_t* colour, kxw::Wnd* parent);
    /// Fills a static control with a colour (COLORREF).
    static void FillWithColour(kxw::Wnd& control, std::uint32_t colour);

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    void OnChoiceChanged();
    /// A click into the swatch while it is shown: the colour choice.
    void OnSwatchClicked();
    /// The swatch is visible and filled with the colour only for an individual colour.
    void UpdateSwatch();

    QString m_strCaption;
    int m_bVarious = 0;
    int m_bByLayer = 1;
    std::uint32_t m_crColor = 0;
    kxw::ComboBox m_Choice;
    kxw::Static m_Swatch;
};
