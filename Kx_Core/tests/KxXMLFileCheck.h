#pragma once
// What the XML writer tests ask of a written file: xmllint accepts it, and python3's ElementTree reads it; the rows
// of testing/oracles/xml_etree_elements.py (tag, attributes, text per element in document order).

#include "KxPythonOracle.h"
#include "KxTestEnv.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <gtest/gtest.h>

namespace kxtest
{
/// Fails the test when xmllint (`--noout`) refuses the file.
inline void ExpectXmllintAccepts(const QString& path)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    ASSERT_FALSE(xmllint.isEmpty()) << "xmllint is missing";
    QProcess lint;
    lint.start(xmllint, {QStringLiteral("--noout"), path});
    ASSERT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
}

/// Fails the test when xmllint refuses the file or the oracle cannot read it; call it in ASSERT_NO_FATAL_FAILURE.
inline void ReadWithXmllintAndElementTree(const QString& path, QStringList& rows)
{
    ASSERT_NO_FATAL_FAILURE(ExpectXmllintAccepts(path));

    QDir root(DataFolder());
    while (!root.exists(QStringLiteral("testing/oracles")) && root.cdUp()) {
    }
    QString missing, error;
    rows = RunPythonOracle(root.filePath(QStringLiteral("testing/oracles/xml_etree_elements.py")), {path}, missing,
                           error);
    ASSERT_TRUE(missing.isEmpty()) << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
}
} // namespace kxtest
