#pragma once
// KxTemporaryHome: HOME and the user's configuration folder (XDG_CONFIG_HOME) inside a temporary folder for the
// lifetime of the object, so that the home and Desktop folders a test sees are its own (the Desktop is then
// HOME/Desktop). The variables are set back at the end.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class KxTemporaryHome
{
public:
    KxTemporaryHome() : m_Home(qgetenv("HOME")), m_Config(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", m_Dir.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (m_Dir.path() + QStringLiteral("/.config")).toLocal8Bit());
    }
    ~KxTemporaryHome()
    {
        qputenv("HOME", m_Home);
        if (m_Config.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_Config);
    }
    KxTemporaryHome(const KxTemporaryHome&) = delete;
    KxTemporaryHome& operator=(const KxTemporaryHome&) = delete;

    QString Path() const { return m_Dir.path(); }

private:
    QTemporaryDir m_Dir;
    QByteArray m_Home;
    QByteArray m_Config;
};
