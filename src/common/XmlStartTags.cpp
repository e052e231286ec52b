#include "common/XmlStartTags.h"

#include <QString>
#include <QStringDecoder>

namespace zfw {

namespace {

// Only the units that matter to XML's syntax are looked at: quoted values, comments,
// character data and processing instructions may hold any equals sign. Unit is a byte of an
// ASCII-compatible encoding or a UTF-16 code unit; columns count characters.
template <typename Unit>
std::optional<XmlTextPosition> crowdedStartTag(const Unit* p, qsizetype n, int maxAttributes)
{
    const auto at = [&](qsizetype i, const char* s) {
        for (qsizetype k = 0; s[k]; ++k)
            if (i + k >= n || p[i + k] != Unit(s[k]))
                return false;
        return true;
    };
    enum { Text, Skip, Tag } state = Text;
    const char* skipEnd = "";
    Unit quote = 0;
    int count = 0;
    qint64 line = 1, column = 0, tagLine = 0, tagColumn = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const Unit c = p[i];
        switch (state) {
        case Text:
            if (c != Unit('<'))
                break;
            state = Skip;
            if (at(i, "<!--"))
                skipEnd = "-->";
            else if (at(i, "<![CDATA["))
                skipEnd = "]]>";
            else if (at(i, "<?"))
                skipEnd = "?>";
            else if (at(i, "<!") || at(i, "</"))
                skipEnd = ">";
            else {
                state = Tag;
                quote = 0;
                count = 0;
                tagLine = line;
                tagColumn = column + 1;
            }
            break;
        case Skip:
            // The rest of the terminator is read as text, where it means nothing.
            if (at(i, skipEnd))
                state = Text;
            break;
        case Tag:
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == Unit('"') || c == Unit('\'')) {
                quote = c;
            } else if (c == Unit('=')) {
                if (++count > maxAttributes)
                    return XmlTextPosition{tagLine, tagColumn};
            } else if (c == Unit('>')) {
                state = Text;
            }
            break;
        }
        if (c == Unit('\n')) {
            ++line;
            column = 0;
        } else if constexpr (sizeof(Unit) == 1) {
            if ((uchar(c) & 0xC0) != 0x80)  // not a UTF-8 continuation byte
                ++column;
        } else if ((c & 0xFC00) != 0xDC00) {  // not the second half of a surrogate pair
            ++column;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<XmlTextPosition> findCrowdedStartTag(const QByteArray& bytes, int maxAttributes)
{
    const bool le = bytes.startsWith("\xff\xfe") || bytes.startsWith(QByteArray("<\0", 2));
    const bool be = bytes.startsWith("\xfe\xff") || bytes.startsWith(QByteArray("\0<", 2));
    if (le || be) {
        QStringDecoder decode(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        const QString text = decode(bytes);
        return crowdedStartTag(text.utf16(), text.size(), maxAttributes);
    }
    return crowdedStartTag(bytes.constData(), bytes.size(), maxAttributes);
}

}  // namespace zfw
