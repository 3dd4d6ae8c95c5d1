#pragma once
// KxCutBaseDialog: the base of the intersection tasks of a project (two lines, a line and a circle, two circles).
// The derived dialog computes the points; this base keeps them (the result x and y, the index being the key of the
// list row that shows the point, so that sorting keeps the link), shows them in the point list (control 22575) in
// which the user names them, gives height, object type and attributes and ticks those to store, lets the user pick
// the current point in the list or in the plan, stores the ticked ones in one undo group, and hands the view's
// clicks, wanted bits and drawing to an open definition sub-dialog (a line or a circle definition). All
// intersection tasks share one window size, list factor, INFO (the code and attribute values of new rows) and the
// name counter CUTNAME ("SP 0" by default; only storing moves it on).
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "linecons/KxCutBaseResults.h"
#include "linecons/KxLineDefReduction.h"
#include "platform/KxMessageMap.h"

#include <QPoint>
#include <QPolygon>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class KxLineDefLine;

namespace kxw
{
class DataExchange;
class Dlg;
}
class KxPtListCtrl;
struct tag_OBJINFO;

class KxCutBaseDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kPointList = 22575,
        kResults = 22582,
        kStore = 22577,
        kReduce = 22630,
        kDefinition = 22631,
        // The parallels beside the two definition buttons.
        kParallel1 = 22572,
        kParallel2 = 22574,
        kParallelLabel1 = 22612,
        kParallelLabel2 = 22616,
        kSpacer1 = 22578,
        kSpacer2 = 22579,
    };
    /// Columns of the point list.
    enum Column : int
    {
        kNameColumn = 0,
        kEastColumn = 1,
        kNorthColumn = 2,
        kHeightColumn = 3,
        kCodeColumn = 4,
    };

    ~KxCutBaseDialog() override;

    bool OnInitDialog() override;
    /// The two parallels' texts.
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// "Schließen": saves the shared settings and ends the task.
    void OnCancel() override;
    /// With a sub-dialog open the click is its; else a left click picks the first result within the catch distance
    /// (Ctrl also toggles its tick). 1 when used.
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    unsigned Wanted() override;

    // ---- Results -----------------------------------------------------------------------------------------

    KxPtListCtrl* GetPointList() const { return m_pList.get(); }
    std::size_t ResultCount() const { return m_resultX.size(); }
    double ResultX(std::size_t index) const { return m_resultX.at(index); }
    double ResultY(std::size_t index) const { return m_resultY.at(index); }
    /// The row of the result (found by its key), -1 when none.
    int RowOfResult(std::size_t index) const;
    /// The result's name (column 0, at most 16 characters), position, object type (from its row's code and
    /// attribute columns, which become the INFO of the next rows) and, when asked, height (ParseHeightCell of its
    /// height cell). 1 when the row is ticked and the name is a valid point name; 0 otherwise (the outputs filled as
    /// far as there is a row) and when there is no such result or row.
    int GetResultPoint(std::size_t index, QString& name, double& x, double& y, tag_OBJINFO& info, double* height);
    /// The text of the result's height cell (empty when none).
    QString HeightCell(std::size_t index) const;
    /// Sets the text of the result's height cell.
    void SetHeightCell(std::size_t index, const QString& text);

    const QString& GetCutName() const { return m_cutName; }
    const QString& GetInfo() const { return m_info; }
    /// The reductions of typed distances: the task's own (over the project's reference system) unless replaced (not
    /// owned; null: the own again).
    void SetReduction(KxLineDefReduction* reduction) { m_pReduction = reduction ? reduction : &m_ownReduction; }
    KxLineDefReduction& Reduction() { return *m_pReduction; }

    /// The open definition sub-dialog, null when none.
    KxTaskDialog* GetSubDialog() const { return m_pSubDialog.get(); }

    // ---- Drawing shared by the intersection tasks ----------------------------------------------------------

    /// A straight from the first (atStart) or last vertex of the line to the plan point with the selected pen.
    static void DrawExtension(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                              const KxLineDefLine& line, bool atStart, double x, double y);
    /// The plan distance between that vertex and the point, written at the middle of the two device points, 3 pixels
    /// lower.
    static void DrawDistanceLabel(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                  const KxLineDefLine& line, bool atStart, double x, double y);
    /// A circle of the plan radius around the plan centre as a closed polygon of 8 to 400 chords.
    static void DrawCircle(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, const KxPoint& centre,
                           double radius);
    /// The polygon DrawCircle draws (device points; the last closes it).
    static QPolygon CirclePolygon(double pixelX, double orgX, double pixelY, double orgY, const KxPoint& centre,
                                  double radius);

    // ---- The templates of the intersection tasks -----------------------------------------------------------

    /// The template of an intersection task: its caption, the shared font and frame, 240 units wide.
    static kxw::Dlg TaskTemplate(unsigned id, const char16_t* caption, int height);
    /// The template's rows above the point list: the reduction box and "Definition...", then the two definition
    /// buttons, each with its parallel.
    static void AddDefinitionRows(kxw::Dlg& d, unsigned first, const char16_t* firstCaption, unsigned second,
                                  const char16_t* secondCaption);
    /// The template's last row at y: "Berechnen", "&Ergebnis...", "&Hinzufügen" and "Schließen".
    static void AddCloseRow(kxw::Dlg& d, int y);
    /// The whole template of a task with nothing but the two definitions and the point list, 174 units high.
    static kxw::Dlg DefinitionsTemplate(unsigned id, const char16_t* caption, unsigned first,
                                        const char16_t* firstCaption, unsigned second, const char16_t* secondCaption);

    /// "&Hinzufügen": the ticked results of the task's computation stored.
    virtual void StorePoints() = 0;

    KXW_DECLARE_MAP();

