#pragma once
// KxAddPointsToLinesDialog: the line-set task "Punkte hinzufügen": project points that lie beside a checked
// line, within the band from the left to the right distance (left of the line negative, right positive, in
// metres) and within the line's length, become new vertices of the line in their order along it
// (KxPointsBesideLine, KxCoorLine::IntegratePoints). The candidates are the selected points or all points. OK
// changes all lines in one undo group and says how many points went into how many lines. It follows the
// line-set frame (KxLineSetDialog); the preview also shows the band's parallels of the checked lines. Settings:
// section "AddPointsToLinesDialog".
//
// UI thread only.

#include "platform/KxMessageMap.h"
#include "polytasks/ui/KxLineSetDialog.h"

#include <QString>

class KxAddPointsToLinesDialog : public KxLineSetDialog
{
public:
    static constexpr unsigned kTemplateId = 11575;
    static constexpr int kLeftId = 11576;
    static constexpr int kRightId = 11578;
    static constexpr int kAreaGroupId = 11528;
    static constexpr int kSelectedId = 10942;
    static constexpr int kAllId = 10943;

    KxAddPointsToLinesDialog(kxw::Wnd* parent, KxCoorBase* project);

    /// The project's activated items changed: the choice of the selected points follows their count. 1.
    int CatchPoint(std::int64_t index) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

protected:
    void RegisterKeys() override;
    void SetUpList() override;
    void FillRows() override;
    void AfterFill() override;
    int Commit() override;

private:
    void OnDistanceChanged();
    /// The caption of the selected-points choice with the count, enabled only when points are selected.
    void UpdateSelectedChoice();

    QString m_strLeft = QStringLiteral("-0.02");
    QString m_strRight = QStringLiteral("0.02");
    int m_nAllPoints = 0;
    QString m_strSelected;
    bool m_bStarted = false;
};
