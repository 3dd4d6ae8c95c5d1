#pragma once
// KxListEntryDialog (dialog 2840): edits a whole list row, or creates one, with one labelled field per
// column. The template holds the first row (label 2841, field 2865) above OK and "Abbrechen"; the
// dialog grows by one row step for every further column and creates its label and field (or, for a
// colour column, a black frame filled with the colour; a click into it chooses the colour).
//
// Control ids of row i >= 1: label 3000 + i, field 2865 + i; the colour frame of row i (i >= 0) 3200 + i.
// (Labels at 2841 + i would meet the fields from the 25th row on.)
//
// The result: every row's value (a colour row's value in decimal, else the field's text), each list
// separator in it replaced by "!", each value followed by the separator.

#include "framework/ui/KxDialog.h"
#include "platform/KxCtrl.h"

#include <QString>
#include <memory>
#include <vector>

class KxListEntryDialog : public KxDialog
{
public:
    enum Mode { EditRow = 0, NewRow = 1 };
    static constexpr unsigned kTemplateId = 2840;
    /// Captions, one per mode: "Listenzeile bearbeiten|Neue Listenzeile".
    static constexpr unsigned kCaptionsId = 2841;
    static constexpr int kFirstLabelId = 2841;
    static constexpr int kFirstFieldId = 2865;
    static constexpr int kMaxRows = 100;

    /// rows: the list's column count (1 .. 100); prompts "|"-separated; mode EditRow or NewRow.
    KxListEntryDialog(kxw::Wnd* parent, int rows, const QString& prompts, int mode);

    /// The row text to show (empty: empty fields), the list separator and the field to focus (-1: the
    /// first).
    void SetRow(const QString& text, char16_t separator, int focusColumn);
    /// Per column (100 entries each, not owned, read in OnInitDialog): maximum text length (0: none) and
    /// colour mode (0 text, 1 colour, 2 colour or the layer's colour).
    void SetColumns(const int* maxLengths, const unsigned char* colorModes);

    /// The row text after OK.
    const QString& GetResult() const { return m_strResult; }
    /// The colour value of a row (meaningful for colour columns).
    int GetColour(int row) const;

    static int LabelId(int row) { return row == 0 ? kFirstLabelId : 3000 + row; }
    static int FieldId(int row) { return kFirstFieldId + row; }
    static int FrameId(int row) { return 3200 + row; }

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange&) override {}

private:
    bool IsColourRow(int row) const;
    /// Label and field (or frame) of row at `offset` pixels below the first row's.
    void AddRow(int row, int offset);
    void AddColourFrame(int row, const QRect& rect);
    void OnColourClicked(int row);
    QString Prompt(int row) const;

    int m_nRows;
    QString m_strPrompts;
    int m_nMode;
    QString m_strText;
    char16_t m_cSeparator = u'|';
    int m_nFocusColumn = -1;
    const int* m_pMaxLen = nullptr;
    const unsigned char* m_pColorMode = nullptr;
    std::vector<int> m_nColour;
    QString m_strResult;
    std::vector<std::unique_ptr<kxw::Ctrl>> m_Controls;
};
