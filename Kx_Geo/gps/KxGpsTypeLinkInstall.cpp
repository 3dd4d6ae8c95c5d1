// The link through which the core's settings sheet lists the GNSS file types of KxGpsType.

#include "app/KxGpsTypeLink.h"
#include "fieldrep/KxGpsType.h"

namespace kxgpstypelinkinstall
{
class RegistryLink : public KxGpsTypeLink
{
public:
    int GetTypeCount() const override { return m_types.GetTypeCount(); }
    unsigned GetType(int index) const override { return m_types.GetType(index); }
    int GetIndex(unsigned type) const override { return m_types.GetIndex(type); }
    QString GetDescription(int index) const override { return m_types.GetDescription(index); }

private:
    KxGpsType m_types;
};
} // namespace kxgpstypelinkinstall

/// Installs the GNSS file types of the geodetic library as the core's KxGpsTypeLink.
void KxGeoInstallGpsTypeLink()
{
    static kxgpstypelinkinstall::RegistryLink link;
    KxGpsTypeLink::Install(&link);
}
