#pragma once
// KxDimenDistDialog: "Abstand bemaßen", the modeless task that dimensions the distance between two clicked points
// of a sheet (KxDistanceDimensions). The first click sets the start point, the second the end point, a further
// click moves the end point. A list of six rows - distance, easting and northing difference, height difference and
// the two gradients - holds each row's own representation, line pattern, offset, offset lines and unit name; every
// ticked row gets its dimension and OK writes all of them in one undo step. With the focus in the offset field a
// click beside the selected row's base line sets that row's offset.
//
// Settings section "DistScaleDialog" (TEXTSIZE, DECIMAL, METER, GRADE, GRDECIM, ARROW, LAYOUT1..6, TEXT1..6,
// CHECK1..6, MOVE1..6, SHOWMOVE1..6, MUSTER, COLMNWDT, SIGNED, DIM3D, ROTTEXT, TRANSPAR, HYPHEN, HPOS, VPOS,
// COLORBYPARENT, WEIGHTBYPARENT, PEN, WIDTH, HEIGHT). UI thread only.

#include "engine/ui/KxDrawDialog.h"
#include "measure/KxDistanceDimensions.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

class KxFeedback;
class KxListCtrl;

class KxDimenDistDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 12220;
    static constexpr unsigned kTaskId = 33018;
    static constexpr int kPrompt = 12220;
    static constexpr int kTextHeight = 12200;
    static constexpr int kDecimals = 12201;
    static constexpr int kDecimalsSpin = 12202;
    static constexpr int kHyphens = 12203;
    static constexpr int kUnitBox = 12204;
    static constexpr int kSpatial = 12207;
    static constexpr int kUpright = 12209;
    static constexpr int kRowList = 12214;
    static constexpr int kReverse = 12219;
    static constexpr int kLayoutBox = 12221;
    static constexpr int kArrow = 12223;
    static constexpr int kOffset = 12227;
    static constexpr int kOffsetLines = 12228;
    static constexpr int kPatternBox = 12229;
    static constexpr int kSigned = 12230;
    static constexpr int kHorizontalBox = 12233;
    static constexpr int kVerticalBox = 12234;
    static constexpr int kGradeUnitBox = 12237;
    static constexpr int kGradeDecimals = 12239;
    static constexpr int kGradeDecimalsSpin = 12240;
    static constexpr int kTransparent = 12329;
    static constexpr int kLayerBar = 10510;
    /// The field labels, in template order.
    static constexpr int kFirstLabel = 12250;
    /// Columns of the row list.
    enum Column
    {
        kNameColumn = 0,
        kLayoutColumn = 1,
        kPatternColumn = 2,
        kOffsetColumn = 3,
        kOffsetLinesColumn = 4,
        kUnitNameColumn = 5
    };
    /// Commands of the unit-name menu.
    static constexpr unsigned kWithoutUnitCommand = 12221;
    static constexpr unsigned kWithUnitCommand = 12222;

    KxDimenDistDialog(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback* feedback);
    ~KxDimenDistDialog() override;

    /// The drawing view's command: the task on `sheet`, questions to `feedback`; null without a sheet or when the
    /// window cannot be made.
    static std::unique_ptr<KxDrawDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback);

    // ---- State for the host and for tests -------------------------------------------------------------------

    /// 0 no point, 1 the start point set, 2 both points set.
    int GetClickState() const { return m_nState; }
    const KxDistanceDimensions::Points& GetPoints() const { return m_points; }
    KxListCtrl* GetRowList() const { return m_pList.get(); }
    /// The row whose values the row controls show.
    int GetSelectedRow() const { return m_nSelRow; }
    /// The options of the controls.
    KxDistanceDimensions::Options CurrentOptions() const;
    /// The dimensions of the enabled rows as OK would write them (the caller owns them).
    std::vector<tagDRAWDESC*> BuildDimensions();

    // ---- Overrides ------------------------------------------------------------------------------------------

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    int GetOrthoSnapPt(KxPoint* point) override;
    void TakeImportedValue(int key, const KxImportedProperties& source) override;

    // ---- Notifications --------------------------------------------------------------------------------------

    void OnOptionsChanged();
    /// The row list's selection or a click into it (message 1030): the row is loaded into the row controls; a
    /// click into the column "Einheit" asks for the unit name.
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    /// A check box of the row list (message 1031): unticking every row ticks the distance row again.
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    /// Selects the row and loads its values into the row controls.
    void SelectRow(int row);
    void OnLayoutChanged();
    void OnOffsetChanged();
    void OnPatternChanged();
    void OnReverse();
    void OnDefinition();
    void OnLayerBoxChanged();
    void OnFocusChanged();
    /// The pen and font buttons: the focus moves off the offset field, then the base's dialogs run.
    void OnPenButton();
    void OnFontButton();
    KXW_DECLARE_MAP();

private:
    void LoadRowSettings();
    void NormalisePatterns();
    void ReadControls();
    void ShowPrompt();
    void ShowRowControls();
    void EnableUnits();
    void AddBands();
    void InitCorrection();
    void InitRowList();
    void FillBoxes();
    void FillPatternBox();
    void ChooseUnitName(int row);
    QString RowText(int row) const;
    QString LayoutText(int row) const;
    void StoreRowOffset(int row, const QString& text);
    void SetOffsetByClick(double x, double y);
    /// Appends the dimension of the row when it is enabled and both points are set.
    void BuildRow(int row, std::vector<tagDRAWDESC*>& elements);
    void SaveRowSettings();
    void SaveSettings();
    KxDimensionLabel::Style CurrentStyle() const;
    KxLineType* PatternLineType(const QString& name) const;
    KxFeedback& Feedback() const;

    KxFeedback* m_pFeedback = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_nState = 0;
    KxDistanceDimensions::Points m_points;
    double m_dTextHeight = 2.0;
    int m_nDecimals = 3;
    int m_nUnit = 0;
    int m_nGradeUnit = 0;
    int m_nGradeDecimals = 2;
    double m_dArrow = 5.0;
    std::array<int, KxDistanceDimensions::kRows> m_layout{};
    std::array<int, KxDistanceDimensions::kRows> m_unitName{1, 0, 0, 0, 0, 0};
    std::array<int, KxDistanceDimensions::kRows> m_checked{1, 0, 0, 0, 0, 0};
    std::array<QString, KxDistanceDimensions::kRows> m_offset;
    std::array<int, KxDistanceDimensions::kRows> m_offsetLines{1, 1, 1, 1, 1, 1};
    std::array<QString, KxDistanceDimensions::kRows> m_pattern;
    QString m_strPatterns = QStringLiteral("1|3|3|3");
    QString m_strColumnWidths = QStringLiteral("374|76|98|40|54|40|66|");
    int m_bSigned = 0;
    int m_bSpatial = 0;
    int m_bUpright = 0;
    int m_bTransparent = 0;
    int m_bHyphens = 0;
    int m_nHorizontal = 2;
    int m_nVertical = 1;
    int m_nSelRow = 0;
    /// Client size in pixels; 0: the template's.
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bReady = false;
};
