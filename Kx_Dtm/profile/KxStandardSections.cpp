// KxStandardSections: the standard cross section's face for the drawing, over KxSCS and its lines.

#include "api/KxStandardSections.h"

#include "api/KxProfile.h"
#include "profile/KxProfileSCSCatChoice.h"
#include "profile/KxSCS.h"
#include "profile/KxSCSP.h"

void KxStandardSections::Deleter::operator()(KxSCS* scs) const
{
    delete scs;
}

KxStandardSections::Owned KxStandardSections::Select(const QString& name, kxw::Wnd* parent, KxFeedback* feedback)
{
    return Owned(KxProfileSCSCatChoice::SelectSCSProfile(name, parent, feedback).release());
}

KxStandardSections::Owned KxStandardSections::Create(const QString& name)
{
    Owned scs(new KxSCS());
    scs->SetName(name);
    return scs;
}

QString KxStandardSections::GetName(const KxSCS& scs)
{
    return scs.GetName();
}

int KxStandardSections::GetLineCount(const KxSCS& scs)
{
    return scs.GetProfileCount();
}

QString KxStandardSections::GetLineKey(const KxSCS& scs, int line)
{
    return scs.GetProfile(line)->GetKey();
}

QString KxStandardSections::GetLineProject(const KxSCS& scs, int line)
{
    return scs.GetProfile(line)->GetName();
}

void KxStandardSections::SetLineProject(KxSCS& scs, int line, const QString& project)
{
    scs.GetProfile(line)->SetName(project);
}

KxProfile* KxStandardSections::GetLineProfile(const KxSCS& scs, int line)
{
    return scs.GetProfile(line)->GetProfile();
}

void KxStandardSections::AddLine(KxSCS& scs, const QString& key, const QString& project,
                                   std::unique_ptr<KxProfile> points)
{
    auto part = std::make_unique<KxSCSP>();
    part->SetKey(key);
    part->SetName(project);
    part->SetProfile(std::move(points));
    scs.AddProfile(std::move(part));
}

void KxStandardSections::DeleteLine(KxSCS& scs, int line)
{
    scs.DeleteProfile(line);
}
