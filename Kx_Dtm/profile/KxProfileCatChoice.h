#pragma once
// KxProfileCatChoice: how the profiles reach the standard-profile catalogue's dialog without knowing it. The user
// interface installs the two dialog runs (KxProfileCatDialog) when it registers; without them no dialog is shown
// (loading then answers null, saving 0). SelectStdProfile without a parent window and the refusal of a profile
// with fewer than two points need no dialog.

#include <QString>

#include <memory>

class KxFeedback;
class KxProfile;
namespace kxw
{
class Wnd;
}

class KxProfileCatChoice
{
public:
    /// Runs the load dialog modally with the name preselected (may be empty): the copy of the standard profile
    /// chosen with OK, else null.
    using Loader = std::unique_ptr<KxProfile> (*)(const QString& name, kxw::Wnd* parent);
    /// Runs the save dialog modally on the profile (the dialog's catalogue takes it): true when it ended with OK.
    using Saver = bool (*)(std::unique_ptr<KxProfile> profile, kxw::Wnd* parent);

    static void SetDialogs(Loader loader, Saver saver);

    /// With a parent: the load dialog with the name preselected; the copy (the caller's) of the standard profile
    /// chosen with OK, null when it was cancelled. Without a parent no dialog is shown: the copy of the visible
    /// standard profile of the name in a fresh reading of the catalogue, null when there is none.
    static std::unique_ptr<KxProfile> SelectStdProfile(const QString& name, kxw::Wnd* parent, KxFeedback* feedback);
    /// Copies the profile (KxProfile::CopyProfile with the copy option: -1 all points, else that horizon) and
    /// offers the copy for saving in the catalogue. 1 when the save dialog ended with OK; 0 without a dialog, when
    /// it was cancelled and for a copy with fewer than two points (no dialog shown then).
    static int AddStdProfile(const KxProfile& profile, int copyOption, kxw::Wnd* parent);
};
