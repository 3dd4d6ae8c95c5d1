#pragma once
// KxDrawDocViewLink: what the drawing document needs of the plan window's views and of the application: its
// registration as the program's drawing document and the sheet the plan view and the overview show. The user
// interface installs the link at start (document/ui/KxDrawDocPresenter, from KxDrawRegisterResources); without
// it a document is nobody's and shows nothing, as in a batch run.

class KxDrawApp;
class KxDrawDoc;
class KxDrawSheet;

class KxDrawDocViewLink
{
public:
    virtual ~KxDrawDocViewLink() = default;

    /// Registers the document with the running application (on) or forgets it (only when it is the one the
    /// application knows); the application, null when none runs or when forgetting.
    virtual KxDrawApp* Register(KxDrawDoc& doc, bool on) = 0;
    /// The plan view and the overview show no sheet.
    virtual void ShowNoSheet(KxDrawDoc& doc) = 0;
    /// The views show the sheet; with keepArea they keep the world area of a zoomed cross section.
    virtual void ShowSheet(KxDrawDoc& doc, KxDrawSheet* previous, KxDrawSheet* sheet, int keepArea) = 0;

    /// The installed link, or null.
    static KxDrawDocViewLink* Get();
    /// Installs the link (null: none); returns the previous one.
    static KxDrawDocViewLink* Install(KxDrawDocViewLink* link);
};
