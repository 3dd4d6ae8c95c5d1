#pragma once
// KxAttrExchangeDialog: "Attribut '%s' austauschen", the exchange of one attribute type between the value column of
// a point list and the points' attributes (KxAttrExchange). Its own list offers the slots of that type of the listed
// points' object types (one tick per object type); the direction box loads the list from the project or stores the
// list into the project; "Punkte auswählen" / "Nur ausgewählte Punkte" and "&Auch leere Werte" refine it. OK runs the
// chosen direction; the dialog stays open on a missing or doubled choice and when nothing was found. GetResult
// tells what changed: 1 the list, 2 the points (whose old values then stand in the undo arrays).
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "points/KxAttrExchange.h"

#include <memory>
#include <vector>

class KxListCtrl;

class KxAttrExchangeDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 7090;
    static constexpr int kInfo = 6994;
    static constexpr int kList = 6986;
    static constexpr int kDirection = 7091;
    static constexpr int kCheck = 7092;
    static constexpr int kArrow = 7041;
    static constexpr int kEmpty = 7093;

    KxAttrExchangeDialog(KxPointArray& points, KxAttrExchangeRows& rows, int attributeType, kxw::Wnd* parent);
    ~KxAttrExchangeDialog() override;

    /// Where the values stored in the project are collected (may stay null when storing is not wanted).
    void SetUndoArrays(KxAttrExchangeChanges* changes) { m_pChanges = changes; }
    int GetResult() const { return m_nResult; }
    KxListCtrl* GetList() const { return m_pList.get(); }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

protected:
    void OnDirectionChanged();
    void OnListCheck(kxw::WPARAM, kxw::LPARAM);

private:
    void FillList();
    void UpdateDirectionTexts();
    void UpdateEnabling();
    /// The slots as the own list shows them: chosen where ticked.
    std::vector<KxAttrExchange::Slot> ChosenSlots() const;
    int Direction() const;
    void SaveSize();

    KxAttrExchange m_exchange;
    int m_nType;
    std::vector<KxAttrExchange::Slot> m_slots;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_bCheck = 1;
    int m_bEmpty = 0;
    std::int64_t m_nCount = 0;
    KxAttrExchangeChanges* m_pChanges = nullptr;
    double m_dFactor = 1.0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nResult = 0;
};
