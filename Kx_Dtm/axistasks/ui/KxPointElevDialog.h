#pragma once
// KxPointElevDialog (template 16910), "Punkthöhe": modal; asks how the heights of points computed along an
// alignment are obtained: 0 "&Höhe einzeln", 1 "Referenzhöhe" (the height in the edit beside it), 2 "&Achshöhe",
// 3 "&Von Deckenbuch", 4 "&Über Achse", 5 "Über Deckenbuch". The gradient's modes need a gradient, the pavement
// book's ones a pavement book of the alignment. A reference height below 1e-5 m in size gives mode 0. Nothing is
// kept in the settings. UI thread only.

#include "framework/ui/KxDialog.h"
#include "platform/KxMessageMap.h"

#include <QString>

class KxAxis;
class KxProject;

class KxPointElevDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 16910;
    enum : int
    {
        kSingle = 16901,
        kReference = 16914,
        kAxisHeight = 16902,
        kPavement = 16911,
        kAboveAxis = 16912,
        kAbovePavement = 16913,
        kReferenceHeight = 16915,
    };
    /// Modes in the order of the radio group.
    enum Mode : int
    {
        kSingleMode = 0,
        kReferenceMode = 1,
        kAxisMode = 2,
        kPavementMode = 3,
        kAboveAxisMode = 4,
        kAbovePavementMode = 5,
    };

    KxPointElevDialog(KxProject* project, const KxAxis* axis, int mode, double referenceHeight, kxw::Wnd* parent);

    int GetMode() const { return m_mode; }
    double GetRefHeight() const { return m_height; }

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    void EnableCtrl(int id, bool enable);
    void CheckGradientModes();
    void CheckPavementModes();
    void OnModeClicked();

    KxProject* m_pProject;
    const KxAxis* m_pAxis;
    int m_mode;
    double m_height;
    QString m_heightText;
    bool m_bStarted = false;
};
