#pragma once
// KxSelectDialog ("Auswahl", dialog 5220): the suite's dialog for choosing from a list. The caller adds
// rows of "|"-separated column texts (optionally with check state and image), configures columns, sort
// rules and list mode, calls DoModal and reads the chosen or checked rows after OK.
//
// The dialog sizes itself to its contents (ComputeLayout): the list shows up to six rows, the width
// follows the first row's text, the list title and the caption, an info text is wrapped below the list.
// Without the button bar OK and "Abbrechen" are hidden: a double click on a row confirms.
//
// The list runs in data-window mode: it asks the notification window for each row's text (1032); the
// dialog answers from its rows and keeps the check states the list reports (1031). Rows are identified
// by their key, the position in the order of adding, so sorting never mixes up rows or results.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "list/ui/KxListCtrl.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <array>
#include <memory>
#include <vector>


class KxSelectDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 5220;
    static constexpr int kListId = 5221;
    static constexpr int kInfoId = 5222;
    /// Rows shown at most before the list scrolls.
    static constexpr int kMaxVisibleRows = 6;

    /// Everything the size computation needs, in pixels and characters.
    struct LayoutInput
    {
        int charWidth = 6;      ///< average character width of the list font
        int lineHeight = 13;    ///< text height plus external leading of the list font
        int captionHeight = 0;  ///< SM_CYCAPTION
        int hScrollHeight = 0;  ///< SM_CYHSCROLL
        int frameWidth = 0;     ///< SM_CXFRAME
        int frameHeight = 0;    ///< SM_CYFRAME
        int okHeight = 0;       ///< height of the OK button
        int windowWidth = 0;    ///< current window width of the dialog (counts with the button bar)
        int rows = 0;
        int firstRowLength = 0; ///< characters of the first row's text
        int titleLength = 0;    ///< characters of the list title
        int captionLength = 0;
        int listMode = 0;
        bool hasImages = false;
        bool buttonBar = false;
        QString infoText;
        int infoHeight = 0;     ///< given height of the info text, 0: computed
        QSize size{-1, -1};     ///< given dialog size, (-1, -1): automatic
    };
    /// The computed measures (pixels).
    struct Layout
    {
        QSize dialog;      ///< window size of the dialog
        int listWidth = 0;
        int listHeight = 0;
        int infoHeight = 0;
    };

    KxSelectDialog(const QString& caption, kxw::Wnd* parent = nullptr, kxw::Wnd* notify = nullptr);
    /// The caption from string `captionId`.
    KxSelectDialog(unsigned captionId, kxw::Wnd* parent = nullptr, kxw::Wnd* notify = nullptr);
    ~KxSelectDialog() override;

    // ---- configuration before DoModal ------------------------------------------------------------------
    /// Window size in pixels; (-1, -1) sizes the dialog automatically.
    void SetSize(const QSize& size) { m_size = size; }
    /// Shows OK and "Abbrechen" below the list.
    void ShowButtonBar() { m_bButtonBar = 1; }
    void SetDisplayStyle(int style) { m_nDisplayStyle = style; }
    /// List mode (0 single selection, 1 check boxes, 2 multiple selection, 3 both) and rule value
    /// (non-zero: in modes 2 and 3 OK needs a chosen row, which the list offers to choose). Modes 1 and 3
    /// give the list its selection menu.
    void SetListMode(int mode, int value);
    /// Info text below the list; a height above 0 (pixels) replaces the computed one.
    void SetInfoText(const QString& text, int height = 0);
    void SetInfoText(unsigned stringId, int height = 0);
    /// Column titles separated by "|"; the default is the caption.
    void SetListTitle(const QString& titles) { m_strListTitle = titles; }
    void SetListTitle(unsigned stringId);
    /// Image strip of the rows (not owned), its drawing style and transparent colour (COLORREF).
    void SetImageList(const QImage* strip, unsigned style = 0, unsigned long transparent = 0xFFFFFF);
    void SetImageSize(int width, int height) { m_szImage = QSize(width, height); }
    /// Sort rule of a column (0 .. 99): type (as the list's sort modes), second value, date pattern.
    void SetSortModus(int column, unsigned type, int value, const wchar_t* text = nullptr);
    /// The list is sorted by this column when it opens; -1: not sorted.
    void SortColumn(int column) { m_nSortColumn = column; }
    void SetKeybColumn(int column) { m_nKeybColumn = column; }
    /// The row (in the order of adding) selected when the dialog opens; -1: none.
    void SetSelIndex(int row) { m_nSelIndex = row; }
    /// Adds a row: column texts separated by "|", check state, image index (-1 none).
    void AddItem(const wchar_t* text, int check = 0, int image = -1);
    void AddItem(const QString& text, int check = 0, int image = -1);

    // ---- results after OK ------------------------------------------------------------------------------
    /// The first row (in the order of adding) chosen or checked; -1 when none or not confirmed.
    int GetSelIndex() const;
    /// 1 when the row was chosen or checked (the check state in check-box mode); 0 when not confirmed.
    int GetCheck(int row) const;
    /// The row in the order of adding; check state in `flags` beside the enabled bit. An index outside
    /// the rows throws std::invalid_argument.
    tagITEMDESC* GetListLine(int row);
    KxListCtrl* GetCheckListCtrl() const { return m_pList.get(); }
    int GetItemCount() const { return int(m_rows.size()); }

    /// The dialog's measures from its contents (see the class comment); no window needed.
    static Layout ComputeLayout(const LayoutInput& in);
    /// The measures of the list font (8-point bold "Microsoft Sans Serif" at the screen's resolution):
    /// width() the average character width, height() text height plus external leading.
    static QSize ListFontMetrics();

    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    struct SortRule
    {
        unsigned type = 0;
        int value = 1;
        const wchar_t* text = nullptr;
    };

    void Construct(kxw::Wnd* notify);
    LayoutInput MakeLayoutInput() const;
    void PlaceControls(const Layout& layout);
    void CreateList();
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    kxw::LRESULT OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    kxw::LRESULT OnRowRequest(kxw::WPARAM wParam, kxw::LPARAM lParam);

    QString m_strCaption;
    kxw::Wnd* m_pNotify = nullptr;
    QString m_strInfo;
    int m_bButtonBar = 0;
    int m_nInfoHeight = 0;
    int m_nListHeight = 0;
    QSize m_size{-1, -1};
    int m_nDisplayStyle = 1;
    int m_nListMode = 0;
    int m_nListValue = 1;
    int m_nSortColumn = -1;
    std::array<SortRule, 100> m_sortRules{};
    int m_nKeybColumn = 0;
    QString m_strListTitle;
    const QImage* m_pImages = nullptr;
    unsigned m_nImageStyle = 0;
    unsigned long m_nImageTransparent = 0xFFFFFF;
    QSize m_szImage{16, 15};
    std::unique_ptr<KxListCtrl> m_pList;
    std::vector<tagITEMDESC> m_rows;
    int m_nSelIndex = -1;
    std::vector<int> m_results; ///< per row in the order of adding; empty until OK
};
