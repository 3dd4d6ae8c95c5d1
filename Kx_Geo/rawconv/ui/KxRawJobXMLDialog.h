#pragma once
// KxRawJobXMLDialog: the option sheet of the JobXML raw conversion ("JobXML Import"): the sheet of the field books in
// XML over the attributes the recognition found, its settings in section "JobXMLParameters", which the JobXML
// coordinate sheet shares. The file page's boxes: the extra remarks (LISTPRISMS), the original observations of a
// dual-prism rod (only when the files hold such records, named with the prism number DUALPRISMNAME), those of a
// distance offset (only when the files hold such records) and check points as observations (PROCESSCHECKPTS, shown
// as stored); the line page's box "only the last part of the coding" (LLASTPART). A hidden box keeps its stored
// choice. The report box keeps its state under "LIST".
//
// UI thread only.

#include "rawconv/KxRawJobXMLOptions.h"
#include "rawconv/ui/KxRawXMLDialog.h"

class KxRawJobXMLDialog : public KxRawXMLDialog
{
public:
    /// `lineAttribute`, `attributes` and `options` belong to the caller and outlive the sheet; `options` says which
    /// boxes the files call for and receives the boxes' states on OK.
    KxRawJobXMLDialog(const QStringList& files, const QString& description, QString* lineAttribute,
                      AttributeSet* attributes, KxRawJobXMLOptions* options, kxw::Wnd* parent);

    bool OnInitDialog() override;
    int SaveParameters() override;

private:
    KxRawJobXMLOptions* m_options;
};
