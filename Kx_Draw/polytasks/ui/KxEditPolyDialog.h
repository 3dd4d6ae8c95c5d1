#pragma once
// KxEditPolyDialog: the project task "Linie bearbeiten / neu" - enters a new polyline of the project or edits an
// existing one in the point list of KxPolyDialog, with point names, codes, optional heights, arcs, the line's name,
// object type and attributes (second tab), and radii shown in the measurement horizon (reduction). The view's task
// starter creates it with the line to edit (its vertex nearest to the click made the active point first) or none for
// a new line.
//
// OK writes the line into the project inside the run's undo group, or, when an edited line did not change, ends
// as Cancel does (the group is rolled back: points made meanwhile through relative coordinates go again).
// Settings: section "EditPolyDialog" (scope 1), the last new line's name in "EditPolyDialog-Name" (scope 2).
//
// UI thread only.

#include "api/ui/KxPolyDialog.h"

#include <QString>
#include <memory>

class KxCoorBase;
class KxObjectAttributesPage;
class KxObjectTypePreview;

class KxEditPolyDialog : public KxPolyDialog
{
public:
    static constexpr unsigned kTemplateId = 11510;
    static constexpr int kNameId = 11511;
    static constexpr int kObjectTypeId = 11512;
    static constexpr int kToolBarId = 11513;
    static constexpr int kLineTypeId = 11514;
    static constexpr int kMeaningId = 11515;
    static constexpr int kNameLabelId = 11516;
    static constexpr int kTypeLabelId = 11517;
    static constexpr int kReductionId = 11519;
    static constexpr int kDefinitionId = 11520;
    static constexpr int kHeightsId = 11521;
    static constexpr int kStartActiveId = 11522;
    static constexpr int kGroupId = 11543;

    /// The task on the view for the project line `line`, or a new line without one; the window is created.
    KxEditPolyDialog(kxw::Wnd* view, KxCoorBase* project, KxCoorLine* line);
    ~KxEditPolyDialog() override;

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    int CatchPoint(std::int64_t index) override;
    using KxPolyDialog::CatchPoint;
    /// A click shows the first tab (the point list) first.
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void UpdateObjectType() override;

    /// The line's name and object information as the dialog holds them.
    const QString& GetLineName() const { return m_strLineName; }
    const tag_OBJINFO& GetLineInfo() const { return m_LineInfo; }
    /// The point order of the line and of the list reversed (the click on the name column's header).
    void ReverseLine();

    KXW_DECLARE_MAP();

private:
    void OnObjectType();
    void OnDefinition();
    void OnReduction();
    void OnHeights();
    void OnColumnClick(kxw::NMHDR* header);
    bool OnTabSelected();
    /// The resizing bands of the window; the first, which holds the tool bar and the list.
    int AddBands();
    /// A new line begins at the active point, else at the last vertex of the active line.
    void StartWithActive();
    /// Registers and loads the settings; for a new line the name proposed from the last one.
    void LoadSettings(int newLine);
    /// The stored window size, at least the least size of the dialog.
    void RestoreSize();
    void StoreSizeAndSave();
    void CreatePointList();
    /// Column titles and edit tips for the column count.
    void SetTitles();
    /// The dialog's own controls as the first tab, the line's attributes as the second.
    void CreateTabs();
    void SelectFirstTab();
    /// Empties the list and fills it from the line (radii in the measurement horizon with the reduction); the
    /// active point's row is selected, else the first.
    void RefillList(KxCoorLine& line);
    /// The row of a vertex without its arc.
    QString RowText(std::int64_t point) const;
    void AppendEntryRow();
    int EntryRowSelected() const;
    void SelectRow(int row);
    void UpdateButtons();
    void ShowObjectType();
    /// The reduction box by what the project's reference system can do now.
    void EnableReduction();
    /// The new line's first point gives the line its object type unless one was chosen.
    void TakeTypeOfFirstPoint();
    /// Writes the line into the project; 0 (nothing written) when its object type has no entry.
    int CommitLine();

    std::unique_ptr<KxObjectTypePreview> m_pPreview;
    std::unique_ptr<KxObjectAttributesPage> m_pAttributesPage;
    int m_nWidth = 260;
    int m_nHeight = 200;
    double m_dFactor = 1.0;
    int m_bStartWithActive = 0;
    QString m_strLastName = QStringLiteral("L-000000");
    int m_bNewLine = 1;
};
