#include "grid/io/office/GuardedXml.h"

#include "common/XmlStartTags.h"

#include <optional>

namespace zfw {

namespace {

constexpr int kMaxDepth = 64;
// Workbook elements carry a dozen attributes at most (a root element its namespace
// declarations too). The XML reader's duplicate check grows with the square of the count, so a
// crowded tag is refused before the reader sees the part.
constexpr int kMaxAttributes = 256;

}  // namespace

GuardedXml::GuardedXml(const QByteArray& bytes) : m_xml(bytes) { refuseCrowdedStartTag(bytes); }

GuardedXml::GuardedXml(QIODevice* device, const QByteArray& bytes) : m_xml(device)
{
    refuseCrowdedStartTag(bytes);
}

void GuardedXml::refuseCrowdedStartTag(const QByteArray& bytes)
{
    if (const std::optional<XmlTextPosition> at = findCrowdedStartTag(bytes, kMaxAttributes))
        m_fault = QStringLiteral(
                      "line %1, column %2: a start tag holds more than %3 "
                      "attributes")
                      .arg(at->line)
                      .arg(at->column)
                      .arg(kMaxAttributes);
}

void GuardedXml::setReaderFault()
{
    m_fault =
        QStringLiteral("XML error at line %1: %2").arg(m_xml.lineNumber()).arg(m_xml.errorString());
}

bool GuardedXml::next()
{
    if (failed())
        return false;
    while (!m_xml.atEnd()) {
        switch (m_xml.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            m_fault = QStringLiteral("document type declarations are not read");
            return false;
        case QXmlStreamReader::StartElement:
            if (++m_depth > kMaxDepth) {
                m_fault = QStringLiteral("elements nested more than %1 deep").arg(kMaxDepth);
                return false;
            }
            return true;
        case QXmlStreamReader::EndElement: --m_depth; return true;
        case QXmlStreamReader::Characters: return true;
        case QXmlStreamReader::Invalid: setReaderFault(); return false;
        default: break;
        }
    }
    if (m_xml.hasError())
        setReaderFault();
    return false;
}

QString GuardedXml::attrAnyNs(QStringView local) const
{
    for (const QXmlStreamAttribute& a : m_xml.attributes())
        if (a.name() == local)
            return a.value().toString();
    return {};
}

}  // namespace zfw
