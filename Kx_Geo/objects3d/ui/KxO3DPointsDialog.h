#pragma once
// KxO3DPointsDialog: the frame of the dialogs that enter detail points in the frame of a stored 3D object (along a
// spatial line, on a plane, on a cylinder). The user types one point after the other into the entry fields, each
// the current row of a point list that can be edited in place too; ">>" moves on to the next row or opens a new
// one with the name counted up (not from an empty row: from the third row on that beeps). "&Übernehmen" adds the
// named rows to the project as one undo step and lists them; a row the project refuses stays in the list with the
// rows after it, and the list names only the points stored. "Schließen" asks 24634 while named rows are left. The
// rows' points are drawn with their feet on the object. The kinds say what the three values mean.
//
// Messages go to the feedback handed in (the program's by default) with the module "O3Ddlgs". UI thread only.

#include "api/KxGeoObject3D.h"
#include "api/ui/KxTaskDialog.h"
#include "objects/KxObjectType.h"
#include "platform/KxMessageMap.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class KxListCtrl;
class KxReports;
class KxFeedback;
class KxObjects3DFacade;
namespace kxw
{
class Dlg;
}

/// What a member is: its template and texts, its entry fields and its lists.
struct KxO3DPointsKind
{
    unsigned templateId = 0;
    unsigned titles = 0;      ///< string of the column titles
    unsigned editTitles = 0;  ///< string of the in-place edit titles
    int valueColumns = 3;     ///< the list columns after the name before the code
    unsigned values[3] = {0, 0, 0};
    const char* section = "";
    const char* headerTemplate = "";
    const char* rowsTemplate = "";
};

class KxO3DPointsDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kHeaderLabel = 24741,
        kHeader = 24631,
        kList = 24632,
        kGroup = 24742,
        kNameLabel = 24703,
        kName = 24570,
        kPointType = 24749,
        kNext = 24638,
        kResult = 24660,
    };

    KxO3DPointsDialog(const KxO3DPointsKind& kind, kxw::Wnd* parent, KxCoorBase* base, const KxObject3D& object);
    /// The kind of the member on the template (24630 spatial line, 24740 plane, 24780 cylinder).
    static KxO3DPointsKind KindOf(unsigned templateId);
    ~KxO3DPointsDialog() override;

    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }
    /// The report writer of the lists (the program's by default).
    void SetReports(KxReports& reports) { m_pReports = &reports; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The rows with a name.
    int CountEntries() const;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    int CatchPoint(std::int64_t) override { return 0; }
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// ">>".
    void NextEntry();
    /// The fields into the current row.
    void StoreEntry();
    /// "&Ergebnis...": the list of the named rows into the temporary list, shown.
    void OnResult();
    void OnPointType();

    KXW_DECLARE_MAP();

    /// The top of a member's template (header, list, group, name) and its value rows (label and edit, from the
    /// kind's y); answers the y of the first value row.
    static int BeginTemplate(kxw::Dlg& d, const char16_t* header);
    /// The buttons below the value rows at y; sizes the template.
    static void EndTemplate(kxw::Dlg& d, int y);
    /// The three rows of a label (ids from the first, by 2) and an edit (ids from the first, by 2) each from y,
    /// then the buttons.
    static void EndValueTemplate(kxw::Dlg& d, int y, unsigned firstLabel, unsigned firstEdit,
                                 const char16_t* const labels[3]);

protected:
    /// The window on the template; the member's constructor calls it once the member is complete.
    void CreateWindow(kxw::Wnd* parent);
    /// The value columns' texts from the entry fields, joined by "|".
    virtual QString ValueTexts();
    /// The entry fields from a row's value columns (1 to valueColumns).
    virtual void ShowValues(const QStringList& columns);
    /// The global point of a named row and its foot on the object.
    virtual void RowPoint(const QStringList& columns, double point[3], double foot[3]) const = 0;
    /// The row keys of the list after $NAME.
    virtual void WriteRow(KxReports& reports, const QStringList& columns, const double point[3]) const = 0;
    /// The text of the header field.
    virtual QString HeaderText() const = 0;
    /// The kind's own settings registered before the section is loaded.
    virtual void LoadOwnSettings() {}

    /// Writes a text into a field without its change handler running.
    void PutText(unsigned id, const QString& text);
    static double Number(const QString& text);
    QStringList Columns(int row) const;
    /// The list of the first count named rows; 0 when a template or the object's report fails.
    int WriteList(int count);

    const KxObject3D& m_object;
    KxO3DPointsKind m_kind;
    KxObjects3DFacade* m_pObjects = nullptr;
    KxFeedback* m_pFeedback = nullptr;
    KxReports* m_pReports = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;
    /// 1 while the field handlers follow the typing.
    int m_nReady = 0;

private:
    int ColumnCount() const { return 1 + m_kind.valueColumns + 1 + m_nAttributes; }
    int CurrentRow() const;
    QString RowText();
    void ShowEntry(int row);
    tag_OBJINFO InfoOf(const QStringList& columns) const;
    void StartEntries();
    void EnableButtons();
    /// The named rows added to the project; the number added before the first refused one.
    int StorePoints();
    /// Takes the first `stored` named rows out of the list: a refused row stays with the rows after it for another
    /// try, and the empty rows stay. The list is made again from the rows kept, as deleting the stored rows one by
    /// one would shift every row behind each of them.
    void DropStoredRows(int stored);
    KxReports* Reports() const;
    void OnFieldChanged();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM);
    void OnListChange(kxw::WPARAM, kxw::LPARAM);

    tag_OBJINFO m_info;
    int m_nAttributes = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
