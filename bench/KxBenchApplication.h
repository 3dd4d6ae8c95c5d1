#pragma once
// The offscreen Qt application of a benchmark that makes windows, owned by the program's main: it goes when main
// returns, before the exit handlers. A function-local static application was destroyed by them, after Qt's thread
// storage, and the program crashed at its end.

#include <QApplication>

class KxBenchApplication : public QApplication
{
public:
    KxBenchApplication(int& argc, char** argv) : QApplication(Offscreen(argc), argv) {}

private:
    /// Chooses the offscreen platform (unless one is set) before the application starts; answers `argc`.
    static int& Offscreen(int& argc)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }
};
