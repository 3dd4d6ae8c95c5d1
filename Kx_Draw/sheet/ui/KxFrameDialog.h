#pragma once
// KxFrameDialog: the base of the task dialogs that make plan frames (the plan frame task KxPlanFrameDialog). It holds
// the frame parameters (a KxParams of kind 3) and shows them in a list with one row per parameter, edits the selected
// one with the control of its type, keeps a live preview of the frame on the plan, adapts the framed rectangle to
// whole fold lengths and holds the frame elements and cells of a frame parameter file. The subclasses give the
// template, the message map (with the handlers below) and the placement of the frame. Its window part is in
// KxFrameDialogWindow.cpp, the parameter list in KxFrameDialogList.cpp, the line-type and symbol samples with the
// timer of an open list in KxFrameDialogSamples.cpp.
//
// Its static operations build frames without a window and forward to the computations of the frame family, which the
// network plots reach from the computation archive as well: sheet edge and margin texts (KxFrameEdge, sources
// KxFrameDialogEdge.cpp), coordinate grid (KxFrameGrid, KxFrameDialogGrid.cpp), the frame builder (KxFrameBuilder,
// KxFrameDialogBuild.cpp) and the frame parameter file (KxFrameFile, KxFrameDialogFile.cpp); the geometry is
// KxFrameGeometry's. Centimetres on the frame sheet; see those headers for the rules.
//
// The preview writes the plan sheet's comment (sheet-cut file "|" sheet cut "|" frame name, read by the plan text
// placeholders); a task that ends without a frame gives the plan its comment back.
//
// UI thread only.

#include "engine/ui/KxDrawDialog.h"
#include "plangen/KxFrameBuilder.h"
#include "plangen/KxFramePlacement.h"
#include "sheet/KxFrameEdge.h"

#include <QColor>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxDoubleArray;
class KxDrawBase;
class KxDrawDoc;
class KxDrawSheet;
class KxFeedback;
class KxIntArray;
class KxLayers;
class KxListCtrl;
class KxParams;
class KxPolyVertexArray;
class KxRect;
struct tagDRAWDESC;
namespace kxw
{
class Dlg;
}

class KxFrameDialog : public KxDrawDialog
{
public:
    // ---- Controls -------------------------------------------------------------------------------------------
    static constexpr unsigned kAdaptCheck = 12512;
    static constexpr unsigned kAutomaticRadio = 12514;
    static constexpr unsigned kFromFileRadio = 12515;
    static constexpr unsigned kLoadButton = 12516;
    static constexpr unsigned kLayerPreview = 12517;
    static constexpr unsigned kList = 12518;
    static constexpr unsigned kNameEdit = 12520;
    static constexpr unsigned kDraftCheck = 12521;
    static constexpr unsigned kFileEdit = 12530;
    static constexpr unsigned kYesRadio = 12562;
    static constexpr unsigned kNoRadio = 12563;
    static constexpr unsigned kValueLabel = 12564;
    static constexpr unsigned kLineTypeCombo = 12565;
    static constexpr unsigned kLineTypePreview = 12566;
    static constexpr unsigned kSymbolCombo = 12567;
    static constexpr unsigned kSymbolPreview = 12568;
    static constexpr unsigned kNumberEdit = 12569;
    static constexpr unsigned kAngleEdit = 12570;
    static constexpr unsigned kNoPenRadio = 12571;
    static constexpr unsigned kPenRadio = 12572;
    static constexpr unsigned kSymbolLabel = 12573;
    /// The rows of the plan frame parameters in the list (string 12501).
    static constexpr unsigned kPlanFrameRows = 12501;
    /// The timer of an open line-type or symbol list and its beat (ms).
    static constexpr unsigned kListTimer = 1;
    static constexpr unsigned kListTimerMs = 100;

    /// The dialog on `templateId`; the plan sheet is bound when given. The parameter set is made in BuildList.
    KxFrameDialog(unsigned templateId, kxw::Wnd* parent, KxDrawDoc* document, KxDrawSheet* plan);
    ~KxFrameDialog() override;

    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    KxParams* GetParams() const { return m_pParams.get(); }
    KxListCtrl* GetList() const { return m_pList.get(); }
    const KxFramePlacement& GetPlacement() const { return m_placement; }
    /// The preview frame sheet (null before the first preview or without drawing data).
    KxDrawSheet* GetPreview() const { return m_pPreview.get(); }
    /// The type of the selected parameter (KxParams::Type).
    unsigned GetSelectedType() const { return m_nType; }

