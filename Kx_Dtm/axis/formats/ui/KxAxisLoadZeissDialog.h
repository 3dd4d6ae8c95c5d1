#pragma once
// KxAxisLoadZeissDialog (dialog 18030, "Achse im Sinning-Format laden"): the name of an alignment read from a pair
// of Sinning files (the dialog keeps its historical name; it names Sinning alignments). "&Name der Achse" in edit
// 18031, at most 16 characters, starting as the decision proposes (the file's base name). OK ends the dialog only
// for a name that KxAxis::CheckName accepts; that check tells the user otherwise (16046) and the dialog stays open.
// The resource registration makes it, and the Toporail 2 dialog, the dialogs of KxAxisNameDecision.

#include "framework/ui/KxDialog.h"

#include <QString>

class KxAxisNameDecision;

class KxAxisLoadZeissDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 18030;
    static constexpr int kName = 18031;

    explicit KxAxisLoadZeissDialog(const QString& name, kxw::Wnd* parent = nullptr);

    const QString& GetName() const { return m_name; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    /// Shows the name dialog of the decision (this one or the Toporail 2 dialog); true when confirmed.
    static bool Decide(KxAxisNameDecision& decision);

protected:
    /// The dialog of the template (the Toporail 2 dialog shares the name's edit 18031 and its check).
    KxAxisLoadZeissDialog(unsigned templateId, const QString& name, kxw::Wnd* parent);

private:
    QString m_name;
};
