#pragma once
// The application object of a benchmark program is made by its main (BenchMain.cpp, or the
// folder's own), so that it ends before static destruction; a fixture shared by several
// benchmarks ends with it (sharedFixture).

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace zfw::bench {

// Stops the run with a message when the program was linked without a main that makes the
// application: the first widget would crash instead.
inline void ensureApp()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    std::fputs("benchmark program without an application object: link BenchMain.cpp\n", stderr);
    std::abort();
}

// The fixture shared by the benchmarks of one program, made by the first that asks for it and
// ended by the application as it ends (its routines run before it takes its windows down). As
// a plain static it ended after the application, which the widgets it holds must not outlive.
template <class T>
T& sharedFixture()
{
    static std::unique_ptr<T> fixture;
    if (!fixture) {
        ensureApp();
        fixture = std::make_unique<T>();
        qAddPostRoutine([] { fixture.reset(); });
    }
    return *fixture;
}

}  // namespace zfw::bench
