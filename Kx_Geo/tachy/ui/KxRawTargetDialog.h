#pragma once
// KxRawTargetDialog: dialog 22020 "Standpunkt %s", the readings of one raw station of the field-book editor, one
// list row per reading. The fields above the buttons edit the selected row (target name, code and eccentric
// position, distance, direction, zenith angle or height difference, target height, prism, eccentric distance);
// temperature, pressure, date, time and the attributes are edited in the list. "&>>" goes to the next row or
// appends one with the name counted up (temperature, pressure, date and time then come from the row before, or
// from the last reading of the previous station); "&X" deletes the ticked rows. OK checks every row (names,
// values, unusual values) and builds a new station, which the caller takes when it differs from the one given.
// "Punkt&art..." chooses the row's object type and line code among those of the object-type table.
// Direction and zenith angle are angle edit controls in the user's angle unit. The list's column tool tips name
// the columns and the attributes of the row's object type. The attribute columns are as many as the station uses
// or the object types define, whichever is more.
// The window size and the list's font factor are kept in section "KxRawTargetDialog" (user settings).
//
// UI thread only.

#include "controls/ui/KxHexEdit.h"
#include "framework/ui/KxDialog.h"
#include "points/ui/KxPtListCtrl.h"
#include "tachy/ui/KxRawTargetRows.h"

#include <memory>

class KxRawStation;

class KxRawTargetDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 22020;
    static constexpr int kListId = 21881;
    static constexpr int kNameId = 22005, kCodeId = 22021, kDistId = 22022, kDistLabelId = 22023;
    static constexpr int kHzId = 22024, kHzLabelId = 22025, kDeltaHId = 22026, kZenithId = 22027;
    static constexpr int kVerticalLabelId = 22028, kHeightCheckId = 22036, kHeightId = 22029;
    static constexpr int kPrismLabelId = 22030, kPrismId = 22031, kPositionId = 22032, kEccId = 22033;
    static constexpr int kPointTypeId = 22034, kPointTypeShownId = 22041, kNextId = 22035, kDeleteId = 22008;
    static constexpr int kNameLabelId = 22042, kCodeLabelId = 22043;
    /// String of the list's column tool tips; the object type code stands in column kObjectType.
    static constexpr int kColumnTipsId = 22044;

    /// `station` (kept by the caller) is edited; `instrumentHeight` (m) and `instrumentNumber` go into every
    /// reading on OK; `previous` (may be null) gives the context of a new station's first row.
    KxRawTargetDialog(kxw::Wnd* parent, const KxRawStation& station, double instrumentHeight, int instrumentNumber,
                      const KxRawStation* previous);
    ~KxRawTargetDialog() override;

    /// After OK: the new station (null when nothing changed or the dialog was cancelled).
    std::unique_ptr<KxRawStation> TakeStation() { return std::move(m_result); }
    KxListCtrl* GetList() const { return m_list.get(); }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnNextEntry();
    void OnDelete();

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnFieldChange();
    void OnPointType();
    /// The cells of a row joined by "|".
    QString RowText(int row);
    void ShowRow(int row);
    QString BuildRowFromEditors();
    int CodeFromEditors() const;
    void UpdateControls();
    void ShowId(int id, bool show);
    /// Shows the message, selects and shows the row, focus on the target name; false.
    bool Stop(int row, const QString& message);
    bool Validate();
    void SaveSettings();

    const KxRawStation& m_station;
    const KxRawStation* m_previous;
    double m_ih;
    int m_instr;
    KxRawTargetRows m_rows;
    std::unique_ptr<KxPtListCtrl> m_list;
    KxHexEdit m_hzEdit;
    KxHexEdit m_zenithEdit;
    std::unique_ptr<KxRawStation> m_result;
    tag_LINEINFO m_lineInfo;
    bool m_update = false;
    bool m_newRow = false;
    double m_factor = 1.0;
    int m_width = 0;
    int m_height = 0;
};
