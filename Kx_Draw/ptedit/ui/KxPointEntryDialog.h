#pragma once
// KxPointEntryDialog: the base of the two point entry tasks (by grid coordinates, KxPointEntryDialog1, and by
// geographic or geocentric coordinates, KxPointEntryDialog2). The user types points one after the other into the
// entry fields; each entry is a row of the table (name, three coordinates, object type code, one column per
// attribute, joined by "|"), mirrored at every keystroke. ">>" moves to the next row and proposes the next name,
// a click on a row loads it, the rows can be edited in place, imported and exported, and OK adds all rows to the
// project at once (ptedit/KxPointEntryCommit, one undo group). Cancelling more than 10 rows asks first.
//
// The subclass creates the window, supplies the template, the coordinate fields and how rows become points.
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxToolTipCtrl.h"
#include "objects/KxObjectType.h"
#include "platform/KxMessageMap.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class KxFeedback;
class KxPtListCtrl;
class KxReports;

class KxPointEntryDialog : public KxTaskDialog
{
public:
    /// Controls every entry task has.
    enum : int
    {
        kEastId = 11601,
        kNorthId = 11602,
        kValidId = 11603,
        kHeightId = 11604,
        kNameId = 11605,
        kTableId = 11611,
        kListId = 11612,
        kObjectTypeId = 11623,
        kPreviewId = 11624,
        kNextId = 11625,
    };
    /// Above this many rows Cancel asks before the rows are discarded.
    static constexpr int kQuietCancelRows = 10;

    KxPointEntryDialog(unsigned templateId, kxw::Wnd* parent, KxCoorBase* project);
    ~KxPointEntryDialog() override;

    /// The table (null before the window is made).
    KxPtListCtrl* GetTable() const { return m_pList.get(); }
    /// The fields of every row, columns 0 to 4 + attributes.
    std::vector<QStringList> Rows() const;
    /// Where the task's questions go (not owned); without one, message boxes over the dialog.
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }
    /// Where the list of the new points goes (not owned); without one, the application's report writer.
    void SetReports(KxReports* reports) { m_pReports = reports; }

    int AcceptPointSnap() override { return 1; }
    void OnCancel() override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KXW_DECLARE_MAP();

protected:
    /// Fills the entry fields from a row with a name.
    virtual void LineToEntry(int row);
    /// The row text of the entry fields.
    virtual QString EntryToLine();
    /// The row's columns 0 to 4 + attributes joined by "|".
    QString RowToLine(int row) const;
    bool RowHasName(int row) const;
    /// The fields of one row.
    QStringList RowFields(int row) const;
    /// True when every named row's name is acceptable; else the first refused row is loaded.
    bool CheckNames();
    /// The extent of the rows, enlarged by 50 m on every side.
    virtual void UpdateMinMaxBox();
    /// The grid position of a row for the preview and the extent; false when it has none.
    virtual bool RowPosition(int row, double* x, double* y) const;

    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnEntryChanged();
    void OnObjectType();
    virtual void OnNext();
    kxw::LRESULT OnItemChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);

    /// Makes the table on 11611 with titles, edit titles and maximum lengths; rows import and export as text
    /// files under `exchangeName` with the separator "|".
    void CreateTable(const QString& titles, double factor, const QString& editTitles, const std::vector<int>& lengths,
                     const QString& exchangeName);
    /// The titles followed by "|   %d   " (editing: "|Attribut %d") per attribute column, and the width factor
    /// grown with them.
    QString WithAttributeTitles(const QString& titles, bool editing, double* factor) const;
    /// The entry field takes at most `length` characters.
    void LimitField(int id, int length);
    /// "Nächster Punkt" on ">>".
    void AttachNextTip();
    /// The object type of the entry shown beside "&Objektart...".
    void ShowObjectType();
    /// The code and the attribute fields of the entry's object type, as row text after the coordinates.
    QString ObjectTypeFields() const;
    /// The entry's object type from the row's code and attribute columns.
    void ObjectTypeFromRow(const QStringList& fields);
    /// The name in the field counted up in place.
    QString NextName() const;
    KxFeedback& Feedback() const { return *m_pFeedback; }
    KxReports* Reports() const;
    /// Writes into the dialog's own fields without their change notifications.
    template <class F> void WithoutUpdates(F&& write)
    {
        const bool before = m_bUpdate;
        m_bUpdate = false;
        write();
        m_bUpdate = before;
    }

    std::unique_ptr<KxPtListCtrl> m_pList;
    int m_nAttCount = 0;
    tag_OBJINFO m_info;
    QString m_strName = QStringLiteral("0");
    QString m_strX, m_strY, m_strZ;
    int m_bValid = 1;
    int m_nList = 1;
    bool m_bUpdate = true;

private:
    std::unique_ptr<KxFeedback> m_pOwnFeedback;
    KxFeedback* m_pFeedback = nullptr;
    KxReports* m_pReports = nullptr;
    KxToolTipCtrl m_tip;
};
