#pragma once
// KxMiddleLineDialog: "Linie mit mittlerem Abstand" (template 22560): a new polyline halfway between two polylines of
// the project. The vertex points of both lines are listed with ticks; the ticked rows pair up in order (numbered in
// column "Zuordnung" of both lists) and are previewed in the view. Line 2 is turned round automatically when it
// runs against line 1; a click on a list's header turns that list's line round. OK adds the middle points and the
// middle line in one undo group (KxMiddleLineBuild) and ends the task; when the project refuses something on the
// way, the group is undone and the dialog stays open. Settings: section "MiddleLineDialog".
//
// Line 1 is turned round in the dialog only: the project's polyline keeps its direction (a change of the project
// outside its undo would be neither undoable nor saved as a change).
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "linecons/KxMiddleLine.h"
#include "linecons/KxMiddleLineBuild.h"
#include "platform/KxMessageMap.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxFeedback;
class KxListCtrl;
class KxObjectTypePreview;

namespace kxw
{
class ComboBox;
}

class KxMiddleLineDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplateId = 22560,
        kLine1Label = 22533,
        kLine1 = 22534,
        kLine2Label = 22535,
        kLine2 = 22536,
        kList1 = 22560,
        kList2 = 22562,
        kHeightsLabel = 22542,
        kHeights = 22543,
        kNamesHeading = 22502,
        kTypesHeading = 22505,
        kLineLabel = 22504,
        kLineName = 22512,
        kUseLineType = 22528,
        kLineType = 22513,
        kPointsLabel = 22544,
        kPointName = 22516,
        kUsePointType = 22521,
        kPointType = 22517,
        kReport = 22564,
    };
    /// Column of the pair numbers.
    static constexpr int kPairColumn = 1;

    KxMiddleLineDialog(kxw::Wnd* parent, KxCoorBase* base);
    ~KxMiddleLineDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;
    int CatchLine(std::int64_t index) override;
    int CatchPoint(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// Who is asked and told (the program's feedback unless replaced; not owned).
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }
    /// The polyline writer of the construction (tests, or a project that takes arcs).
    void SetLineWriter(KxMiddleLineBuild::LineWriter writer) { m_writer = std::move(writer); }

    KxListCtrl* GetList(int n) const { return m_pList[n - 1].get(); }
    std::int64_t LineIndex(int n) const { return m_nLine[n - 1]; }
    bool IsReversed(int n) const { return m_bReverse[n - 1]; }
    /// The pairs of the ticked rows with their middle vertices.
    std::vector<KxMiddleLine::Pair> Pairs() const;
    /// The result of the last OK.
    const KxMiddleLineBuild::Result& LastResult() const { return m_result; }
    /// Turns the line of list n round (as a click on its header does).
    void ReverseList(int n);
    /// Chooses the polyline as line n (as the drop-down list does); false when it is not offered.
    bool ChooseLine(int n, std::int64_t line);

    KXW_DECLARE_MAP();

private:
    KxFeedback& Feedback();
    kxw::ComboBox* Box(unsigned id) const;
    std::int64_t SelectedLine(unsigned id) const;
    bool SelectLine(unsigned id, std::int64_t line);
    void FillLineBox(unsigned id, std::int64_t without);
    void OnLine1Chosen();
    void OnLine2Chosen();
    void OnHeightsChosen();
    void OnLineTypeClicked();
    void OnPointTypeClicked();
    void OnUseTypeClicked();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    bool OnColumnClick1();
    bool OnColumnClick2();
    int ListOf(kxw::LPARAM lParam) const;
    void LoadLine(int n);
    void FillList(int n);
    void ClickRow(int n, int row, bool toggle);
    void NumberPairs(int n);
    std::vector<bool> Kept(int n) const;
    void EnableTypeButtons();
    /// The object type on its button: its description when it has a short one, else the button's own text.
    void ShowTypePreview(unsigned button, const tag_OBJINFO& info);
    void TakeSizes();

    std::unique_ptr<KxListCtrl> m_pList[2];
    std::unique_ptr<KxObjectTypePreview> m_pTypePreview;
    KxFeedback* m_pFeedback = nullptr;
    KxMiddleLineBuild::LineWriter m_writer;
    KxMiddleLineBuild::Result m_result;
    std::int64_t m_nLine[2] = {-1, -1};
    std::vector<KxMiddleLine::Vertex> m_vertices[2];
    /// Per row of each list the vertex it stands for (vertices without a point have no row).
    std::vector<int> m_rowVertex[2];
    bool m_bReverse[2] = {false, false};
    bool m_bReady = false;
    tag_OBJINFO m_lineType;
    tag_OBJINFO m_pointType;
    // Settings
    int m_nZMode = 0;
    QString m_strLName = QStringLiteral("*l");
    QString m_strPName = QStringLiteral("*i");
    QString m_strLType;
    QString m_strPType;
    int m_nUseLType = 0;
    int m_nUsePType = 0;
    int m_nReport = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_dFactor[2] = {1.0, 1.0};
};
