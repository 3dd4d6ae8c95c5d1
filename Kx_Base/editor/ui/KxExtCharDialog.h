#pragma once
// KxExtCharDialog: the extended character window (dialog 1390, "Erweitertes ASCII 128-255", for a Unicode text
// "Erweitertes ASCII 128-65536"): the codes 128 to 255 with the character each stands for in the text's encoding,
// in a list box of several columns in the editor's fixed font; a Unicode text also takes any code up to 65535,
// shown as an extra entry. "&Einfügen" puts the character at the
// caret. Settings "ExtCharDialog". See KxCharDialog.
//
// UI thread only.

#include "editor/ui/KxCharDialog.h"

namespace kxw
{
class ListBox;
}

class KxExtCharDialog : public KxCharDialog
{
public:
    static constexpr unsigned kTemplateId = 1390;
    static constexpr int kLabelId = 1385;
    /// The entries of the codes 128 to 255 and, for a Unicode text, the one after them.
    static constexpr int kFixedEntries = 129;

    /// encoding: the text's (0 ANSI, 1 UTF-8, 2 UTF-16 LE, 3 UTF-16 BE, 4 DOS, 5 mixed).
    KxExtCharDialog(KxEditCore* editor, KxFieldEvent* event, int insertMode, int encoding);

    bool OnInitDialog() override;
    kxw::ListBox* Box() const { return m_pBox; }
    /// The width of the list's columns: 75 points at the screen's resolution.
    static int ColumnWidth();

    KXW_DECLARE_MAP();

protected:
    void CreateList() override;
    void FillList() override;
    void CodeChanged() override;
    void RowChosen(int row) override;
    int CharacterOf(int code) override;

private:
    /// The character a code stands for in the text's encoding.
    QString CharacterText(int code) const;
    void RemoveExtraEntries();
    void OnListSelect();

    int m_nEncoding;
    bool m_bUnicode;
    kxw::ListBox* m_pBox = nullptr;
};
