#pragma once
// KxSlopeSectionDialog: the task "Böschung" - a boundary polyline of project points with heights, a cut and a fill
// slope per point, the slopes constructed from it down or up to the terrain model (or to a horizontal plane at a
// fixed height) with their live preview, and on OK the daylight line, its points and the fall lines put into the
// current project (one undo step) or into a new project "Boeschung" with a model of its own. A click on the point
// column's header reverses the polyline, each point keeping its slopes.
//
// Settings in section "InterSlopeDialog" (scope 2): WIDTH, HEIGHT, VISIBLE, SLOPEEX, SLOPEDP, WITH, PREFER,
// CUTHEIGHT, DTMVISIBLE, TARGET, OBJTYPE; INSERT, TOL and INTERSECPTS are the line base's.

#include "linetasks/ui/KxDtmLineDialog.h"

#include <QString>

class KxSlopeSectionDialog : public KxDtmLineDialog
{
public:
    static constexpr unsigned kTemplateId = 16292;
    static constexpr int kStatus = 11508;
    static constexpr int kStartNameLabel = 16246;
    static constexpr int kHeightModeLabel = 16293;
    static constexpr int kHeightModeList = 16294;
    static constexpr int kMetreLabel = 16295;
    static constexpr int kTargetLabel = 16296;
    static constexpr int kTargetList = 16297;
    static constexpr int kSidesLabel = 16298;
    static constexpr int kSidesList = 16299;
    static constexpr int kFixedHeightEdit = 16331;

    KxSlopeSectionDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm);

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    /// The controls read, the object type kept as text, then the slope construction run in mode 4; the task ends
    /// once the section was written.
    void OnOK() override;
    /// A point without height is refused with a warning beep; otherwise the base's catch.
    int CatchPoint(std::int64_t index) override;
    using KxDtmLineDialog::CatchPoint;

    void OnHeightModeChosen();
    void OnFixedHeightChanged();
    void OnSidesChosen();
    /// Column 0's header: the polyline reversed, each point keeping its slopes (with three points or more).
    void OnColumnClick(kxw::NMHDR* header);
    void ReverseLine();

    /// The elevation range of the construction: the model's visible range, or the fixed height at both ends.
    double GetLowestHeight() const { return m_dLowest; }
    double GetHighestHeight() const { return m_dHighest; }

    KXW_DECLARE_MAP();

private:
    void LoadSettings();
    void AddBands();
    void CreatePointList();
    void FillDropList(int id, unsigned textId, int selection);
    /// The elevation range for the height mode and a redraw.
    void ApplyHeightMode();

    int m_bVisible = 1;
    double m_dLowest = 0.0;
    double m_dHighest = 0.0;
    QString m_strObjType;
};