protected:
    KxCutBaseDialog(unsigned templateId, kxw::Wnd* parent);

    /// The task works on the base's project: its reference system reduces, and the view hands it points.
    void AttachProject(KxCoorBase* base);
    /// The project's active polyline as the line to start with (null: none; the index stays as it was).
    std::unique_ptr<KxLineDefLine> ActiveLine(std::int64_t* index);
    /// The start of OnInitDialog of a task that opens with nothing to compute: parallels "0.000", the bands of the
    /// definitions (first, second) and of the last row, "Berechnen" disabled with the focus on "Schließen", the
    /// reduction box, the point list and the fields.
    void InitBeforeDefinitions(unsigned first, unsigned second);
    /// Before a definition sub-dialog opens below the button: nothing when one is open (a warning beep), else the
    /// focus back to the view without a hot place and the button's top left corner.
    std::optional<QPoint> PlaceForSubDialog(unsigned button);
    /// The end of a sub-dialog's end message: the change announced, "Berechnen" focused when no other definition
    /// opened, the view's focus.
    kxw::LRESULT FinishSubDialogEnd();
    /// "Berechnen" may compute: the fields are read and no definition sub-dialog is open (else a warning beep and
    /// the sub-dialog's focus).
    bool MayCompute();

    /// The resizing bands of the definition rows (with the two definition buttons) and of the point list.
    void AddDefinitionBands(unsigned first, unsigned second);
    /// The resizing band of the last row.
    void AddCloseBand();
    /// The reduction box enabled where the project can reduce now, ticked where the reference system presets it.
    void PresetReductionBox();
    /// A field of the task took the focus.
    void OnFocusField() { OnFocus(); }
    /// A parallel was typed.
    virtual void OnParallelChanged() {}

    /// Creates the point list (once); the derived OnInitDialog calls it.
    void CreatePointList();
    /// Replaces the results by the points (computation order), named from CUTNAME on with INFO's code and
    /// attributes, ticked; row 0 becomes current and the hot place.
    void FillResults(const std::vector<KxPoint>& points);
    /// Empties the list and the results.
    void ClearResults();
    /// Stores the ticked results with valid names (a point without height gets `missingHeight`). After at least one
    /// point: WriteReport, the temporary lists into the list file, list and results emptied, CUTNAME the last stored
    /// name, "Berechnen" enabled, 22582 and 22577 disabled, the focus to `focusId`, redraw of the whole plan.
    /// Nothing stored: a warning beep. The number stored.
    int StoreResults(double missingHeight, unsigned focusId);
    /// The report of the derived task into a fresh temporary list (storing and "&Ergebnis..." call it).
    virtual void WriteReport() {}
    /// "&Ergebnis...": the report shown in the list window.
    void OnShowResults();
    /// The crosses and names of the results, the current one in the active colour; the derived dialog draws its
    /// extensions in between through `extensions` (with the dotted pen selected).
    void DrawResults(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                     double size, const std::function<void()>& extensions);

    /// A new sub-dialog (the base deletes one still open when it is destroyed).
    void SetSubDialog(std::unique_ptr<KxTaskDialog> dialog);
    /// Hands the sub-dialog over (it is deleted later by the caller, never inside its own end message).
    std::unique_ptr<KxTaskDialog> TakeSubDialog();
    /// Ends the sub-dialog's time as the open one from its end message (1045): it is deleted at the next opening
    /// or with this dialog, once its handler is off the stack.
    void RetireSubDialog();

    /// Row chosen (1030): the row's result becomes the hot place.
    virtual void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM, kxw::LPARAM);
    void OnListChanged(kxw::WPARAM, kxw::LPARAM);
    /// Enables or disables a control of the dialog.
    void Enable(unsigned id, bool on);
    /// "Berechnen" before a computation, "&Ergebnis..." and "&Hinzufügen" after it.
    void ShowComputeState(bool computed);
    /// The reference system's pages from the definition button (22631); the reduction box (22630) follows whether
    /// the project can reduce now.
    void OnDefineDatum();
    void OnReductionClicked();

    /// Typed distances are reduced (the box 22630).
    int m_bReduce = 0;
    /// The texts of the two parallels.
    std::array<QString, 2> m_parallelText;
    KxLineDefReduction m_ownReduction;
    KxLineDefReduction* m_pReduction = &m_ownReduction;

private:
    /// INFO rebuilt with an empty code when its code is no object type.
    void ValidateInfo();
    double DefaultFactor() const;

    std::unique_ptr<KxPtListCtrl> m_pList;
    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_dFactor = 1.0;
    std::unique_ptr<KxTaskDialog> m_pSubDialog;
    std::unique_ptr<KxTaskDialog> m_pRetiredSubDialog;
    QString m_cutName;
    QString m_info;
    std::vector<double> m_resultX;
    std::vector<double> m_resultY;
};
