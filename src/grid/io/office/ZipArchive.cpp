/*
 * Wraps libzip for archives held wholly in memory. ZipReader opens a copy of the bytes read only
 * and reads entries one at a time, checking each against the ZipLimits caps before and after
 * inflating it. ZipWriter and ZipEditor both build a fresh archive through openNewArchive and
 * closeNewArchive, which write into a memory buffer kept alive past zip_close so its bytes can be
 * taken afterwards. ZipEditor only records replacements and removals until finish, which copies
 * each untouched entry's compressed bytes from the old archive into the new one, writes the
 * changed data in their place and appends new entries last. resolvePackagePart turns relationship
 * targets into entry names.
 */
#include "grid/io/office/ZipArchive.h"

#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace zfw {

namespace {

// Parts larger than this are compressed at the fastest level.
constexpr qsizetype kFastDeflateFrom = qsizetype(1) << 20;

QString zipErrorText(zip_error_t* e) { return QString::fromUtf8(zip_error_strerror(e)); }

// The bytes a buffer source holds; empty when it cannot be read.
QByteArray sourceBytes(zip_source_t* source)
{
    // The size is found by seeking to the end, since a buffer source has no size of its own; a
    // short read clears the result, and so does a size of 0, which closeNewArchive then reports as
    // a failure.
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

// A new archive written into a buffer of memory that outlives it (its bytes are the result);
// null with *error when libzip fails.
zip_t* openNewArchive(zip_source_t*& buffer, QString* error)
{
    zip_error_t err;
    zip_error_init(&err);
    // The buffer starts empty and grows as the archive is written. zip_source_keep below adds a
    // reference so that zip_close does not free it, and closeNewArchive frees it after taking its
    // bytes.
    buffer = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_t* za = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &err) : nullptr;
    if (!za) {
        if (buffer)
            zip_source_free(buffer);
        *error = zipErrorText(&err);
    } else {
        zip_source_keep(buffer);
    }
    zip_error_fini(&err);
    return za;
}

// Writes the archive (discards it when !ok) and takes its bytes from the buffer.
bool closeNewArchive(zip_t* za, zip_source_t* buffer, bool ok, QByteArray& out, QString* error)
{
    // When ok is false the archive is discarded unwritten, and the buffer is freed here, since the
    // kept reference is the only one left.
    if (!ok || zip_close(za) != 0) {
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

}  // namespace

QString resolvePackagePart(const QString& base, QStringView target)
{
    // An absolute target starts from the root, a relative one from base's segments. With base
    // "xl", "../docProps/app.xml" drops "xl" and gives "docProps/app.xml", while "../../x" steps
    // above the root and gives an empty name. Empty segments are skipped, so "a//b" resolves like
    // "a/b".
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
    // Opening again first drops the earlier archive.
    if (m_zip) {
        zip_discard(m_zip);
        m_zip = nullptr;
    }
    m_bytes = bytes;
    m_totalRead = 0;
    zip_error_t err;
    zip_error_init(&err);
    // The buffer source points into m_bytes without copying, so the member copy must outlive
    // m_zip; m_totalRead restarts, which makes the total cap count per archive.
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
    // Lookup ignores case, as read does, so both find the same entry.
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
    // The unsigned size is clamped before it becomes signed, so a huge declared size cannot turn
    // negative and slip past the limits.
    const auto declared = qint64(std::min<zip_uint64_t>(st.size, zip_uint64_t(INT64_MAX)));
    // Checked on the declared size before anything is inflated; the total adds the parts already
    // read from this archive.
    if (declared > m_limits.maxEntryBytes || m_totalRead + declared > m_limits.maxTotalBytes) {
        *error = QStringLiteral("part %1 too large (%2 bytes)").arg(name).arg(declared);
        return false;
    }
    const auto packed = qint64(std::min<zip_uint64_t>(st.comp_size, zip_uint64_t(INT64_MAX)));
    // With the defaults, a 10 MiB part packed into 50 KiB gives 209 to 1 and is refused, while a
    // 60 KiB part falls under the 64 KiB floor and is not checked. A packed size of 0 counts as 1
    // so the division cannot fail.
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
    // Reads until the buffer is full, end of data or an error. A part that honestly matches its
    // entry stops at declared bytes; one that runs longer fills the extra byte.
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
    // Shorter and longer parts are both refused here, because got must equal declared exactly.
    if (failed || got != declared) {
        out.clear();
        *error = failed ? QStringLiteral("part %1 damaged (%2)").arg(name, why)
                        : QStringLiteral("part %1 not of its declared size").arg(name);
        return false;
    }
    out.resize(got);
    // Only parts read successfully count toward the total cap.
    m_totalRead += got;
    return true;
}

bool ZipWriter::finish(QByteArray& out, QString* error)
{
    out.clear();
    zip_source_t* buffer = nullptr;
    zip_t* za = openNewArchive(buffer, error);
    if (!za)
        return false;
    bool ok = true;
    for (const Entry& e : m_entries) {
        // The source points at e.data without copying; m_entries keeps those bytes alive until
        // closeNewArchive has finished. If zip_file_add fails it has not taken the source, so the
        // source is freed here.
        zip_source_t* s = zip_source_buffer(za, e.data.constData(), zip_uint64_t(e.data.size()), 0);
        if (!s || zip_file_add(za, e.name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8) < 0) {
            if (s)
                zip_source_free(s);
            ok = false;
            break;
        }
    }
    return closeNewArchive(za, buffer, ok, out, error);
}

ZipEditor::~ZipEditor()
{
    if (m_zip)
        zip_discard(m_zip);
}

bool ZipEditor::open(const QByteArray& bytes, QString* error)
{
    // Unlike ZipReader, a second open is refused rather than replacing the first archive.
    if (m_zip) {
        *error = QStringLiteral("an archive is open already");
        return false;
    }
    m_bytes = bytes;
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* source = zip_source_buffer_create(m_bytes.constData(),
                                                    zip_uint64_t(m_bytes.size()), 0, &err);
    // As in ZipReader, the source points into m_bytes, which is why the copy is kept.
    m_zip = source ? zip_open_from_source(source, ZIP_RDONLY, &err) : nullptr;
    if (!m_zip) {
        if (source)
            zip_source_free(source);
        *error = QStringLiteral("not a zip archive (%1)").arg(zipErrorText(&err));
        zip_error_fini(&err);
        return false;
    }
    zip_error_fini(&err);
    return true;
}

ZipEditor::Change* ZipEditor::change(const QString& name)
{
    // A linear search with exact, case-sensitive names, so each name has at most one recorded
    // change.
    for (Change& c : m_changes)
        if (c.name == name)
            return &c;
    return nullptr;
}

bool ZipEditor::replace(const QString& name, QByteArray data, QString* error)
{
    if (!m_zip) {
        *error = QStringLiteral("no archive open");
        return false;
    }
    // A later change to the same name overwrites the earlier one, so replacing after a remove
    // brings the entry back with the new data.
    if (Change* c = change(name))
        *c = {name, false, std::move(data)};
    else
        m_changes.push_back({name, false, std::move(data)});
    return true;
}

bool ZipEditor::remove(const QString& name, QString* error)
{
    // Refused only when the name is neither in the archive (compared case-sensitively) nor waiting
    // to be added; removing a pending added entry cancels it.
    const bool exists = m_zip && zip_name_locate(m_zip, name.toUtf8().constData(), 0) >= 0;
    Change* c = change(name);
    if (!exists && (!c || c->removed)) {
        *error = QStringLiteral("part %1 not removed").arg(name);
        return false;
    }
    if (c)
        *c = {name, true, {}};
    else
        m_changes.push_back({name, true, {}});
    return true;
}

bool ZipEditor::finish(QByteArray& out, QString* error)
{
    out.clear();
    if (!m_zip) {
        *error = QStringLiteral("no archive open");
        return false;
    }
    // A new archive of the entries in their order, each kept one copied with its compressed
    // bytes as they are. Changing the archive where it lay used to take seconds to write a
    // large sheet back, whatever its compression.
    zip_source_t* buffer = nullptr;
    zip_t* za = openNewArchive(buffer, error);
    if (!za)
        return false;
    const auto addData = [&](const Change& c) {
        // The data is referenced, not copied; m_changes stays unchanged until zip_close has read
        // it.
        zip_source_t* s = zip_source_buffer(za, c.data.constData(), zip_uint64_t(c.data.size()), 0);
        const zip_int64_t index = s ? zip_file_add(za, c.name.toUtf8().constData(), s,
                                                   ZIP_FL_ENC_UTF_8)
                                    : -1;
        if (index < 0) {
            if (s)
                zip_source_free(s);
            return false;
        }
        // A large part (a sheet of tens of megabytes) is compressed at the fastest level: the
        // library's default, its best compression, took most of a save's time for a few cells
        // written, for a file a fifth smaller.
        return c.data.size() <= kFastDeflateFrom
               || zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 1) == 0;
    };
    bool ok = true;
    // Marks the changes that matched an existing entry; the others, unless removed, are appended
    // after the loop in the order they were first recorded.
    std::vector<bool> used(m_changes.size(), false);
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; ok && i < count; ++i) {
        const char* raw = zip_get_name(m_zip, zip_uint64_t(i), 0);
        if (!raw) {
            ok = false;
            break;
        }
        const QString name = QString::fromUtf8(raw);
        if (Change* c = change(name)) {
            used[size_t(c - m_changes.data())] = true;
            if (!c->removed)
                ok = addData(*c);
            continue;
        }
        // ZIP_FL_COMPRESSED takes the entry's stored bytes as they are (start 0, length -1 meaning
        // the whole entry), so it is neither inflated nor deflated again.
        zip_source_t* s = zip_source_zip(za, m_zip, zip_uint64_t(i), ZIP_FL_COMPRESSED, 0, -1);
        const zip_int64_t index = s ? zip_file_add(za, raw, s, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (s)
                zip_source_free(s);
            ok = false;
            break;
        }
        // External attributes are carried over for kept entries only; replaced and added entries
        // get libzip's defaults.
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(m_zip, zip_uint64_t(i), 0, &system, &attributes) == 0)
            zip_file_set_external_attributes(za, zip_uint64_t(index), 0, system, attributes);
    }
    for (size_t k = 0; ok && k < m_changes.size(); ++k)
        if (!used[k] && !m_changes[k].removed)
            ok = addData(m_changes[k]);
    int length = 0;
    // The archive comment is copied as raw bytes, keeping its encoding.
    if (const char* comment = zip_get_archive_comment(m_zip, &length, ZIP_FL_ENC_RAW);
        ok && comment && length > 0)
        ok = zip_set_archive_comment(za, comment, zip_uint16_t(length)) == 0;
    // The kept parts are read from the old archive while the new one is written.
    const bool written = closeNewArchive(za, buffer, ok, out, error);
    // m_zip is dropped only now, because zip_close read the kept entries from it. After this the
    // editor holds no archive and can be opened again.
    zip_discard(std::exchange(m_zip, nullptr));
    return written;
}

}  // namespace zfw
