#pragma once
// KxPrintDlg5: the page "Kopf" (dialog 1530) of the print sheet: the header texts of a print job in an
// editor shown in the font the header is printed in — the header of the first page (slot 0), of the
// following pages (slot 1), or one common header for all pages (slot 2, "Erstse&ite = Folgeseiten");
// for each whether it is printed and framed; and header files loaded and saved.
//
// The editor is the suite's editor control (KxEditCtrl) in place of control 1531: its lines are the
// header lines (each ended by CR LF in the slots). Showing the page warns about a header font that is no
// ANSI TrueType font (texts 1901, 1907) and shows the editor in that font. Leaving the page copies the common header
// into slot 1, so that the sheet hands the parameters the header that is printed, and lays the pages out again when a
// header's line count or its header-on flag changed. UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>
#include <cstdint>
#include <memory>

class CPrintParams;
class KxEditCtrl;

class KxPrintDlg5 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 1530;
    static constexpr int kEditorId = 1531;    ///< the header editor
    static constexpr int kEqualTopId = 1532;  ///< "Erstse&ite = Folgeseiten"
    static constexpr int kFirstTopId = 1533;  ///< "&Erste Seite"
    static constexpr int kFollowTopId = 1534; ///< "&Folgeseiten"
    static constexpr int kGroupId = 1535;     ///< group box naming the header shown
    static constexpr int kFrameId = 1536;     ///< "&Mit Umrahmung"
    static constexpr int kHeaderId = 1537;    ///< "&Kopfzeilen ausgeben"
    static constexpr int kLoadId = 1538;
    static constexpr int kSaveId = 1539;
    /// Characters of a header line the page keeps from the editor, and from a loaded file.
    static constexpr int kMaxEditorLine = 510;
    static constexpr int kMaxFileLine = 256;

    KxPrintDlg5();
    ~KxPrintDlg5() override;

    QString m_TopText;      ///< the editor's text, each line ended by CR LF
    int m_bFrameCheck = 1;  ///< check 1536
    int m_bHeaderCheck = 1; ///< check 1537
    QString m_Text[3];      ///< slots 0, 1: the parameters' header texts; 2 the common header
    std::int64_t m_nLines[3] = {5, 3, 3};
    int m_bFrame[3] = {1, 1, 1}; ///< `FRAME1`, `FRAME2`
    int m_bHead[3] = {1, 1, 1};  ///< `HEAD1`, `HEAD2`
    int m_bEqualTop = 1;         ///< check 1532, `EQUALTOP`
    QString m_strLastHeadFile;   ///< `LASTHEADFILE`
    int m_nChosen = 1;           ///< 0 first page (radio 1533), 1 following pages (radio 1534)

    /// The slot shown: 2 while one header serves all pages, else the chosen header.
    int ShownSlot() const { return m_bEqualTop ? 2 : m_nChosen; }
    /// Store: the controls into the shown slot (with `copy` and the common header, also into slot 1).
    /// Show: the shown slot into the controls.
    void UpdateData(bool store, bool copy);
    using KxPropertyPage::UpdateData;
    /// The editor's lines into the slot and m_TopText.
    void GetHeaderLines(int slot);
    /// m_TopText into the editor.
    void SetHeaderLines();
    CPrintParams* GetPrintParams() const;
    /// The header editor (null before the page's window is made).
    KxEditCtrl* GetEditor() const { return m_pEditor.get(); }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    bool PreTranslateMessage(kxw::Msg& msg) override;

    void OnEqualTop();
    void OnFirstTop();
    void OnFollowTop();
    void OnHeader();
    void OnLoad();
    void OnSave();

    KXW_DECLARE_MAP();

private:
    void EnableHeaderControls();
    void ShowHeaderFont();
    void ShowChoice();
    QString HeaderFilePath();

    std::int64_t m_nLinesInit[2] = {0, 0};
    int m_bHeadInit[2] = {0, 0};
    std::unique_ptr<KxEditCtrl> m_pEditor;
};
