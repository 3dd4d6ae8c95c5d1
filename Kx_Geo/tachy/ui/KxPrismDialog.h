#pragma once
// KxPrismDialog: dialog 21800 "Prisma / Zielzeichen", the prism table as a tree ("%02d %s", "00 Standard" for the
// standard prism) beside the storage location of the selected prism (KxScopeRadios). It creates prisms and
// hidden-point rods, edits and removes them (not the standard prism) and lists the table. Closing decides the
// table's changes: saved, discarded (the table is read again) or, on "Abbrechen", the dialog stays open. When a
// prism number was asked for and is still undefined, closing first asks whether the standard prism shall do.
//
// The record editors work on copies of the values: a cancelled editor leaves the table as it was. The table asks
// its questions (saving on closing) through its own feedback: a caller gives it the program's
// (KxFeedback::Default()), or the question cannot be answered and the dialog stays open.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QPoint>
#include <memory>
#include <optional>

class KxDataSet;
class KxDataSetTreeCtrl;
class KxPrism;
class KxPrisms;
class KxScopeRadios;

class KxPrismDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 21800;
    static constexpr int kTreeId = 21802;
    /// The picture of the tree's prisms, one bitmap per screen resolution.
    static constexpr unsigned kTreeImages = 21801;
    static constexpr int kTypeId = 21812;
    /// Radio of scope s: kScopeRadio + s (21803 "&Global", 21804 "&Regional", 21805 "&Lokal").
    static constexpr int kScopeRadio = 21802;
    static constexpr int kNewPrismId = 21810;
    static constexpr int kNewRodId = 21809;
    static constexpr int kEditId = 21808;
    static constexpr int kRemoveId = 21807;
    static constexpr int kListId = 21811;

    /// `asked`: the prism number the caller needs (-1 or 0: none); with `askOnClose` closing asks about it while
    /// it is undefined.
    KxPrismDialog(KxPrisms& table, int asked, bool askOnClose, kxw::Wnd* parent);
    ~KxPrismDialog() override;

    /// Runs the table dialog modally with the close question on; `position` (screen) places it. Always IDOK.
    static std::int64_t RunPrismDialog(KxPrisms& table, int asked, const std::optional<QPoint>& position,
                                       kxw::Wnd* parent = nullptr);

    /// Edits a single prism or target plate with KxPrismTargetDialog; `isNew` makes its number editable and
    /// the data set's key follow it. True on OK.
    bool EditPrism(KxDataSet& set, bool isNew);
    /// Edits a hidden-point rod with KxHiddenPointRodDialog, as EditPrism.
    bool EditRod(KxDataSet& set, bool isNew);

    void SetPosition(const QPoint& topLeft) { m_position = topLeft; }
    KxDataSetTreeCtrl* GetTree() const { return m_pTree.get(); }
    KxDataSet* GetCurrentSet() const { return m_pCurrent; }

    KXW_DECLARE_MAP();

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    bool PreTranslateMessage(kxw::Msg& msg) override;

private:
    void FillTree();
    void SelectPrism(int number);
    void MakeCurrent(KxDataSet* set);
    void ShowType();
    void UpdateEditButtons();
    int CurrentNumber() const;
    void NewRecord(int prismCount);
    QPoint EditorPosition() const;
    /// The name, and for a new record its number and key, into the record; marks the table for a changed one.
    void TakeEdit(KxDataSet& set, KxPrism& prism, int number, const QString& name, bool isNew, bool changed);

    bool OnTreeSelChanged();
    void OnScopeRadio(unsigned id);
    void OnNewPrism() { NewRecord(1); }
    void OnNewRod() { NewRecord(2); }
    void OnEdit();
    void OnRemove();
    void OnList();

    KxPrisms& m_table;
    int m_asked;
    bool m_askOnClose;
    std::optional<QPoint> m_position;
    std::unique_ptr<KxDataSetTreeCtrl> m_pTree;
    std::unique_ptr<KxScopeRadios> m_pRadios;
    KxDataSet* m_pCurrent = nullptr;
};
