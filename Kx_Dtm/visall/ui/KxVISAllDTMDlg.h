#pragma once
// KxVISAllDTMDlg (dialog 18501), "DGM-Einstellungen": which lines of the terrain model the export to VIS-All sends
// besides its surface - contour lines, breaklines (offered only when the model has some), triangle sides - kept in
// section "VISAllDTMDialog" (CONTOUR, DTMLINES, RIDGE), and the summary line of the export dialog's row.

#include "framework/ui/KxDialog.h"

#include <QString>

class KxDtm;

class KxVISAllDTMDlg : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 18501;
    enum : int
    {
        kContours = 18502,
        kBreaklines = 18503,
        kTriangles = 18504,
    };
    enum Texts : unsigned
    {
        kContourName = 18557,
        kTriangleName = 18558,
        kBreaklineName = 18559,
        kSurfaceOnly = 18563,
    };

    /// dtm: the project's terrain model (may be null).
    explicit KxVISAllDTMDlg(kxw::Wnd* parent, KxDtm* dtm);

    void SetOptions(int contours, int triangles, int breaklines);
    /// Reads the stored choices; a key missing in the file leaves its choice.
    void LoadSettings();
    /// The summary text, and the three choices.
    QString GetSummary(int* contours, int* triangles, int* breaklines) const;
    /// 1 when a line of the terrain model is a breakline.
    int HasBreaklines() const;

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    KxDtm* m_dtm = nullptr;
    int m_contours = 0;
    int m_triangles = 0;
    int m_breaklines = 0;
};
