#pragma once
// The XML reading both the workbook reader and the in-place sheet writer do, under one set of
// guards, so that a part one of them refuses the other refuses too, with the same message: a
// document type declaration (the way to entity bombs), nesting deeper than 64 elements or a
// start tag with more than 256 attributes stops the read.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QXmlStreamReader>

namespace zfw {

class GuardedXml {
public:
    // Reads bytes as they come from the archive.
    explicit GuardedXml(const QByteArray& bytes);
    // Reads device a piece at a time; bytes are what it holds, which the attribute count is
    // taken of.
    GuardedXml(QIODevice* device, const QByteArray& bytes);

    // The next start tag, end tag or text; false at the end of the document or on a fault (see
    // failed()).
    bool next();
    bool failed() const { return !m_fault.isEmpty(); }
    // Without the part's name; the caller knows it.
    const QString& fault() const { return m_fault; }
    // Stops the read with why as its fault.
    void fail(const QString& why) { m_fault = why; }
    // The elements open: at a start tag its own included, at an end tag its own no longer.
    int depth() const { return m_depth; }
    bool isStart() const { return m_xml.isStartElement(); }
    bool isEnd() const { return m_xml.isEndElement(); }
    bool isText() const { return m_xml.isCharacters(); }
    QStringView name() const { return m_xml.name(); }
    QStringView text() const { return m_xml.text(); }
    QStringView attr(const char* name) const
    {
        return m_xml.attributes().value(QLatin1StringView(name));
    }
    // The value of an attribute of that name in any namespace ("r:id").
    QString attrAnyNs(QStringView local) const;
    const QXmlStreamReader& reader() const { return m_xml; }

private:
    void refuseCrowdedStartTag(const QByteArray& bytes);
    void setReaderFault();

    QXmlStreamReader m_xml;
    QString m_fault;
    int m_depth = 0;
};

}  // namespace zfw
