#pragma once
// KxProfileSCSCatChoice: how the profiles reach the standard cross-section catalogue's load dialog without knowing
// it. The user interface installs the dialog run (KxProfileSCSCatLoadDialog) when it registers; without it no
// dialog is shown and a selection with a parent window answers null. Without a parent window no dialog is needed.

#include <QString>

#include <memory>

class KxFeedback;
class KxObjectTypes;
class KxSCS;
namespace kxw
{
class Wnd;
}

class KxProfileSCSCatChoice
{
public:
    /// Runs the load dialog modally with the name preselected (may be empty): the copy of the section chosen with
    /// OK, else null.
    using Loader = std::unique_ptr<KxSCS> (*)(const QString& name, kxw::Wnd* parent);

    static void SetDialog(Loader loader);

    /// With a parent: the load dialog with the name preselected; the copy (the caller's) of the section chosen with
    /// OK, null when it was cancelled. Without a parent: the copy of the active section of the name in a fresh
    /// reading of the catalogue with the object types `types` (its questions to `feedback`), null when there is none.
    static std::unique_ptr<KxSCS> SelectSCSProfile(const QString& name, kxw::Wnd* parent, KxFeedback* feedback,
                                                   KxObjectTypes* types = nullptr);
};
