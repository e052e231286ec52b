#include "grid/paint/ThemeNotifier.h"

#include "grid/paint/ExtStyleIF.h"

#include <QCoreApplication>
#include <QPointer>

namespace zfw {

namespace {

// The form that owns a new notifier: the asking object's window (there is no main form to
// prefer), or the root of a plain object tree.
QObject* ownerForm(QObject* AOwner)
{
    if (auto* widget = qobject_cast<QWidget*>(AOwner))
        return widget->window();
    QObject* top = AOwner;
    while (top && top->parent())
        top = top->parent();
    return top;
}

// Kept by the application object: the program's one notifier, null again once its owner
// took it away.
class ThemeNotifierHolder : public QObject {
public:
    explicit ThemeNotifierHolder(QObject* app) : QObject(app) {}
    QPointer<TThemeNotifier> notifier;
};

ThemeNotifierHolder* holderOf(QCoreApplication* app)
{
    // The holder has no meta-object of its own, so a typed child search would take any child
    // for one; the dynamic type tells.
    for (QObject* child : app->children())
        if (auto* holder = dynamic_cast<ThemeNotifierHolder*>(child))
            return holder;
    return new ThemeNotifierHolder(app);
}

}  // namespace

TThemeNotifier::TThemeNotifier(QObject* AOwner) : QObject(AOwner)
{
    // A watcher exists only for office versions 1 and 2, and GetOfficeVersion is 0 here.
    static_assert(GetOfficeVersion() == 0, "a readable office theme needs a watcher");
}

TThemeNotifier::~TThemeNotifier() = default;

void TThemeNotifier::RegisterWindow(QWidget*) {}

void TThemeNotifier::UnRegisterWindow(QWidget*) {}

TThemeNotifier* GetThemeNotifier(QObject* AOwner)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return new TThemeNotifier(ownerForm(AOwner));
    ThemeNotifierHolder* holder = holderOf(app);
    if (!holder->notifier) {
        QObject* owner = ownerForm(AOwner);
        holder->notifier = new TThemeNotifier(owner ? owner : app);
    }
    return holder->notifier;
}

}  // namespace zfw
