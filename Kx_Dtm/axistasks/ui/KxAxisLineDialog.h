#pragma once
// KxAxisLineDialog (template 16800), "Ausgleichende Gerade": the best-fit straight through the support points of
// the list, stored on OK as a new alignment ("&Linie als Achse ins Projekt.", name and start station) with the
// report "Axis.CreateLine" ("&Protokoll erstellen"). The shared behaviour is KxAxisBestFitDialog's.
// Settings: section "KxAxisLineDialog".
//
// UI thread only.

#include "axistasks/ui/KxAxisBestFitDialog.h"

class KxAxisLineDialog : public KxAxisBestFitDialog
{
public:
    static constexpr unsigned kTemplateId = 16800;
    enum : int
    {
        kDirection = 16804,
        kSigma = 16805,
        kToProject = 16807,
    };

    /// The task on the project's points over the view `parent`. Creates the window.
    KxAxisLineDialog(KxCoorBase* project, kxw::Wnd* parent);
    ~KxAxisLineDialog() override;

    KXW_DECLARE_MAP();

protected:
    std::vector<std::vector<std::pair<int, int>>> ResizingRows() const override;
    QString FirstResultText() const override;
    QString SecondResultText() const override;

private:
    void OnToProject();
};
