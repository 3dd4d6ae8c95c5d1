#pragma once
// KxVisAllRecorder: a stand-in for VIS-All's automation objects that writes each call made on them into one log, in
// the order made, and can refuse one call. Objects are named after the interface they were queried for ("app" for
// the application, "second" for the second interface, "slotN" for an object got from method N); they live as long
// as the recorder, so a test can give the exporter an object and read the log after the exporter released it.
//
//     KxVisAllRecorder vis;
//     exporter.Attach(vis.Make("app"), vis.Make("second"));
//     ... the exporter's destructor ...
//     EXPECT_EQ(vis.Log(), QStringList{"app.Release", "second.Release"});

#include "visall/KxVisAllAutomation.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class KxVisAllRecorder
{
public:
    KxVisAllRecorder();
    ~KxVisAllRecorder();
    KxVisAllRecorder(const KxVisAllRecorder&) = delete;
    KxVisAllRecorder& operator=(const KxVisAllRecorder&) = delete;

    /// A new object of the name.
    KxVisAllAutomation* Make(const QString& name);
    /// The calls made so far, as "name.QueryInterface {IID}", "name.GetObject 7", "name.Call 7 0", "name.Release".
    const QStringList& Log() const { return m_log; }
    /// Makes the call whose log line equals the text throw KxVisAllError (after it is logged).
    void Refuse(const QString& line) { m_refused = line; }
    /// References given out and not given back, over all objects.
    int OpenReferences() const { return m_openReferences; }

private:
    class Object;
    void Record(const QString& line, const QString& name);

    std::vector<std::unique_ptr<Object>> m_objects;
    QStringList m_log;
    QString m_refused;
    int m_openReferences = 0;
};
