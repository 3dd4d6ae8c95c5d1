#pragma once
// KxListImExDialog: what the list's import dialog (2860) and export dialog (2861) share: the column
// prompts, the assignment boxes (a label and a combo box per list column; those of the first column are
// in the template, the others are made at run time below them, and the dialog grows by their height), the
// separator combo box, and the settings in section "ListImExDialog" (user scope): "COMMENT" (one key for
// both check boxes) and the column assignment under the settings name + "_Import" / "_Export".
//
// Ids of the assignment boxes: the first column's are 2841 (label) and 2871 (combo); the boxes made for
// column i > 0 take 3000 + i and 3200 + i, so that no two controls share an id in lists of up to 100
// columns (with 2841 + i and 2871 + i a label and a combo box would meet from the 31st column on).

#include "framework/ui/KxDialog.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <vector>

namespace kxw
{
class ComboBox;
class Static;
} // namespace kxw

class KxListImExDialog : public KxDialog
{
public:
    static constexpr int kFirstLabelId = 2841;
    static constexpr int kFirstComboId = 2871;
    static constexpr int kSeparatorComboId = 2865;
    static constexpr int kGroupId = 2866;
    static constexpr int kCommentCheckId = 2864;
    static constexpr int kFileButtonId = 2862;
    static constexpr int kFileNameId = 2863;
    static constexpr int kLineFieldId = 2867;
    static constexpr int kLineSpinId = 2813;

    /// Label and combo box ids of column i.
    static int LabelId(int column);
    static int ComboId(int column);

    ~KxListImExDialog() override;

    const QList<int>& GetAssignment() const { return m_Assignment; }
    QString GetFileName() const { return m_strFileName; }

protected:
    /// prompts: one per column ("|"-separated); key: the settings name + "_Import" or "_Export";
    /// maxElement: the highest element an assignment may name.
    KxListImExDialog(unsigned templateId, kxw::Wnd* list, const QString& prompts, int columns, const QString& key,
                     int maxElement);

    /// Moves the dialog 10 pixels right of and 2 below the list's top-left corner; call before
    /// KxDialog::OnInitDialog.
    void PlaceAtList();
    /// Makes the boxes of the columns after the first below those of the first column; the group and
    /// the dialog grow by their height and the controls below the group move down.
    void MakeAssignmentBoxes();
    /// Fills the separator combo box (texts of string 2863, the character as item data) and selects
    /// separator (none when 0 or not offered).
    void FillSeparators(char16_t separator);
    /// The character of the separator selected, 0 when none.
    char16_t SelectedSeparator() const;
    /// Each column's selection index (0 when none) as the assignment.
    void ReadAssignment();
    /// Stores the assignment text and writes the settings.
    void SaveSettings();
    kxw::ComboBox* Combo(int column) const;
    /// The file the user is asked for (with the name completed to a full path).
    QString FullFileName() const;

    kxw::Wnd* m_pList;
    QStringList m_Prompts;
    int m_nColumns;
    QString m_strKey;
    QString m_strFileName;
    QList<int> m_Assignment;
    int m_nComment = 1;

private:
    QString m_strAssignment;
    std::vector<std::unique_ptr<kxw::Static>> m_Labels;
    std::vector<std::unique_ptr<kxw::ComboBox>> m_Combos;
};
