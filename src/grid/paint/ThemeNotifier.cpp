#include "grid/paint/ThemeNotifier.h"

#include "grid/paint/ExtStyleIF.h"

namespace zfw {

namespace {

// The notifier GetThemeNotifier hands out; it clears itself when its owner deletes it.
QPointer<TThemeNotifier>& currentNotifier()
{
    static QPointer<TThemeNotifier> notifier;
    return notifier;
}

}  // namespace

TThemeNotifier::TThemeNotifier(QObject* AOwner) : QObject(AOwner)
{
    // A watcher exists only for office versions 1 and 2, and GetOfficeVersion is 0 here.
    static_assert(GetOfficeVersion() == 0, "a readable office theme needs a watcher");
}

TThemeNotifier::~TThemeNotifier()
{
    if (currentNotifier() == this)
        currentNotifier() = nullptr;
}

void TThemeNotifier::RegisterWindow(QWidget*) {}

void TThemeNotifier::UnRegisterWindow(QWidget*) {}

TThemeNotifier* GetThemeNotifier(QObject* AOwner)
{
    QPointer<TThemeNotifier>& notifier = currentNotifier();
    if (!notifier)
        notifier = new TThemeNotifier(AOwner);
    return notifier;
}

}  // namespace zfw
