/*
 * Passes points to an outside server that computes the transformation between two systems known to
 * it by code numbers. The first Transform() connects: it makes the server through the installed
 * factory, reads the database name and opens the database; the outcome stays in m_state. The two
 * codes are then taken from the datums, and each point is handed over in the requested direction.
 */
#include "datumtrans/KxSHTrans.h"

#include "datumtrans/KxTransDatum.h"
#include "files/KxFolders.h"
#include "refsys/KxOldRefSysFile.h"
#include "refsys/KxRefSystem.h"
#include "utilities/KxServices.h"

#include <QFile>

namespace
{
KxSHTrans::ServerFactory& SHTransFactory()
{
    static KxSHTrans::ServerFactory factory;
    return factory;
}
} // namespace

KxSHTrans::ServerFactory KxSHTrans::SetServerFactory(ServerFactory factory)
{
    // The old factory is moved out before the new one takes its place, so a caller can put it back
    // later.
    ServerFactory previous = std::move(SHTransFactory());
    SHTransFactory() = std::move(factory);
    return previous;
}

KxSHTrans::KxSHTrans(const QString& definition, KxFolders* folders, KxFeedback* feedback)
    : KxDatumTrans(feedback, folders)
{
    ReadStateDefinition(definition, kStateServer);
}

KxSHTrans::~KxSHTrans() = default;


bool KxSHTrans::GetDatabaseName(QString& name) const
{
    KxFolders* folders = Folders();
    if (!folders)
        return false;
    const QString path = folders->GetDatFolder(1) + QStringLiteral("SHTrans.dat");
    if (!QFile::exists(path))
        return false;
    name = KxOldRefSysFile::ReadLines(path).value(0).trimmed();
    return true;
}

int KxSHTrans::Connect()
{
    if (m_state != 0)
        return m_state;
    // Failure is assumed until the database is open. Since a state other than 0 is returned at
    // once, a factory installed after a failed attempt does not help this object.
    m_state = 1;
    m_server.reset();
    if (SHTransFactory())
        m_server = SHTransFactory()();
    if (!m_server) {
        Error(24941);
        return m_state;
    }
    QString name;
    if (!GetDatabaseName(name)) {
        Error(24942);
        return m_state;
    }
    const QString path = Folders()->GetDatFolder(1) + name;
    // The empty name needs its own test: the path would then be the data folder itself, which
    // exists.
    if (name.isEmpty() || !QFile::exists(path)) {
        Error(24943, name);
        return m_state;
    }
    if (!m_server->OpenDatabase(path)) {
        Error(24944, path);
        return m_state;
    }
    m_state = 2;
    return m_state;
}

// System 1 in zone 3 gives 1, but in zone 5 it gives -1, which HasCodes() rejects. System 2 gets a
// code for every zone.
int KxSHTrans::GetCode(const KxTransDatum& datum)
{
    const KxRefSystem* system = datum.GetRefSystem();
    const int number = system ? system->GetNumber() : 0;
    const int zone = datum.GetZone();
    if (number == 2)
        return zone > 0 ? 0 : 5;
    if (number == 1 && zone == 3)
        return 1;
    if (number == 1 && zone == 4)
        return 2;
    return -1;
}

void KxSHTrans::SetCodes(const KxTransDatum& a, const KxTransDatum& b)
{
    // Once both codes are known they stay for the life of the object, whatever datums come later.
    // While one is missing, both are determined anew at the next point.
    if (HasCodes())
        return;
    m_sourceCode = GetCode(a);
    m_targetCode = GetCode(b);
}

int KxSHTrans::Transform(double* pointA, KxTransDatum& datumA, double* pointB, KxTransDatum& datumB, bool forward,
                         const TraceSink&)
{
    if (Connect() != 2)
        return 0;
    SetCodes(datumA, datumB);
    if (!HasCodes())
        return 0;
    // Only east and north are written, so the height of the receiving point keeps its value.
    if (forward)
        m_server->Transform(m_sourceCode, m_targetCode, pointA[0], pointA[1], &pointB[0], &pointB[1]);
    else
        m_server->Transform(m_targetCode, m_sourceCode, pointB[0], pointB[1], &pointA[0], &pointA[1]);
    return 1;
}
