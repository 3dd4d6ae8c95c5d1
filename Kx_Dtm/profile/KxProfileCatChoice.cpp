// KxProfileCatChoice: the installed dialog runs of the standard-profile catalogue.

#include "profile/KxProfileCatChoice.h"

#include "api/KxProfile.h"
#include "profile/KxProfileCat.h"

namespace kxprofilecatchoice
{
// Passes requests to load or save a standard profile on to two installed functions, which stay
// null until SetDialogs is called, and reads the catalogue directly when there is no parent
// window.
KxProfileCatChoice::Loader g_loader = nullptr;
KxProfileCatChoice::Saver g_saver = nullptr;
} // namespace kxprofilecatchoice

void KxProfileCatChoice::SetDialogs(Loader loader, Saver saver)
{
    kxprofilecatchoice::g_loader = loader;
    kxprofilecatchoice::g_saver = saver;
}

std::unique_ptr<KxProfile> KxProfileCatChoice::SelectStdProfile(const QString& name, kxw::Wnd* parent,
                                                                KxFeedback* feedback)
{
    if (parent) return kxprofilecatchoice::g_loader ? kxprofilecatchoice::g_loader(name, parent) : nullptr;
    KxProfileCat catalogue(feedback);
    // The catalogue ends with this function and takes its profiles with it, hence the copy; an
    // unknown name gives null.
    return KxProfileCat::CopyProfile(catalogue.GetDataSet(name, -1));
}

int KxProfileCatChoice::AddStdProfile(const KxProfile& profile, int copyOption, kxw::Wnd* parent)
{
    std::unique_ptr<KxProfile> copy = KxProfile::CopyProfile(profile, copyOption);
    // A copy limited to one horizon can have fewer points than the profile, so the copy is
    // counted.
    if (!copy || copy->GetPointCount() < 2 || !kxprofilecatchoice::g_saver) return 0;
    return kxprofilecatchoice::g_saver(std::move(copy), parent) ? 1 : 0;
}
