#pragma once
// KxAxisSaveOkstraDialog (dialog 18080, "Achsen speichern im OKSTRA-Format"): the file's name (read-only), the schema
// version from the versions the OKSTRA exchange writes ("1.015" unless another was kept), description, author,
// organisation and authorisation of the file, and a list with check boxes of the alignments (name, description,
// numbers of horizontal and vertical elements), checked as the decision proposes. OK hands the checks and the
// header over and keeps the values ("OKVERSION", "OKDESCRIPTION", "OKAUTHOR", "OKCOMPANY", "OKAUTHORITY",
// "WIDTH", "HEIGHT" in section "AxisSaveOKSTRADialog"). It answers the KxAxisOkstraSaveDecision. UI thread.

#include "axis/formats/ui/KxAxisOkstraDialog.h"

class KxAxisOkstraSaveDecision;

class KxAxisSaveOkstraDialog : public KxAxisOkstraDialog
{
public:
    static constexpr unsigned kTemplateId = 18080;
    static constexpr int kFile = 18077;
    static constexpr int kVersion = 18079;
    static constexpr int kDescription = 18081;
    static constexpr int kAuthor = 18083;
    static constexpr int kCompany = 18085;
    static constexpr int kAuthority = 18087;
    static constexpr unsigned kTitles = 18080;

    KxAxisSaveOkstraDialog(KxAxisOkstraSaveDecision& decision, kxw::Wnd* parent = nullptr);
    ~KxAxisSaveOkstraDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    static bool Decide(KxAxisOkstraSaveDecision& decision);

private:
    KxAxisOkstraSaveDecision& m_decision;
};
