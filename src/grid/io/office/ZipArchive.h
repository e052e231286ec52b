#pragma once
// Zip containers of .xlsx and .docx files, in memory. The reader treats the archive as
// hostile: it caps the number of entries, the size of each entry and of all read together, and
// the compression ratio, and reads no byte beyond an entry's declared size.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <vector>

struct zip;
struct zip_source;

namespace zfw {

struct ZipLimits {
    int maxEntries = 10000;
    qint64 maxEntryBytes = qint64(512) << 20;
    qint64 maxTotalBytes = qint64(1) << 30;
    // Uncompressed bytes per compressed byte; entries below ratioFloor bytes are not checked
    // (tiny parts compress well without being bombs).
    qint64 maxRatio = 100;
    qint64 ratioFloor = qint64(64) << 10;
};

// The name of the part a package relationship's target names: "worksheets/sheet1.xml" relative
// to the folder `base` ("xl"), "/xl/..." from the archive's root; "." stays, ".." steps up.
// Empty when the target would leave the archive.
QString resolvePackagePart(const QString& base, QStringView target);

class ZipReader {
public:
    explicit ZipReader(ZipLimits limits = {});
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Keeps a copy of bytes. False with *error when it is no zip archive or breaks a limit.
    bool open(const QByteArray& bytes, QString* error);
    // Entry names in archive order.
    QStringList names() const;
    bool contains(const QString& name) const;
    // The entry's uncompressed bytes; false with *error when it is missing, damaged, or
    // breaks a limit.
    bool read(const QString& name, QByteArray& out, QString* error);

private:
    ZipLimits m_limits;
    QByteArray m_bytes;
    zip* m_zip = nullptr;
    qint64 m_totalRead = 0;
};

// Builds an archive in memory; entries are written in the order added.
class ZipWriter {
public:
    void add(const QString& name, QByteArray data) { m_entries.push_back({name, std::move(data)}); }
    // The archive's bytes; false with *error when libzip fails.
    bool finish(QByteArray& out, QString* error);

private:
    struct Entry {
        QString name;
        QByteArray data;
    };
    std::vector<Entry> m_entries;
};

// Changes some entries of an existing archive and gives the archive's new bytes; an entry not
// replaced or removed keeps its compressed bytes as they were (it is copied, not inflated and
// deflated again), and the entries keep their order, added ones last.
class ZipEditor {
public:
    ZipEditor() = default;
    ~ZipEditor();
    ZipEditor(const ZipEditor&) = delete;
    ZipEditor& operator=(const ZipEditor&) = delete;

    // Works on a copy of bytes. False with *error when it is no zip archive.
    bool open(const QByteArray& bytes, QString* error);
    // The entry's new bytes; an entry of that name (exactly) that does not exist is added.
    bool replace(const QString& name, QByteArray data, QString* error);
    bool remove(const QString& name, QString* error);
    // The archive's bytes with the changes; false with *error when libzip fails.
    bool finish(QByteArray& out, QString* error);

private:
    struct Change {
        QString name;
        bool removed = false;
        QByteArray data;
    };
    Change* change(const QString& name);

    QByteArray m_bytes;
    zip* m_zip = nullptr;  // the archive as it was, read only
    std::vector<Change> m_changes;
};

}  // namespace zfw