    // ---- Operations of the frame tasks ----------------------------------------------------------------------
    /// The plan frame task switches its kind of placement; nothing here.
    virtual void SwitchToTask(int kind);
    /// AdaptRect, then the preview.
    virtual void Adapt();
    /// After every change of a parameter in the list; nothing here.
    virtual void ParamChanged();

    void OnCancel() override;
    KXW_DECLARE_MAP();

    // ---- Handlers, entered in the base map ----------------------------------------------------------
    void OnListClick();
    void OnAdapt();
    void OnYesNoChanged();
    void OnYesNoPenChanged();
    void OnPen();
    void OnNumChanged();
    void OnAngleChanged();
    void OnLTypeChanged();
    void OnSymbolChanged();
    /// A line-type or symbol list opened: the timer lets the parameter and the preview follow the highlighted
    /// entry.
    void OnComboOpened();
    /// The list closed: the timer stops and the chosen entry is taken.
    void OnComboClosed();
    void OnTimer(unsigned id);
    /// A click into the layer preview 12517 opens the layer choice.
    void OnLButtonDown(kxw::WPARAM keys, kxw::LPARAM point);
    /// The layer choice for the element layer.
    void OnLayer();

    /// The value controls of the selected parameter in a frame task's template: one line at `top` (dialog units),
    /// the controls of the types laid over each other.
    static void AddValueControls(kxw::Dlg& dialog, int top);

    // ---- Sheet edge, fold marks and margin texts (KxFrameEdge) ----------------------------------------------
    static int DrawFrame(KxDrawBase& sheet, const QString& title, const KxParams& params);
    /// The plan data in the user's angle unit, and the north arrow.
    static int DrawMargin(KxDrawBase& sheet, const KxParams& params, const double trans[6], const KxDrawBase& plan,
                          const KxRect& placement);

    // ---- Coordinate grid (KxFrameGrid) ----------------------------------------------------------------------
    static int DrawGrid(KxDrawBase& sheet, const KxParams& params, const KxDrawSheet& plan, const double place[10],
                        int asViewport, const KxRect& adapted, const KxRect& placement, int adaptToFolds);
    static int DrawGridLine(KxDrawBase& sheet, const KxParams& params, const double trans[6], double interval,
                            double armLength, double first, double last, double runStart, double runEnd);
    static std::int64_t IntersectLineRect(const KxPolyVertexArray& polygon, const KxPolyVertexArray& line,
                                          KxDoubleArray& xs, KxDoubleArray& ys, KxDoubleArray& polygonStations,
                                          KxDoubleArray& lineStations, KxIntArray* edges, KxIntArray* lineSegments);
    static QString SetGridNumber(const KxParams& params, double value);

    // ---- Frame builder (KxFrameBuilder) ---------------------------------------------------------------------
    /// With the plan data in the user's angle unit unless the request names another.
    static int PrepareFrame(KxDrawSheet& frame, KxParams& params, const KxFrameRequest& request);
    static tagDRAWDESC* CreateBorder(const KxParams& params, const KxDrawBase& drawing);
    static KxDrawSheet* NewDrawSheet(const double sheetParams[8]);
    static void GetDrawingElements(const KxDrawBase& drawing, tagDRAWDESC** list, int* placeholders);
    static void AddElementsToFrame(const tagDRAWDESC* elements, KxDrawSheet& frame, const KxParams& params,
                                   int setLayer, int draft, const QString& layer, KxDrawSheet* plan, double x, double y,
                                   double rightX);
    static void DeleteCellArray(KxFrameCells& cells);

    // ---- Frame parameter file (KxFrameFile) -----------------------------------------------------------------
    /// With the user's feedback for the messages of the metafile reader.
    static int LoadParams(KxParams& params, const QString& fileName, int* placeholders, const double sheetParams[8],
                          KxFrameCells& cells, tagDRAWDESC** elements);
    static int HideFrameLayers(KxLayers& layers, std::vector<int>& visibility);
    static void RestoreLayerVisibility(KxLayers& layers, const std::vector<int>& visibility);

protected:
    /// A frame task of its kind on the plan, with its task id; null without plan or document or when its window
    /// could not be made.
    template <class Task>
    static std::unique_ptr<Task> StartTask(kxw::Wnd* view, KxDrawDoc* document, KxDrawSheet* plan, KxFeedback& feedback)
    {
        if (!plan || !document) return nullptr;
        auto task = std::make_unique<Task>(view, document, plan, feedback);
        task->SetTaskID(Task::kTaskId);
        if (!task->GetSafeHwnd()) return nullptr;
        return task;
    }

