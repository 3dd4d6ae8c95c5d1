#pragma once
// KxGNDPtsDialog: "Punkte aus GND-Edit (DB AG) laden" (dialog 7430), the load dialog of the GND-Edit point import:
// the horizontal and the height system of the positions and heights to take, and one list row per target of a point
// (its name, its point kind, which selects the object type, and each attribute) with the GND item that feeds it, the
// item chosen in the drop-down below the list. A preview shows point address n of the file under the current choice.
// The choice is kept in section "GNDPtsDialog", the window size too. It answers the file's decision
// (KxGNDPtsDecision).
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "gnd/KxGNDPtsDecision.h"

#include <QStringList>
#include <memory>

class KxListCtrl;

class KxGNDPtsDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = KxGNDPtsDecision::kDialogId;
    enum : int
    {
        kFile = 7431,
        kHorizontal = 7433,
        kHeight = 7435,
        kNumber = 7438,
        kSpin = 7439,
        kEast = 7441,
        kNorth = 7443,
        kElevation = 7445,
        kList = 7446,
        kItem = 7447,
        kTarget = 7449,
    };
    /// The item choices: pairs of code and label.
    static constexpr unsigned kItemsText = 7432;
    /// "Punktname|Punktart|Attribut %d".
    static constexpr unsigned kTargetsText = 7433;
    static constexpr unsigned kTitlesText = 7434;

    /// The dialog shows and edits `decision`, which must outlive it.
    KxGNDPtsDialog(KxGNDPtsDecision& decision, kxw::Wnd* parent);
    ~KxGNDPtsDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    KxListCtrl* GetList() const { return m_pList.get(); }

    KXW_DECLARE_MAP();

private:
    void LoadSettings();
    void AddBands();
    void FillSystems(int id, const QStringList& codes, int height, QString& selected);
    void FillItems();
    void InsertRows();
    QString TargetName(int row) const;
    QString ItemLabel(int code) const;
    void OnListNotify(kxw::WPARAM click, kxw::LPARAM);
    void OnSelectItem();
    void OnSelectSystem();
    void ShowPreview();
    void TakeSystems();

    KxGNDPtsDecision& m_decision;
    std::unique_ptr<KxListCtrl> m_pList;
    QStringList m_horizontalCodes;
    QStringList m_heightCodes;
    int m_width = 0;
    int m_height = 0;
    bool m_bFilled = false;
};
