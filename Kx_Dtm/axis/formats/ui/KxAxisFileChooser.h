#pragma once
// KxAxisFileChooser: the program's alignment formats with their dialogs - the file dialogs of loading and saving
// (KxAxisLoadDialog, KxAxisSaveDialog), the REB options (KxAxisLoadD40Dialog, KxAxisSaveD40Dialog), the alignment
// table of a format that saves one alignment and the choice of one name (KxSelectDialog). The program installs it
// with KxDtmInstallAxisFileFormats (KxAxesFacade::SetFormats), after which "Datei > Laden > Achsen..." and
// "Datei > Speichern > Achsen..." reach every format of KxAxisFileFormats.
//
// UI thread only.

#include "axis/formats/KxAxisFileFormats.h"

namespace kxw
{
class Wnd;
}

class KxAxisFileChooser : public KxAxisFileFormats
{
public:
    /// The dialogs open over the parent (null: the main window).
    explicit KxAxisFileChooser(kxw::Wnd* parent = nullptr) : m_pParent(parent) {}

    bool ChooseLoadFiles(const QString& current, KxAxisLoadChoice& choice) override;
    bool AskReb040Options(int options[3]) override;
    bool ChooseSaveFile(const KxAxisSaveRequest& request, KxAxisSaveChoice& choice) override;
    long long ChooseOneAxis(const QStringList& names) override;
    bool AskRebSaveOptions(int format, const std::vector<const KxAxis*>& axes, int options[3]) override;
    long long AskAxisName(const QStringList& names, unsigned helpId) override;

private:
    kxw::Wnd* m_pParent;
};

/// Installs the program's alignment formats (once; they live until the program ends).
void KxDtmInstallAxisFileFormats();
