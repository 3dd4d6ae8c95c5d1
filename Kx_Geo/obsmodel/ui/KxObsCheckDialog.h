#pragma once
// KxObsCheckDialog: the modal dialog "Hin-Rück-Vergleich" (template 21140): what the fore and back check compares -
// distances, height differences from tachymetry or from levelling, for levelling the two-way check of lines measured
// once. OK runs the check with the list shown (KxObsForeBackCheck, KxObsForeBackList); when nothing was compared the
// user is told so. Check also runs without showing the dialog, with the dialog's values or an option block. The
// choices are kept in the settings section "ObsCheckDialog".

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxDialogFeedback.h"

class KxGeoFacade;
class KxObsData;

class KxObsCheckDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 21140,
        kDistances = 21141,
        kHeights = 21142,
        kMultiple = 21143,
        kTachymetry = 21144,
        kLevelling = 21145,
        kTwoWay = 21146,
    };
    /// The values of a check: distances, height differences, 0 tachymetry or 1 levelling, two-way check (0 none,
    /// 1 list the single lines, above 1 the percentage measured twice below which the user is told first).
    struct Options
    {
        int distances, heights, level, twoWay;
    };

    /// The observations (not owned; their stations in name order) and the source of the height differences.
    KxObsCheckDialog(const KxObsData& data, int level, kxw::Wnd* parent);

    /// The fore and back check of the project's observations: sorts the stations and runs the dialog (tachymetry);
    /// 1 when a list was written, 0 else and without observations.
    static int Run(KxGeoFacade& geo, kxw::Wnd* parent);

    /// Checks and lists (`options` replaces the dialog's values when given); `heights` takes the height differences
    /// into the evaluation, `show` shows the list at the end. True when a list was written.
    bool Check(const Options* options, bool heights, bool show);

    bool OnInitDialog() override;
    void OnOK() override;
    /// Height differences or their source switched: the choices that depend on them follow.
    void OnHeights();

    const Options& GetOptions() const { return m_options; }
    /// 1 when OK wrote a list.
    int GetResult() const { return m_nResult; }
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }

    KXW_DECLARE_MAP();

private:
    void ReadControls();

    const KxObsData& m_data;
    Options m_options;
    int m_bMultiple = 0;
    int m_nResult = 0;
    KxDialogFeedback m_ownFeedback;
    KxFeedback* m_pFeedback = nullptr;
};
