#pragma once
// The warnings Qt's message handler sees while a WarningLog lives: a test that expects a
// caller to be told of a bad request reads them here.

#include <QStringList>
#include <QtGlobal>

namespace zfw::test {

class WarningLog {
public:
    WarningLog() : m_previous(qInstallMessageHandler(&WarningLog::collect)) { messages().clear(); }
    ~WarningLog() { qInstallMessageHandler(m_previous); }
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;
    static QStringList& messages()
    {
        static QStringList list;
        return list;
    }

private:
    static void collect(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg)
            messages().append(text);
    }
    QtMessageHandler m_previous;
};

}  // namespace zfw::test
