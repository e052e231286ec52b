#include "markup/HtmlAnchor.h"

namespace zfw {

QString CellAnchorTarget(const QString& anchor)
{
    static const QString kPrefix = QStringLiteral("CELL://");
    return anchor.startsWith(kPrefix, Qt::CaseInsensitive) ? anchor.mid(kPrefix.size()) : QString();
}

QUrl SafeAnchorUrl(const QString& anchor)
{
    // Any other anchor went to the shell's "open", which runs programs and opens local files.
    const QUrl url(anchor.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return {};
    const QString scheme = url.scheme().toLower();
    if (scheme == u"mailto")
        return url.path().contains(u'@') ? url : QUrl();
    if ((scheme == u"http" || scheme == u"https") && !url.host().isEmpty())
        return url;
    return {};
}

}  // namespace zfw
