#pragma once
// KxMultiPointDialog (dialog 5430, caption "Punktkollision (<name>)"): asks what happens when a point
// arrives under a name that the store already holds with other coordinates. It shows the old, the new
// and the mean point (metres, x east, y north) with the differences new - old and offers: keep the old
// point, take the new values, take the mean, or rename the new point (or, with "&Beide Punkte", keep
// both under the name). Where the heights disagree beyond the height tolerance, the height may be
// chosen apart from the position. "Alle" applies the answer to the following clashes of the same load
// through the follow-up mode; Cancel gives the follow-up mode "cancel" (mode + 4).
//
// The choices and the protocol switch are kept in section "MultiplePointDialog" of the project chain.

#include "framework/ui/KxDialog.h"
#include "objects/KxObjectTypes.h"

#include <QString>
#include <cstdint>

class KxMultiPointDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 5430;

    /// Decisions of GetDecision.
    enum Decision { kUndecided = -1, kKeepOld = 0, kRename = 1, kTakeValues = 2, kKeepBoth = 3 };

    /// name: the point name as stored (16 characters, right-justified; a terminating 0 may end it
    /// earlier); old and new point: coordinates (m), validity words and object information (copied);
    /// mode: the caller's decision mode (0 or 10).
    KxMultiPointDialog(const char16_t* name, double oldX, double oldY, double oldZ, unsigned oldValidity,
                       const tag_OBJINFO* oldInfo, double newX, double newY, double newZ, unsigned newValidity,
                       const tag_OBJINFO* newInfo, int mode, kxw::Wnd* parent = nullptr);

    /// -1 without OK; else a Decision.
    int GetDecision() const { return m_nDecision; }
    /// The decision mode for the following clashes: the caller's mode, + 1 keep old, + 2 take new (from
    /// "Alle"), 3 keep both (from "Alle"), + 4 cancel.
    int GetFollowMode() const { return m_nFollowMode; }
    /// Writes the edited name right-justified into name[16]; with decision kTakeValues also the chosen
    /// x, y, z (m) and object information, and returns their validity word; else returns 0.
    unsigned GetResultPoint(char16_t name[16], double* x, double* y, double* z, tag_OBJINFO* info) const;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;

    KXW_DECLARE_MAP();

private:
    struct Values
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        unsigned validity = 0;
        tag_OBJINFO info;
    };

    /// The mean point and the texts of the differences.
    void ComputeMean();
    void ShowPoint(const Values& point, int firstId);
    /// Shows or hides the controls after a choice.
    void UpdateControls();
    /// Shows the height choice where position and height may be chosen apart; whether it is shown.
    bool ShowHeightChoice();
    void ReadChoices();
    /// The decision for the choices; false (after a warning beep or a message) when OK is refused.
    bool Decide();
    const Values& Source(int choice) const;
    void OnChoice(unsigned id);
    void OnBoth();
    void OnAll();

    QString m_strName;
    QString m_strNewName;
    Values m_old;
    Values m_new;
    Values m_mean;
    int m_nMode;
    int m_nFollowMode;
    int m_nPosition = 1;
    int m_nHeight = 1;
    int m_nHeightInForce = 1;
    int m_bBoth = 0;
    int m_bProtocol = 0;
    int m_nDecision = kUndecided;
};
