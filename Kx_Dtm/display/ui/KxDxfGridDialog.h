#pragma once
// KxDxfGridDialog (template 16410), "DGM Gitter auf DXF-Datei": the grid task that writes the grid as a surface into
// a DXF file (KxDtmFacade::DrawDxfGrid), heights times "Überhöhungs&faktor" (FACTOR; below 0.001 written as 0.001).
// The file (read-only field) starts as the working folder with "*.DXF" and is chosen with "&DXF-Datei..."; "OK"
// stops quietly, the dialog open, when the file cannot be opened for writing (a name with wildcards neither).
// "Abbrechen" ends without saving the settings.

#include "display/ui/KxGridDialog.h"

class KxDxfGridDialog : public KxGridDialog
{
public:
    static constexpr unsigned kTemplateId = 16410;
    static constexpr int kFactor = 16411;
    static constexpr int kBrowse = 16412;
    static constexpr int kFile = 16386;
    /// The title and the filter of the file choice.
    static constexpr unsigned kChooseTitle = 16411;
    static constexpr unsigned kChooseFilter = 16412;

    KxDxfGridDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// "&DXF-Datei...": the file chosen in the suite's file dialog for saving.
    void OnBrowse();
    /// The exaggeration written, as read at the last "OK".
    double Factor() const { return m_factorValue; }
    const QString& Path() const { return m_path; }

protected:
    int MakeGrid(const KxDtmGridSurface& surface, KxFeedback& feedback) override;
    bool PrepareGrid() override;

private:
    QString m_path;
    double m_factorValue = 1.0;

    KXW_DECLARE_MAP();
};
