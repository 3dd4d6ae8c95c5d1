#pragma once
// KxEditPipeShiftDialog: the project task "Rohrverschiebungen bearbeiten". It lists the pipes of the project
// (KxPipeShift) and a row "Neu" for a new one, shows the selected pipe's data and its displacement table for
// editing on a working copy, takes coordinates or pipes from clicks in the view, loads displacements from a file
// (KxLoadPipeDialog), moves the zero point and deletes pipes. Nothing reaches the project before "&Schließen":
// then every stored pipe is written back in one undo group, all or nothing (KxPipeShift::WritePipes). Cancelling
// writes nothing. A pipe line whose points were edited elsewhere is reported at the start and left alone.
// Settings: section "PipeEditDialog" (FILENAME, the last loaded file).
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxToolTipCtrl.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"

#include <QString>
#include <memory>
#include <vector>

class KxFeedback;
class KxListCtrl;
class KxObjectType;
class KxPipeShift;

class KxEditPipeShiftDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 12960;
    enum Control : int
    {
        kPipeListId = 12961,
        kNameId = 12962,
        kDescriptionId = 12963,
        kDateId = 12964,
        kEastingId = 12965,
        kNorthingId = 12966,
        kHeightId = 12967,
        kAzimuthId = 12968,
        kZenithId = 12969,
        kAAzimuthId = 12970,
        kLengthId = 12971,
        kDiameterId = 12972,
        kObjTypeId = 12973,
        kShiftListId = 12974,
        kStationId = 12975,
        kRowAId = 12976,
        kRowBId = 12977,
        kRowLId = 12978,
        kDeleteRowId = 12979,
        kNextRowId = 12980,
        kExchangeId = 12981,
        kLoadId = 12982,
        kDeletePipeId = 12983,
        kNextPipeId = 12984,
        kCloseId = 12985,
    };

    KxEditPipeShiftDialog(KxCoorBase* project, kxw::Wnd* view);
    ~KxEditPipeShiftDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// Left button down: a point that is no pipe point gives the head coordinates, a pipe point or pipe line
    /// selects its pipe (the working copy is not stored), else the position gives easting and northing.
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// Who is asked (the dialog's QueryBox unless a test sets another; not owned).
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }

    KxListCtrl* GetPipeList() const { return m_pPipeList.get(); }
    KxListCtrl* GetShiftList() const { return m_pShiftList.get(); }
    int GetCurrent() const { return m_current; }
    int GetPipeCount() const { return static_cast<int>(m_pipes.size()); }
    KxPipeShift* GetWorking() const { return m_working; }

    // The handlers, public for the message map.
    void OnNameChange();
    /// A pipe field (12963 to 12971) changed: validated, taken into the working pipe, redrawn.
    void OnPipeFieldChange(unsigned id);
    /// A field of the selected row changed: the row takes it.
    void OnRowFieldChange(unsigned id);
    void OnObjType();
    void OnDeleteRow();
    void OnNextRow();
    void OnExchange();
    void OnLoad();
    void OnDeletePipe();
    void OnNextPipe();
    void OnClose();
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM list);

    KXW_DECLARE_MAP();

private:
    void AddButtonTips();
    int FillPipeList();
    void AddNewPipeRow();
    void SelectPipe(int index);
    void PipeToControls(KxPipeShift* pipe);
    int ControlsToPipe();
    int ValidatePipe();
    int StorePipe(int index, int append);
    bool IsNewRow(int index) const;
    bool IsRowValid(int row) const;
    void ShowRow(int row);
    QString RowToText(int row) const;
    QString FieldsToText() const;
    /// Tells the message (picture 1050) and puts the focus on the control.
    int Refuse(const QString& text, int focus);
    void Beep();
    void Redraw();
    KxFeedback& Feedback();

    std::vector<std::unique_ptr<KxPipeShift>> m_pipes;
    std::vector<std::unique_ptr<KxPipeShift>> m_removed;
    int m_current = 0;
    /// The pipe being edited: a copy of pipes[current] (owned through m_workingCopy) or the new pipe.
    KxPipeShift* m_working = nullptr;
    std::unique_ptr<KxPipeShift> m_workingCopy;
    std::unique_ptr<KxPipeShift> m_newPipe;
    std::unique_ptr<KxListCtrl> m_pPipeList;
    std::unique_ptr<KxListCtrl> m_pShiftList;
    QString m_name, m_description, m_date, m_easting, m_northing, m_height, m_azimuth, m_zenith, m_length,
        m_diameter, m_aAzimuth;
    KxObjectType* m_objType = nullptr;
    QString m_rowStation, m_rowA, m_rowB, m_rowL;
    QString m_lastFile;
    bool m_bInitialised = false;
    bool m_bSuppress = false;
    /// "Nächstes" on both "&>>" buttons, "Löschen" on both "&X" buttons.
    KxToolTipCtrl m_nextTips;
    KxToolTipCtrl m_deleteTips;
    KxFeedback* m_pFeedback = nullptr;
    std::unique_ptr<KxFeedback> m_pOwnFeedback;
};
