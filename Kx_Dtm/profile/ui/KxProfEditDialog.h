#pragma once
// KxProfEditDialog (template 17360), "Profil neu / bearbeiten": the modal dialog in which the user types in a new
// profile or edits an existing one point by point. The points stand in an editable point list (name, station,
// offset, height, code, one column per attribute) in place of control 17360; the edit fields below show the current
// row, and what is typed there goes back into the row while the tracking flag is set. ">>" proposes the next point
// (the name incremented, the exact station or offset of the profile). OK builds a new profile from the complete
// rows (KxProfEditRows) and merges it into the collection under undo, where it replaces the profile of the same
// identity (its index is kept) or is added; the new profile is then the collection's only selected one.
//
// Settings: section "ProfEditDialog" with WIDTH, HEIGHT and FACTOR, saved on OK and on Cancel. UI thread only.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "objects/KxObjectType.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"

#include <QString>

#include <cstdint>
#include <memory>

class KxPtListCtrl;
class KxProfile;
class KxProfilesFacade;
class KxObjectTypePreview;

class KxProfEditDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 17360;
    static constexpr int kList = 17360;
    static constexpr int kPointGroup = 17361;
    static constexpr int kNameLabel = 17362;
    static constexpr int kName = 17363;
    static constexpr int kStationLabel = 17364;
    static constexpr int kStation = 17365;
    static constexpr int kOffsetLabel = 17366;
    static constexpr int kOffset = 17367;
    static constexpr int kHeightLabel = 17368;
    static constexpr int kHeight = 17369;
    static constexpr int kObjectType = 17345;
    static constexpr int kPreview = 17370;
    static constexpr int kNext = 17371;
    static constexpr int kStationCheck = 17372;
    static constexpr int kOffsetCheck = 17373;
    static constexpr int kExactValue = 17374;
    static constexpr int kValueLabel = 17375;
    static constexpr int kValue = 17376;

    /// The dialog over the collection for the profile type (1 detail points, 2 longitudinal profile, 3 cross
    /// section) of the alignment name; index: the collection index of the profile to edit, -1 for a new one.
    KxProfEditDialog(KxProfilesFacade* profiles, kxw::Wnd* parent, unsigned type, const QString& axisName,
                     std::int64_t index);
    ~KxProfEditDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    KxPtListCtrl* GetList() const { return m_pList.get(); }

    KXW_DECLARE_MAP();

private:
    void CreateList();
    void SetUpBands();
    void ShowCtrl(int id, bool show);
    void LimitFields();
    void SetUpByType();
    void FillList();
    void LoadRow(int row);
    QString GetRowText(int row);
    QString GetFieldsText() const;
    bool IsRowComplete(int row);
    void NextEntry();
    void OnFieldChanged();
    void OnListItemChanged();
    void OnListClick(kxw::ListClick click, kxw::LPARAM list);
    void OnStationCheck();
    void OnOffsetCheck();
    void OnObjectType();
    void OnExactValue();
    void SaveSize();
    int CurrentRow() const;
    void UpdatePreview();

    KxProfilesFacade* m_pProfiles;
    KxProfile* m_pProfile = nullptr;
    std::int64_t m_index;
    unsigned m_type;
    QString m_axisName;
    std::unique_ptr<KxPtListCtrl> m_pList;
    std::unique_ptr<KxObjectTypePreview> m_preview;
    int m_attributeColumns = 0;
    QString m_exactText;
    int m_stationFlag = 1;
    int m_offsetFlag = 1;
    tag_OBJINFO m_objInfo;
    int m_width = 0;
    int m_height = 0;
    double m_factor = 1.2;
    int m_tracking = 0;
    KxDialogFeedback m_feedback{this};
};
