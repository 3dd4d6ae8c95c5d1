#pragma once
// KxProfRunPage: the step "&Berechnen" that ends the Elling (KxProfEll3) and the volume wizard (KxProfVol3): the
// project designation above two lines that say what the run does, the progress bar with its text, and "&Start" at
// the foot. It exchanges the designation (kept by the wizard), lets the designation, the bar and its text take the
// change of width, and shows the run's progress; the derived page runs its task on "&Start".
//
// UI thread only.

#include "wizard/ui/KxStepPage.h"

#include <QString>

namespace kxw
{
class Dlg;
}

class KxProfRunPage : public KxStepPage
{
public:
    /// The page's template and controls.
    struct Ids
    {
        unsigned templateId;
        int designation;
        int progressBar;
        int progressText;
    };
    /// The labels above the progress bar: their ids (-1: none), the two notes' tops and their height.
    struct Notes
    {
        int captionId;
        int firstId;
        int secondId;
        int firstY;
        int secondY;
        int height;
    };
    static kxw::Dlg Template(const Ids& ids, const Notes& notes);

    ~KxProfRunPage() override;

    /// The project designation (the wizard's setting "LABEL").
    QString& Designation() { return m_designation; }

    int ShowProcess(const QString& text) override;
    int ShowProcess(double percent) override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

protected:
    /// designation: where the wizard keeps the project designation.
    KxProfRunPage(const Ids& ids, QString& designation);

    QString& m_designation;

private:
    const Ids m_ids;
};
