#include "grid/io/office/ZipArchive.h"

#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace zfw {

namespace {

QString zipErrorText(zip_error_t* e) { return QString::fromUtf8(zip_error_strerror(e)); }

// The bytes a buffer source holds; empty when it cannot be read.
QByteArray sourceBytes(zip_source_t* source)
{
    QByteArray out;
    if (zip_source_open(source) != 0)
        return out;
    zip_source_seek(source, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(source);
    zip_source_seek(source, 0, SEEK_SET);
    if (size > 0) {
        out.resize(size);
        if (zip_source_read(source, out.data(), zip_uint64_t(size)) != size)
            out.clear();
    }
    zip_source_close(source);
    return out;
}

}  // namespace

QString resolvePackagePart(const QString& base, QStringView target)
{
    QStringList parts = target.startsWith(u'/') ? QStringList()
                                                : base.split(u'/', Qt::SkipEmptyParts);
    for (const QStringView p : target.split(u'/', Qt::SkipEmptyParts)) {
        if (p == u".")
            continue;
        if (p == u"..") {
            if (parts.isEmpty())
                return {};
            parts.removeLast();
        } else {
            parts << p.toString();
        }
    }
    return parts.join(u'/');
}

ZipReader::ZipReader(ZipLimits limits) : m_limits(limits) {}

ZipReader::~ZipReader()
{
    if (m_zip)
        zip_discard(m_zip);
}

bool ZipReader::open(const QByteArray& bytes, QString* error)
{
    if (m_zip) {
        zip_discard(m_zip);
        m_zip = nullptr;
    }
    m_bytes = bytes;
    m_totalRead = 0;
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(m_bytes.constData(), zip_uint64_t(m_bytes.size()),
                                                 0, &err);
    if (!src) {
        *error = zipErrorText(&err);
        zip_error_fini(&err);
        return false;
    }
    m_zip = zip_open_from_source(src, ZIP_RDONLY, &err);
    if (!m_zip) {
        zip_source_free(src);
        *error = QStringLiteral("not a zip archive (%1)").arg(zipErrorText(&err));
        zip_error_fini(&err);
        return false;
    }
    zip_error_fini(&err);
    if (zip_get_num_entries(m_zip, 0) > m_limits.maxEntries) {
        *error = QStringLiteral("more than %1 zip entries").arg(m_limits.maxEntries);
        zip_discard(m_zip);
        m_zip = nullptr;
        return false;
    }
    return true;
}

QStringList ZipReader::names() const
{
    QStringList list;
    if (!m_zip)
        return list;
    const zip_int64_t n = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < n; ++i)
        if (const char* name = zip_get_name(m_zip, zip_uint64_t(i), 0))
            list << QString::fromUtf8(name);
    return list;
}

bool ZipReader::contains(const QString& name) const
{
    return m_zip && zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

bool ZipReader::read(const QString& name, QByteArray& out, QString* error)
{
    out.clear();
    if (!m_zip) {
        *error = QStringLiteral("no archive open");
        return false;
    }
    const zip_int64_t index = zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0) {
        *error = QStringLiteral("part %1 missing").arg(name);
        return false;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)
        || !(st.valid & ZIP_STAT_COMP_SIZE)) {
        *error = QStringLiteral("part %1 unreadable").arg(name);
        return false;
    }
    const auto declared = qint64(std::min<zip_uint64_t>(st.size, zip_uint64_t(INT64_MAX)));
    if (declared > m_limits.maxEntryBytes || m_totalRead + declared > m_limits.maxTotalBytes) {
        *error = QStringLiteral("part %1 too large (%2 bytes)").arg(name).arg(declared);
        return false;
    }
    const auto packed = qint64(std::min<zip_uint64_t>(st.comp_size, zip_uint64_t(INT64_MAX)));
    if (declared > m_limits.ratioFloor
        && declared / std::max<qint64>(1, packed) > m_limits.maxRatio) {
        *error =
            QStringLiteral("part %1 compressed more than %2 to 1").arg(name).arg(m_limits.maxRatio);
        return false;
    }
    zip_file_t* f = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!f) {
        *error = QStringLiteral("part %1 cannot be opened (%2)")
                     .arg(name, QString::fromUtf8(zip_strerror(m_zip)));
        return false;
    }
    // One byte more than declared is asked for, so that a part longer than its entry says is
    // noticed instead of trusted.
    out.resize(declared + 1);
    qint64 got = 0;
    bool failed = false;
    while (got < out.size()) {
        const zip_int64_t n = zip_fread(f, out.data() + got, zip_uint64_t(out.size() - got));
        if (n < 0) {
            failed = true;
            break;
        }
        if (n == 0)
            break;
        got += n;
    }
    const QString why = failed ? QString::fromUtf8(zip_file_strerror(f)) : QString();
    zip_fclose(f);
    if (failed || got != declared) {
        out.clear();
        *error = failed ? QStringLiteral("part %1 damaged (%2)").arg(name, why)
                        : QStringLiteral("part %1 not of its declared size").arg(name);
        return false;
    }
    out.resize(got);
    m_totalRead += got;
    return true;
}

