#pragma once
// KxPlanDocument: the drawing document as the plan window has it - a drawing file or hand-over archive opened as
// the document, the question before it closes with changed sheets, and the commands of the plan window's menu (its
// message map). The document template makes it; the sheet list and the drawing files are KxDrawDoc's
// (document/), whose user-interface members its bodies call.

#include "document/KxDrawDoc.h"

class KxPlanDocument : public KxDrawDoc
{
public:
    /// KxDrawDoc::OpenDrawingDocument.
    int OnOpenDocument(const QString& path) override;
    /// KxDrawDoc::AskBeforeClosing.
    int SaveModified() override;

    KXW_DECLARE_MAP();
};
