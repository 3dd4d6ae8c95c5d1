#pragma once
// KxSaveFrameDialog: "Rahmenparameter speichern", the save dialog of frame parameter files (".FRM"): the suite's
// file dialog with a line below the file list that says what will be saved - the visible elements that are not on
// "RAHMEN" and "GITTER", or for header and footer cells (R53 = 5) the elements of the cells - and SaveFrameFile,
// which writes a draft frame sheet with its parameters through it (command 33111 "Rahmen > Speichern...", and the
// question before a changed frame sheet closes, through KxSheetLayoutServices).
//
// The file chosen last is kept under TOLOAD of the settings section "PlanFrameDialog", where the plan frame task
// starts from. UI thread only.

#include "sheet/ui/KxNoteFileDialog.h"

class KxDrawBase;
class KxFeedback;
class KxParams;

class KxSaveFrameDialog : public KxNoteFileDialog
{
public:
    static constexpr int kInfoId = 12508;
    static constexpr unsigned kTitle = 12551;
    static constexpr unsigned kHelpId = 12550;
    static constexpr unsigned kVisibleElements = 12550;
    static constexpr unsigned kCellElements = 12554;

    /// The dialog starting at `name`, telling what the set's frame saves.
    KxSaveFrameDialog(const QString& name, const KxParams& params, kxw::Wnd* parent = nullptr);
    ~KxSaveFrameDialog() override;

    /// What the set's frame saves (string 12550 or 12554).
    static QString InfoText(const KxParams& params);
    /// Asks for the file and writes the frame of the drawing with the parameters into it (R61 is 0 afterwards).
    /// 1 written (also a frame without elements: the file is complete), 0 when cancelled or failed.
    static int SaveFrameFile(const KxDrawBase& drawing, KxParams& params, KxFeedback& feedback,
                             kxw::Wnd* parent = nullptr);

    bool OnInitDialog() override;

private:
    QString m_info;
};
