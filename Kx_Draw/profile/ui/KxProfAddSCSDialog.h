#pragma once
// KxProfAddSCSDialog: the modeless task "Regelquerschnitt einfügen" (command 33199) that inserts a standard cross
// section of the catalogue into the ticked stations of a plan run. The section is hung at a point given by a
// distance and a height (from the axis, absolute or above the gradient, or from a reference point of another
// profile line); its lines are listed one row each, ticked for insertion, with the project each goes into, and are
// added to the lines there or overwrite them. A preview shows the ticked lines at the hanging point.
//
// Before the insertion two checks run on the identifiers of the ticked lines: in add mode a row whose project does
// not hold its identifier while another open project does is set to that project (message 11798, the dialog stays
// open); identifiers already used along the plan are listed (11797 add, 11796 overwrite) with the ticked stations
// that use them in the error file. The uses of all ticked stations are counted in one pass of the plan
// (KxProfileSet::CountUsedPerStation).
//
// The dialog's own parts live in KxProfAddSCSDialog.cpp (template, settings, hanging point, OK) and
// KxProfAddSCSDialogLines.cpp (line list, preview, identifier checks). UI thread only.

#include "api/KxStandardSections.h"
#include "profile/ui/KxNewPointDialog.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class KxDrawDoc;
class KxDrawSheet;
class KxEditBox;
class KxListCtrl;

class KxProfAddSCSDialog : public KxNewPointDialog
{
public:
    static constexpr unsigned kDialogId = 11795;
    static constexpr unsigned kTaskId = 33199;
    // ---- Controls --------------------------------------------------------------------------------------------------
    static constexpr unsigned kSCSButton = 11711;
    static constexpr unsigned kSCSNameText = 11674;
    static constexpr unsigned kLineGroup = 11755;
    static constexpr unsigned kLinePlaceholder = 11764;
    static constexpr unsigned kLineIdText = 11675;
    static constexpr unsigned kProjectCombo = 11701;
    static constexpr unsigned kAddRadio = 11775;
    static constexpr unsigned kOverwriteRadio = 11776;
    static constexpr unsigned kRefPointLabel = 11783;
    // ---- Strings ---------------------------------------------------------------------------------------------------
    static constexpr unsigned kNoSCSText = 11713;
    static constexpr unsigned kLineTitlesText = 11794;
    static constexpr unsigned kUsedIdText = 11795;
    static constexpr unsigned kOverwriteUsedText = 11796;
    static constexpr unsigned kAddUsedText = 11797;
    static constexpr unsigned kProjectsCorrectedText = 11798;
    static constexpr unsigned kNoReferenceText = 11799;

    /// The settings section of the dialog.
    static const QString& SCSSection();

    KxProfAddSCSDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxDrawDoc* doc);
    ~KxProfAddSCSDialog() override;
    /// The plan view's command 33199: the task with its window, messages to `feedback`; null when the window cannot
    /// be made.
    static std::unique_ptr<KxProfAddSCSDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxDrawDoc* doc,
                                                     KxFeedback& feedback);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// The checks, then the ticked lines into the ticked stations; the task ends.
    void OnOK() override;
    void OnProfileChanged() override;
    /// Enables the project combo.
    void EnableControls(int enable) override;
    /// The hanging point from the inputs, its markers and the preview of the lines.
    void OnValueChanged() override;
    /// Button 11711 "&RQS...": the catalogue; a section taken replaces the loaded one.
    void OnSelectSCS();

    /// Takes the section (its lines listed, its preview built); null: none.
    void SetSCS(KxStandardSections::Owned scs);
    KxSCS* GetSCS() const { return m_pSCS.get(); }
    KxListCtrl* GetLineList() const { return m_pLineList.get(); }
    KxEditBox* GetProjectCombo() const { return m_pProjectCombo.get(); }
    const std::vector<tagDRAWDESC*>* GetLinePreview() const { return m_pPreviewArray.get(); }

    // ---- Line list, preview and checks (KxProfAddSCSDialogLines.cpp) ---------------------------------------------
    /// The list and the project combo from the section.
    void FillSCSList();
    /// Frees the section and empties the list.
    void FreeSCS();
    /// The preview polylines of the ticked lines at the hanging point.
    void BuildSCSPreview();
    /// Message 1030 of the line list (label and project of the row) or of the station list.
    std::intptr_t OnListSelChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);
    /// Message 1031 of the line list (the preview) or of the station list.
    std::intptr_t OnListCheckChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);
    /// The project combo's text into the selected row.
    void OnProjectChanged();
    /// Rows whose project does not hold their identifier while an open project does are set to the first such
    /// project (document order) and listed in message 11798; 1 when nothing was corrected.
    int CheckProjectAssignment();
    /// The identifiers of the ticked rows used along the plan into texts ("HZnn|stations"), each with the ticked
    /// stations that use it into the error file (11795); their count.
    int CheckUsedIDs(QStringList& texts);

    /// The identifier's number: its Elling position for an Elling identifier, else its horizon; elling set for the
    /// first.
    static int NumberOfId(const QString& id, bool* elling);
    /// The text of a used identifier: "id|" and the stations, blanks trimmed and no comma at the end.
    static QString UsedIdEntry(const QString& id, const QStringList& stations);

    KXW_DECLARE_MAP();

private:
    void LoadSettings();
    /// The preview polylines of a line: one through a horizon's points; for an Elling line one per run of two or
    /// more complete points of its position and one sub-number, in the profile's Elling order.
    void AddLinePreview(KxProfile& points, const QString& key, const KxPoint& at);
    /// The rows of the line list with their line index and tick.
    std::vector<std::pair<int, bool>> LineRows() const;
    /// Applies the ticks and projects of the rows to the section.
    void TrimSCS();

    KxStandardSections::Owned m_pSCS;
    QString m_strSCSName;
    int m_iInsertMode = 0;
    std::unique_ptr<KxEditBox> m_pProjectCombo;
    std::unique_ptr<KxListCtrl> m_pLineList;
};
