/*
 * Answers a section request from the installed dialog function when a parent window is given, else
 * from a catalogue read for this one call.
 */
#include "profile/KxProfileSCSCatChoice.h"

#include "api/KxSCS.h"
#include "profile/KxProfileSCSCat.h"

namespace kxprofilescscatchoice
{
KxProfileSCSCatChoice::Loader g_scsLoader = nullptr;
} // namespace kxprofilescscatchoice

void KxProfileSCSCatChoice::SetDialog(Loader loader)
{
    kxprofilescscatchoice::g_scsLoader = loader;
}

std::unique_ptr<KxSCS> KxProfileSCSCatChoice::SelectSCSProfile(const QString& name, kxw::Wnd* parent,
                                                               KxFeedback* feedback, KxObjectTypes* types)
{
    if (parent) return kxprofilescscatchoice::g_scsLoader ? kxprofilescscatchoice::g_scsLoader(name, parent) : nullptr;
    KxProfileSCSCat catalogue(feedback, types);
    // The copy outlives the catalogue, which frees its own sections on return.
    return catalogue.CopySection(catalogue.GetDataSet(name, -1));
}
