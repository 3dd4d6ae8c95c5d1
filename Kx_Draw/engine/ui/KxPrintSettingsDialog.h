#pragma once
// KxPrintSettingsDialog: "Druckoptionen", the options for printing drawings - colours always black, exact drawing,
// line width always one pixel or the pen's weight, round or straight line ends - kept in settings section
// "PrintViewSettings" (BLACKONLY, DRAWEXACT, LINEWEIGHT, LINEEND). Without exact drawing the width is one pixel; the
// line ends matter only with the pen's weight.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

class KxPrintSettingsDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10111;
    static constexpr int kExactCheck = 10111;
    static constexpr int kBlackCheck = 10112;
    static constexpr int kOnePixel = 10113;
    static constexpr int kPenWeight = 10114;
    static constexpr int kRoundEnd = 10115;
    static constexpr int kStraightEnd = 10116;

    explicit KxPrintSettingsDialog(kxw::Wnd* parent);
    ~KxPrintSettingsDialog() override;

    /// Registers the four keys and reads the section, once.
    void LoadSettings();
    /// The stored options (loading first); the line weight as 0 or 1.
    void GetSettings(int* blackOnly, int* exact, int* lineWeight, int* lineEnd);

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

protected:
    void OnExactClicked();
    void OnLineWeightClicked();

private:
    int m_bLoaded = 0;
    int m_bBlackOnly = 0;
    int m_bDrawExact = 1;
    int m_nLineWeight = 1;
    int m_nLineEnd = 0;
};
