#pragma once
// KxLoadPipeDialog: the modal dialog "Verschiebungen laden" of the pipe editing task. It shows the pipe name, the
// measuring direction and the epochs of a pipe displacement file (KxPipeShiftFile), preselects the epoch nearest
// to the project date, and on OK loads the chosen epoch's values of that direction into the pipe. When the chosen
// epoch lies a day or more from the project date, it asks whether the epoch becomes the new project date.
// Settings: section "LoadPipeDialog" (the position).
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "pipes/KxPipeShiftFile.h"

#include <QString>
#include <memory>

class KxListCtrl;
class KxPipeShift;
class KxFeedback;

class KxLoadPipeDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 12990;
    static constexpr int kPathId = 12991;
    static constexpr int kNameId = 12962;
    static constexpr int kDirectionId = 12992;
    static constexpr int kEpochsId = 12993;

    /// The pipe to load into (not owned), the file, the project date (day count; 0 or less: none).
    KxLoadPipeDialog(KxPipeShift* pipe, const QString& path, double projectDate, kxw::Wnd* parent);
    ~KxLoadPipeDialog() override;

    /// Reads the file and runs the dialog; a file that does not read is reported (file, line, reason) and
    /// changes nothing. 1 after OK, with the date to use in *projectDate.
    static int Load(KxPipeShift* pipe, const QString& path, double* projectDate, kxw::Wnd* parent,
                    KxFeedback& feedback);

    bool OnInitDialog() override;
    void OnOK() override;
    /// The date to use after OK: the project date, or the epoch's date when the user took it.
    double GetProjectDate() const { return m_projectDate; }
    int GetSelected() const { return m_selected; }
    KxListCtrl* GetList() const { return m_pList.get(); }

private:
    KxPipeShift* m_pipe;
    QString m_path;
    KxPipeShiftFile m_file;
    std::unique_ptr<KxListCtrl> m_pList;
    double m_projectDate;
    int m_selected = -1;
};