    KxFeedback& Feedback() const;
    /// Makes the list in the place of control 12518 with the rows of string `rowsId` and the parameter set (kind
    /// 3, made when there is none) at its defaults; row 0 selected and handled.
    void BuildList(unsigned rowsId);
    /// A fixed resizing band of the value controls (below the list); its index.
    int AddValueBand();
    /// The line-type combo 12565 ("keins", "Von Layer", then every line type) and the symbol combo 12567 ("keins",
    /// then every symbol).
    void FillLineTypes();
    void FillSymbols();
    /// The value column of every row anew.
    void ParamsToList();
    /// Shows the value controls of the selected parameter's type (the others hidden), the first one focused.
    void ShowControls();
    /// The index (from 0) of the selected row's parameter; -1 without one.
    int SelectedIndex();
    /// Writes the value into the selected parameter; when the set reports a change, the row and ParamChanged.
    template <class T> void SetSelectedValue(const T& value);
    /// The selected row's value anew and ParamChanged, after the parameter `index` changed.
    void ValueChanged(int index);
    /// The line type or symbol of the entry shown in its combo (highlighted in an open list, else chosen).
    void TakeShownEntry();
    void TakeLineTypeEntry(int entry);
    void TakeSymbolEntry(int entry);
    /// The sample of the selected line type (12566) or symbol (12568) in the contrast colour of the layer colour.
    void ShowSamples();
    void ShowLineTypeSample();
    void ShowSymbolSample();
    std::uint32_t SampleBackground() const;
    QColor SampleColour() const;
    /// The window's size and the list's width factor into the settings, and the settings saved.
    void SaveParams();
    /// The adapted rectangle from the placement rectangle (folds).
    void AdaptRect();
    /// A new preview sheet of the adapted rectangle's whole sheet, type 4, started with the sheet parameter
    /// array; null without drawing data.
    std::unique_ptr<KxDrawSheet> StartFrame(double sheetParams[8], const QString& name);
    /// The preview built anew (see the header comment) and the view asked to redraw with `mode`.
    void UpdatePreview(int mode, int fromFile);
    /// The request PrepareFrame builds the frame of this dialog from.
    KxFrameRequest FrameRequest(int asViewport);
    /// The plan sheet's comment as the plan text placeholders read it.
    void SetPlanComment();
    /// A plan of two scales (a profile drawing) gets its frame without a grid: the user is told (12522) once.
    void NoGridOnTwoScales(const KxDrawSheet* plan);
    /// The frame sheet of the adapted rectangle made in the document (modified as given) and built; null, with
    /// nothing left in the document, when it cannot be made or built whole.
    KxDrawSheet* MakeFrameSheet(const QString& name, int modified);
    /// Loads the frame parameter file into the set, its elements and its cells; 1 read.
    int LoadFrameFile(const QString& fileName);
    void DeleteFrameElements();
    /// The element layer's name as the layer table spells it ("STEMPEL" by default).
    QString ElementLayer() const;
    /// The sample of the element layer in control 12517.
    void ShowLayerPreview();

    KxDrawDoc* m_pDocument = nullptr;
    KxFeedback* m_pFeedback = nullptr;
    std::unique_ptr<KxParams> m_pParams;
    tagDRAWDESC* m_pElements = nullptr;
    int m_nPlaceholders = 0;
    KxFrameCells m_cells;
    std::unique_ptr<KxDrawSheet> m_pPreview;
    KxFramePlacement m_placement;
    double m_sheetParams[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 0.0, 0.0};

    int m_bAdapt = 0;
    int m_bDraft = 0;
    int m_nFromFile = 0; ///< radio group 12514 (automatic 0) / 12515 (from the file 1)
    int m_bNoGrid = 0;
    int m_bFrameMade = 0;

    QString m_strFile;
    QString m_strLayer;
    QString m_strName;
    QString m_strCutFile;
    QString m_strCutName;
    QString m_strPlanComment; ///< the plan's comment before the first preview
    bool m_bCommentTaken = false;

    std::unique_ptr<KxListCtrl> m_pList;
    unsigned m_nType = 0;
    bool m_bFilling = false;
    double m_dFactor = 1.25;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
