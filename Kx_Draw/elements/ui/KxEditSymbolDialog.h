#pragma once
// KxEditSymbolDialog: "Symbol (Punkt)", the modeless task that places a new point symbol on a drawing sheet or edits
// one. It keeps a working copy of the element, shows it live in the view while the user types or clicks, and on OK
// puts it into the sheet as one undo step (a new symbol after the sheet's last element, an edited one in its place).
// An unchanged element (within 1e-4) is not written.
//
// Clicks by the focused field: the point fields place the symbol, the size field sizes it (20 x the distance: the
// half size reaches the cursor), the rotation field turns it, the height field takes z from the number of a text
// clicked; with no field focused a click places it and a drag sizes and turns it. Rotations are shown against the
// world (KxSymbolElement).
//
// The controls are the first tab "Darstellung"; the second tab holds the attributes of the point's object type
// (edited in place, written into the text on OK). While the symbol list is open the preview follows the entry
// highlighted in it.
//
// Settings section "EditSymbolDialog" (a new symbol: SYMBOLNO, SIZE, ANGLE, PEN; always PLANCOR).
//
// UI thread only.

#include "elements/KxSymbolElement.h"
#include "engine/ui/KxDrawDialog.h"
#include "objects/KxObjectType.h"

#include <QString>
#include <QStringList>
#include <memory>

class KxFeedback;
class KxObjectAttributesPage;
class KxPaintClickFilter;
class KxSymbol;
class QPainter;

class KxEditSymbolDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 11901;
    static constexpr unsigned kTaskId = 33068;
    static constexpr int kZField = 11902;
    static constexpr int kSymbolBox = 11913;
    static constexpr int kRotation = 11906;
    static constexpr int kSize = 11904;
    static constexpr int kPreview = 12016;
    static constexpr int kPointName = 11916;
    static constexpr int kObjectTypeButton = 11918;
    static constexpr int kDescription = 11917;
    static constexpr int kLayerBar = 10510;
    /// The timer that lets the preview follow the open symbol list, and its period.
    static constexpr unsigned kListTimer = 1;
    static constexpr unsigned kListTimerMs = 100;

    /// The task on the sheet shown by `view` at (x, y) for a new symbol (element null) or the element. The window
    /// is made at once.
    KxEditSymbolDialog(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y, tagDRAWDESC* element);
    ~KxEditSymbolDialog() override;

    /// Where messages go (the program's feedback unless a test gives its own).
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }

    // ---- State for the host and for tests -----------------------------------------------------------------

    const tagDRAWDESC* GetWorkingElement() const { return m_pWorking; }
    const tagDRAWDESC* GetEditedElement() const { return m_pEdited; }
    const KxSymbolElement::TextParts& GetTextParts() const { return m_parts; }
    const QString& GetSymbolName() const { return m_strSymbol; }
    double GetSize() const { return m_dSize; }
    /// Degrees relative to the plan.
    double GetRotation() const { return m_dRotation; }
    int GetClickMode() const { return m_nDragMode; }
    /// The plan angle the fields refer rotations to: the sheet's direction of east, 0 in plan coordinates.
    double PlanAngle() const;

    // ---- Steps ----------------------------------------------------------------------------------------------

    /// A field changed: symbol, rotation and size from the fields, the preview made again.
    void OnFieldChanged();
    /// A field got the focus: the click mode it asks for.
    void OnFieldFocus();
    /// The plan-coordinates check box: the rotation field keeps its angle.
    void OnPlanCoordinates();
    /// "&Objektart...": the object type of the point chosen; its code goes into the text, its description into
    /// the field beside the button.
    void OnObjectType();
    const QString& GetDescription() const { return m_strDescription; }
    /// The second tab: the attributes of the point (null before the window is set up).
    KxObjectAttributesPage* GetAttributesPage() const { return m_pAttributesPage.get(); }
    /// Shows the first tab (the controls); the attributes typed on the second are kept.
    void SelectFirstTab();
    /// The symbol list opened: the preview follows its highlighted entry until it closes.
    void OnSymbolListOpened();
    /// The symbol list closed: the entry chosen is taken.
    void OnSymbolListClosed();
    void OnTimer(unsigned id);

    // ---- Overrides -------------------------------------------------------------------------------------------

    bool OnInitDialog() override;
    void OnOK() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    int GetMinMaxBox(KxRect* box) override;
    int GetHotPlace(double* x, double* y) override;
    void TakeImportedValue(int key, const KxImportedProperties& source) override;
    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;
    tagDRAWDESC* GetPreviewElement() override { return m_pWorking; }

private:
    void FillSymbolBox();
    void CreateTabs();
    /// The symbol the box shows: while its list is open the highlighted entry, else the entry chosen or typed.
    QString ShownSymbol() const;
    void SelectSymbol(const QString& name);
    KxSymbol* SymbolNamed(const QString& name) const;
    /// The names of the symbols of the sheet's set, each once.
    QStringList SymbolNames() const;
    /// The working element from the dialog's values (with the text when `withText`).
    bool BuildElement(bool withText);
    /// Writes the fields from the values (change notifications ignored meanwhile).
    void ShowFields();
    void ClickFreely(double x, double y, int flags);
    /// The description of the object type of the code (empty when the application has none of that code).
    static QString DescriptionOf(const QString& code);
    /// The application's object type of the code, or null.
    static KxObjectType* TypeOf(const QString& code);
    KxFeedback& Feedback() const;
    /// The frame beside the symbol box: the chosen symbol on the layers' background in a colour that stands out.
    void PaintPreview(QPainter& painter);

    tagDRAWDESC* m_pEdited = nullptr;
    tagDRAWDESC* m_pWorking = nullptr;
    const tagDRAWDESC* m_pHeightElement = nullptr;
    KxFeedback* m_pFeedback = nullptr;
    KxSymbolElement::TextParts m_parts;
    /// The object type and attributes the attribute page edits (the attributes are the text's from the third part).
    tag_OBJINFO m_info;
    std::unique_ptr<KxObjectAttributesPage> m_pAttributesPage;
    QString m_strDescription;
    QString m_strSymbol = QStringLiteral("1");
    double m_dSize = 2.0;
    double m_dRotation = 0.0;
    double m_dZ = 0.0;
    QString m_strSize;
    QString m_strRotation;
    int m_bDragging = 0;
    bool m_bShowing = false;
    std::unique_ptr<KxPaintClickFilter> m_pPainter;
};
