#pragma once
// The import dialogs of the receivers' WGS point formats, one per format on the common KxWgsFormatDialog:
// KxLeicaTo0Dialog (template 24360) adds the point kind - the info line ("@1" to "@3") whose text gives the points'
// object information, offered only for the info lines the file holds - KxTrimbleTo0Dialog (24380),
// KxGeogenTo0Dialog (24390), KxAshtechTo0Dialog (24391) and KxLandXMLTo0Dialog (24392) only their format.
// KxWgsFormatDialogs::Make picks the dialog of a decision; KxGeoInstallWgsImportDialogs installs it for
// KxWgsImportDecision.

#include "wgsfiles/ui/KxWgsFormatDialog.h"

#include <QList>
#include <memory>

class KxLeicaTo0Dialog : public KxWgsFormatDialog
{
public:
    using KxWgsFormatDialog::KxWgsFormatDialog;

    /// The info lines the source holds, ascending (1 to 3).
    const QList<int>& GetInfos() const { return m_infos; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

protected:
    void TakeFormatValues() override;

private:
    QList<int> m_infos;
    int m_selection = 0;
};

class KxTrimbleTo0Dialog : public KxWgsFormatDialog
{
public:
    using KxWgsFormatDialog::KxWgsFormatDialog;
};

class KxGeogenTo0Dialog : public KxWgsFormatDialog
{
public:
    using KxWgsFormatDialog::KxWgsFormatDialog;
};

class KxAshtechTo0Dialog : public KxWgsFormatDialog
{
public:
    using KxWgsFormatDialog::KxWgsFormatDialog;
};

class KxLandXMLTo0Dialog : public KxWgsFormatDialog
{
public:
    using KxWgsFormatDialog::KxWgsFormatDialog;
};

namespace KxWgsFormatDialogs
{
/// The import dialog of the decision's format.
std::unique_ptr<KxWgsFormatDialog> Make(KxWgsImportDecision& decision, kxw::Wnd* parent);
/// Runs the dialog of the decision; true when the user confirmed and the native file is written.
bool Ask(KxWgsImportDecision& decision);
} // namespace KxWgsFormatDialogs
