// Entry point of the configurator: builds the main window (the others at their first use),
// shows it and runs the event loop until it closes.

#include "platform/DataRoot.h"
#include "platform/Form.h"
#include "shell/UZandovericoFirmWare.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zandoveric-configurator"));
    QApplication::setOrganizationName(QStringLiteral("Zandoveric"));

    const QString root = zfw::resolveDataRoot(QCoreApplication::applicationDirPath());
    std::unique_ptr<zfw::TFZandovericoFirmWare> main(zfw::createApplicationWindows(root));
    zfw::fitToScreen(*main);
    zfw::centreOnScreen(*main);
    main->show();
    // The window's frame is known once it shows.
    zfw::fitToScreen(*main);
    return app.exec();
}
