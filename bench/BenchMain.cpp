// Main of the benchmark programs that bring none of their own: the one application object lives
// on main's stack, so it ends when main returns, before static destruction. Kept in a
// function-local static, it was destroyed from the exit handlers after parts of Qt it still
// uses were gone, and every run ended in a crash after printing its figures.

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
