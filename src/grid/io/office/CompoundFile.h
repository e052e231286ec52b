#pragma once
// Streams of a compound file, the container of legacy .xls workbooks, read from memory. The
// container is treated as hostile: every sector number is checked against the bytes present,
// a chain that loops or ends before its stream does is refused, and no stream is taken larger
// than the file that holds it.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace zfw {

class CompoundFile {
public:
    // Keeps a copy of bytes (shared, not duplicated). False with *error when they are no
    // compound file or its allocation tables or directory are damaged.
    bool open(const QByteArray& bytes, QString* error);
    // The bytes of the stream named name (compared without case) among the root storage's
    // children; false with *error when it is missing or its sectors are damaged.
    bool stream(const QString& name, QByteArray& out, QString* error) const;

private:
    struct Entry {
        QString name;
        int type = 0;  // 1 storage, 2 stream, 5 root
        std::uint32_t left = 0;
        std::uint32_t right = 0;
        std::uint32_t child = 0;
        std::uint32_t start = 0;
        std::uint64_t size = 0;
    };
    // The chain of sectors from start, of the file or (mini) of the mini stream; size < 0
    // reads to the chain's end.
    bool readChain(const std::vector<std::uint32_t>& table, std::uint32_t start, qint64 size,
                   bool mini, QByteArray& out, QString* error) const;

    QByteArray m_bytes;
    int m_sectorBytes = 512;
    std::uint32_t m_cutoff = 4096;  // streams smaller than this live in the mini stream
    std::vector<std::uint32_t> m_fat;
    std::vector<std::uint32_t> m_miniFat;
    std::vector<Entry> m_entries;
    QByteArray m_mini;
};

}  // namespace zfw
