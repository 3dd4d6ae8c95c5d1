#pragma once
// KxMeanCoorDialog ("Mittelung gleichnamiger Punkte", dialog 11030): asks the position and height tolerances (m)
// within which equally named points are merged into their mean (KxMeanCoor), whether the positions of groups beyond
// the height tolerance are averaged anyway, and whether the protocol is written and shown. Tolerances both finer than
// the application's close the dialog as cancelled without a word; nothing merged says so and cancels too. Settings:
// section "MeanCoorDialog" (HZTOL, VTTOL, LIST), saved after a merge; the second pass starts unticked.

#include "framework/ui/KxDialog.h"

#include <QString>
#include <memory>

class KxCoorBase;
class KxFeedback;

class KxMeanCoorDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 11030;
    enum : int
    {
        kPositionTolerance = 11031,
        kHeightTolerance = 11032,
        kPositionsAnyway = 11033,
        kList = 10981,
    };

    explicit KxMeanCoorDialog(KxCoorBase& project, kxw::Wnd* parent = nullptr);
    ~KxMeanCoorDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    /// The feedback of the merge: the dialog's own message boxes unless SetFeedback gives another.
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }

private:
    KxCoorBase& m_project;
    QString m_positionTolerance = QStringLiteral("0.02");
    QString m_heightTolerance = QStringLiteral("0.04");
    int m_positionsAnyway = 0;
    int m_list = 1;
    KxFeedback* m_pFeedback = nullptr;
};
