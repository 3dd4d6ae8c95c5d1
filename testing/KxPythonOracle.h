#pragma once
// Runs an oracle script with Debian's python3 (where python3-gdal and python3-ezdxf install), else the first
// python3 on the path, and hands back its output lines. Shared helpers of the scripts lie in testing/oracles.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace kxtest
{
/// Output lines of the script (one per case, empty lines kept). `missing` tells why the oracle cannot run
/// (python3 missing, or the script exits with 2 naming a missing module); `error` why it failed otherwise.
inline QStringList RunPythonOracle(const QString& script, const QStringList& arguments, QString& missing,
                                   QString& error)
{
    QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    if (python.isEmpty()) python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        missing = QStringLiteral("python3 is not installed (tools/deps installs python3-gdal)");
        return {};
    }
    // The scripts share their helpers (kx_ogr) from testing/oracles of the source tree the script lies in.
    QDir root = QFileInfo(script).absoluteDir();
    while (!root.exists(QStringLiteral("testing/oracles")) && root.cdUp()) {
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PYTHONPATH"), root.filePath(QStringLiteral("testing/oracles")));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(python, QStringList{script} + arguments);
    const bool finished = process.waitForFinished(60000);
    if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 2) {
        missing = QString::fromUtf8(process.readAllStandardError()) + QStringLiteral(" (see tools/deps)");
        return {};
    }
    if (!finished || process.exitCode() != 0) {
        error = QStringLiteral("the OGR oracle failed: ") + QString::fromUtf8(process.readAllStandardError());
        return {};
    }
    QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}
} // namespace kxtest