bool ZipWriter::finish(QByteArray& out, QString* error)
{
    out.clear();
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_t* za = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &err) : nullptr;
    if (!za) {
        if (buffer)
            zip_source_free(buffer);
        *error = zipErrorText(&err);
        zip_error_fini(&err);
        return false;
    }
    zip_error_fini(&err);
    // The buffer outlives the archive: its bytes are the result.
    zip_source_keep(buffer);
    bool ok = true;
    for (const Entry& e : m_entries) {
        zip_source_t* s = zip_source_buffer(za, e.data.constData(), zip_uint64_t(e.data.size()), 0);
        if (!s || zip_file_add(za, e.name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8) < 0) {
            if (s)
                zip_source_free(s);
            ok = false;
            break;
        }
    }
    if (!ok) {
        *error = QString::fromUtf8(zip_strerror(za));
        zip_discard(za);
        zip_source_free(buffer);
        return false;
    }
    if (zip_close(za) != 0) {
        *error = QString::fromUtf8(zip_strerror(za));
        zip_discard(za);
        zip_source_free(buffer);
        return false;
    }
    out = sourceBytes(buffer);
    zip_source_free(buffer);
    if (out.isEmpty()) {
        *error = QStringLiteral("the archive could not be built");
        return false;
    }
    return true;
}

ZipEditor::~ZipEditor()
{
    if (m_zip)
        zip_discard(m_zip);
    if (m_source)
        zip_source_free(m_source);
}

bool ZipEditor::open(const QByteArray& bytes, QString* error)
{
    if (m_zip || m_source) {
        *error = QStringLiteral("an archive is open already");
        return false;
    }
    zip_error_t err;
    zip_error_init(&err);
    // The source's own copy: writing the archive replaces the source's buffers, and libzip
    // frees those it owns.
    void* copy = std::malloc(size_t(std::max<qsizetype>(bytes.size(), 1)));
    if (copy)
        std::memcpy(copy, bytes.constData(), size_t(bytes.size()));
    m_source = copy ? zip_source_buffer_create(copy, zip_uint64_t(bytes.size()), 1, &err) : nullptr;
    if (copy && !m_source)
        std::free(copy);
    if (m_source) {
        // The source outlives the archive: after the close it holds the new bytes.
        zip_source_keep(m_source);
        m_zip = zip_open_from_source(m_source, 0, &err);
    }
    if (!m_zip) {
        *error = QStringLiteral("not a zip archive (%1)").arg(zipErrorText(&err));
        zip_error_fini(&err);
        return false;
    }
    zip_error_fini(&err);
    return true;
}

bool ZipEditor::replace(const QString& name, QByteArray data, QString* error)
{
    if (!m_zip) {
        *error = QStringLiteral("no archive open");
        return false;
    }
    m_data.push_back(std::make_unique<QByteArray>(std::move(data)));
    const QByteArray& d = *m_data.back();
    zip_source_t* s = zip_source_buffer(m_zip, d.constData(), zip_uint64_t(d.size()), 0);
    const QByteArray utf8 = name.toUtf8();
    const zip_int64_t index = zip_name_locate(m_zip, utf8.constData(), 0);
    const bool done = s
                      && (index >= 0
                              ? zip_file_replace(m_zip, zip_uint64_t(index), s, 0) == 0
                              : zip_file_add(m_zip, utf8.constData(), s, ZIP_FL_ENC_UTF_8) >= 0);
    if (!done) {
        if (s)
            zip_source_free(s);
        *error = QStringLiteral("part %1 not written (%2)")
                     .arg(name, QString::fromUtf8(zip_strerror(m_zip)));
        return false;
    }
    return true;
}

bool ZipEditor::remove(const QString& name, QString* error)
{
    const zip_int64_t index = m_zip ? zip_name_locate(m_zip, name.toUtf8().constData(), 0)
                                    : zip_int64_t(-1);
    if (index < 0 || zip_delete(m_zip, zip_uint64_t(index)) != 0) {
        *error = QStringLiteral("part %1 not removed").arg(name);
        return false;
    }
    return true;
}

bool ZipEditor::finish(QByteArray& out, QString* error)
{
    out.clear();
    if (!m_zip) {
        *error = QStringLiteral("no archive open");
        return false;
    }
    if (zip_close(m_zip) != 0) {
        *error = QString::fromUtf8(zip_strerror(m_zip));
        return false;
    }
    m_zip = nullptr;
    out = sourceBytes(m_source);
    if (out.isEmpty()) {
        *error = QStringLiteral("the archive could not be built");
        return false;
    }
    return true;
}

}  // namespace zfw
