#pragma once
// KxChangedPtDialog ("Liste Punktveränderungen", dialog 12910): compares an old state of the project's points,
// read from a point file or a line file, with the points of the project. It lists the points that are new,
// removed or changed in validity, position or height (template "PtArray.ListNewComers") and can select the new
// and changed points in the project. A record of the old file flagged as a header (0x20) or without any
// validity bit counts as absent. Its options are kept in section "ChangedPtDialog"; the file and its type are
// chosen anew in every run.

#include "framework/ui/KxDialog.h"

#include <QString>

class KxCoorBase;
class KxFeedback;
class KxPointArray;

class KxChangedPtDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 12910;
    /// Control ids.
    enum : int
    {
        kList = 12900,
        kSelect = 12906,
        kPath = 12911,
        kFrom = 12912,
        kChoose = 12913,
    };

    KxChangedPtDialog(KxCoorBase& project, kxw::Wnd* parent = nullptr);

    /// Reads the records of the old point set into `store`: every record but those flagged as a header
    /// (0x20) or without a validity bit (1, 2, 4). False when the file cannot be made or opened as the type.
    static bool ReadOldPoints(const QString& path, unsigned type, int lineFile, KxPointArray& store,
                              KxFeedback& feedback);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    bool OnCommand(kxw::WPARAM wParam, kxw::LPARAM lParam) override;

private:
    /// "&Datei...": the file dialog of the chosen kind, proposing the project's file name.
    void ChooseFile();
    /// The default load type of the chosen kind while none is chosen.
    unsigned CurrentType();
    /// Turns the points the comparison marked into the project's selection.
    void CountMarkedPoints(KxPointArray& points);
    /// OK only with a file above 0.5 bytes and a list or a selection wanted.
    void UpdateEnabling();

    KxCoorBase& m_project;
    int m_nFrom = 0;
    int m_nSelect = 0;
    int m_nList = 1;
    QString m_path;
    int m_nType = -1;
};
