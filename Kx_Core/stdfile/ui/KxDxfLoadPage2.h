#pragma once
// KxDxfLoadPage2: the page "Punktname" (dialog 6002) of the DXF coordinate file's load dialog: whether a point
// read within the position tolerance of a project point takes that point over, whether the height must agree
// too and whether only points of the same code count. The tolerances are shown and stored in millimetres.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>

class KxDxfLoadPage2 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 6002;
    static constexpr int kMatchPositionId = 6008;
    static constexpr int kPositionToleranceId = 6010;
    static constexpr int kMatchHeightId = 6011;
    static constexpr int kHeightToleranceId = 6012;
    static constexpr int kMatchCodeId = 6013;

    KxDxfLoadPage2();

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// Edit 6010, checks 6011 and 6013 only with 6008; edit 6012 only with 6008 and 6011.
    void UpdateControls();

    int m_matchPosition = 1;
    QString m_positionTolerance = QStringLiteral("1.0");
    int m_matchHeight = 0;
    QString m_heightTolerance = QStringLiteral("3.0");
    int m_matchCode = 0;

    KXW_DECLARE_MAP();

private:
    void OnCheck();
};
