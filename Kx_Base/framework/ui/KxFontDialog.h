#pragma once
// KxFontDialog: "Schriften und Größen" (dialog 2600), the fixed-pitch font and size of the text
// views, with a bold option, a live sample and whether dialog input fields use that font too.
//
// Sizes run from 5 to 36 points. The size buttons skip sizes that look the same on this screen
// (the same average character width and line height), and the size label shows the run of sizes that
// look like the current one ("9-10"). UI thread only.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxFontBox.h"

#include <QFont>
#include <QString>
#include <functional>
#include <utility>

class KxFontDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 2600;
    static constexpr int kMinSize = 5;
    static constexpr int kMaxSize = 36;
    /// Average character width and line height (pixels) of a size in points.
    using Measure = std::function<std::pair<int, int>(int size)>;

    KxFontDialog(kxw::Wnd* parent, const QString& name, int size, int fixedForDialogs);

    /// The chosen name; the result is the chosen size.
    int GetFontName(QString* name) const;
    unsigned GetFontType() const { return m_FontType; }
    int GetBold() const { return m_bBold; }
    /// The bold option the dialog starts with.
    void SetBold(int bold) { m_bBold = bold ? 1 : 0; }
    int GetFixedForDialogs() const { return m_bFixedForDialogs; }

    /// The size after one press of the size buttons (delta +1 or -1): the next size that looks
    /// different; 0 when there is none within 5 to 36 (the press is refused).
    static int StepSize(int size, int delta, const Measure& measure);
    /// The run of neighbouring sizes that look like `size`: "%d" or "%d-%d".
    static QString SizeLabel(int size, const Measure& measure);

    KXW_DECLARE_MAP();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    void OnNewFont();
    void OnBoldFont();
    void OnNewSize(kxw::NMHDR* header, kxw::LRESULT* result);
    void ShowTest();
    QFont SampleFont(int size) const;
    std::pair<int, int> MeasureSize(int size) const;

    int m_bBold = 0;
    int m_bFixedForDialogs = 0;
    KxFontBox m_FontBox;
    QFont m_SampleFont;
    int m_nSize = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    QString m_Name;
    unsigned m_FontType = 0;
    bool m_bInitialised = false;
};
