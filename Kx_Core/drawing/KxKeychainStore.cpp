/*
 * Reads and writes passwords by running asynchronous keychain jobs as blocking calls. Read and
 * Write each build a job on the stack, give it the shared service name and a key made from user
 * and host, and leave the waiting to KeychainRun.
 */
#include "drawing/KxKeychainStore.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace
{
const QString& KeychainServiceName()
{
    static const QString name = QStringLiteral("KxSuite WMS");
    return name;
}

QString KeychainKey(const QString& host, const QString& user)
{
    // Only the host is lowered: "plan" on "SRV1" gives "plan@srv1".
    return user + u'@' + host.toLower();
}

/// Runs the job to its end; false when it failed or no application runs the loop.
bool KeychainRun(QKeychain::Job& job)
{
    if (!QCoreApplication::instance()) return false;
    // The job lives on the caller's stack, so it must not delete itself.
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    return job.error() == QKeychain::NoError;
}
} // namespace

bool KxKeychainStore::Read(const QString& host, const QString& user, QString& password)
{
    QKeychain::ReadPasswordJob job(KeychainServiceName());
    job.setKey(KeychainKey(host, user));
    if (!KeychainRun(job)) return false;
    // The password is assigned only after success; otherwise the caller's value stays.
    password = job.textData();
    return true;
}

bool KxKeychainStore::Write(const QString& host, const QString& user, const QString& password)
{
    QKeychain::WritePasswordJob job(KeychainServiceName());
    job.setKey(KeychainKey(host, user));
    job.setTextData(password);
    return KeychainRun(job);
}
