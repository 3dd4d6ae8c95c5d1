#pragma once
// KxSelComboBox: a drop-down list for choosing one of a short, user-kept list of texts (favourite and
// recent folders). Each entry may be deletable (a delete flag per entry, in entry order); while the
// list is open the selected deletable entry shows a delete mark at its right end, and holding the
// primary button on it asks whether to remove the entry (text 2200).
//
// Messages to the parent (sent; wParam the index field, lParam the box): 1059 the list has opened,
// 1060 the list has closed (only boxes with the delete-mark images), 1039 an entry has been chosen
// (not while the delete question is open). The box keeps its CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELENDOK
// and CBN_SETFOCUS from the parent. UI thread only.

#include "framework/ui/KxWideComboBox.h"

#include <QFont>
#include <QList>
#include <QPixmap>

class KxSelComboBox : public KxWideComboBox
{
public:
    explicit KxSelComboBox(int index = 0);
    ~KxSelComboBox() override;

    using KxWideComboBox::Create;
    /// As KxEditBox::Create; style 0: drop-down list, owner-drawn with the delete mark. 1 on success.
    int Create(unsigned id, kxw::Wnd* parent, std::uint32_t style = 0, const QRect* rect = nullptr, int height = 0);

    void SetIndex(int index) { m_nIndex = index; }
    int GetIndex() const { return m_nIndex; }
    /// Gives the box the focus and opens its list.
    void StartSelection();
    /// Bold font (weight 700) from the next Create on.
    void SetBoldFont(int bold) { m_bBold = bold; }

    /// Empties the list and the delete flags, then adds each 0x7F-ended label up to the first empty
    /// one, every one deletable.
    void SetAllLabels(const QString& labels);
    /// Every entry's text followed by 0x7F, in list order.
    QString GetAllLabels() const;
    /// Inserts the entry at index (-1: at the end) and a delete flag 1 at the same place.
    int InsertString(int index, const QString& text);
    /// Deletes entry index and, when there is one, its delete flag; the number of entries.
    int DeleteString(unsigned index);
    /// At or beyond the end of the flags: flags 1 are appended up to index, whose flag becomes allowed;
    /// inside: replace sets the flag at index, otherwise a new flag is inserted there.
    void SetDeleteAllowed(int index, bool allowed, bool replace);
    const QList<bool>& GetDeleteFlags() const { return m_deleteFlags; }

    int GetDeleteMarkPos() const { return m_nDeleteMarkPos; }
    bool HasImageList() const { return !m_deleteMark.isNull(); }
    bool IsBusy() const { return m_bBusy; }

    /// The watch of timer 2200: asks the delete question when the primary button is held on the mark.
    void OnTimer(unsigned id);

    bool OnChildNotify(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam, kxw::LRESULT* result) override;
    kxw::LRESULT WindowProc(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam) override;

private:
    void OnDropDownList();
    void OnCloseup();
    void OnSelendOK();
    /// Whether the entry the box shows may be deleted (the delete mark is drawn for it).
    bool ShowsMark() const;

    unsigned m_nId = 0;
    int m_nIndex = 0;
    QFont m_font;
    int m_bBold = 0;
    QPixmap m_deleteMark;
    int m_nDeleteMarkPos = 0;
    bool m_bBusy = false;
    QList<bool> m_deleteFlags;
};
