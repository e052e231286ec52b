/*
 * Reads a compound file held in memory. open resets the object, checks the header, and builds the
 * sector allocation table from the header's 109 slots plus the chain of further table-list
 * sectors. It then reads the directory chain into entries and, when the root entry has a size,
 * loads the mini stream and its own allocation table. stream can only find anything after a
 * successful open. It walks the root's children over their left and right links and hands the
 * chosen table, start and size to readChain. readChain serves open and stream alike. Every walk
 * keeps a seen vector, so a repeated sector or entry is refused or skipped rather than followed
 * forever.
 */
#include "grid/io/office/CompoundFile.h"

#include "grid/io/office/LittleEndian.h"

#include <algorithm>
#include <span>

namespace zfw {

namespace {

using le::spanOf;
using le::u16At;
using le::u32At;

// kEndOfChain ends a sector chain; kNoStream is the empty link of a directory entry, which stream
// skips because it lies beyond every index.
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
constexpr int kHeaderBytes = 512;
constexpr int kEntryBytes = 128;
constexpr int kMiniSectorBytes = 64;
// The header itself lists the first 109 allocation table sectors, from offset 76.
constexpr int kHeaderFatSlots = 109;

// Sets *error only when a place is given and returns false, so callers can write return fail(...).
bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

}  // namespace

bool CompoundFile::open(const QByteArray& bytes, QString* error)
{
    *this = CompoundFile();
    // The whole object was reset just before, so a failed open leaves no tables of an earlier file
    // behind.
    m_bytes = bytes;
    const auto data = spanOf(m_bytes);
    if (data.size() < std::size_t(kHeaderBytes)
        || !m_bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return fail(error, QStringLiteral("no compound file"));
    const std::uint16_t major = u16At(data, 26);
    const std::uint16_t shift = u16At(data, 30);
    // Version 3 goes with 512-byte sectors (shift 9) and version 4 with 4096-byte sectors (shift
    // 12). The mini sector shift at offset 32 must be 6, that is 64 bytes, as kMiniSectorBytes
    // assumes.
    if (!((major == 3 && shift == 9) || (major == 4 && shift == 12)) || u16At(data, 32) != 6)
        return fail(error, QStringLiteral("unknown compound file version %1").arg(major));
    m_sectorBytes = 1 << shift;
    // The header fills sector −1, the first whole sector of the file.
    if (data.size() < std::size_t(m_sectorBytes))
        return fail(error, QStringLiteral("compound file header cut short"));
    // Sector n starts at (n + 1) * sector size; a last sector cut short still counts, its
    // missing bytes are refused where a stream needs them.
    const qint64 sectors = (qint64(data.size()) - m_sectorBytes + m_sectorBytes - 1)
                           / m_sectorBytes;
    const std::uint32_t fatSectors = u32At(data, 44);
    const std::uint32_t firstDir = u32At(data, 48);
    m_cutoff = u32At(data, 56);
    const std::uint32_t firstMiniFat = u32At(data, 60);
    const std::uint32_t difatSectors = u32At(data, 72);
    std::uint32_t difat = u32At(data, 68);
    // At least one table sector, and never more than there are sectors to hold them.
    if (fatSectors == 0 || fatSectors > sectors)
        return fail(error, QStringLiteral("%1 allocation table sectors in a file of %2 sectors")
                               .arg(fatSectors)
                               .arg(sectors));

    std::vector<std::uint32_t> fatAt;
    for (int i = 0; i < kHeaderFatSlots && fatAt.size() < fatSectors; ++i)
        fatAt.push_back(u32At(data, 76 + std::size_t(i) * 4));
    // Further table sectors are listed in a chain of their own; each of its sectors is
    // visited once, so a loop ends.
    const int perDifat = m_sectorBytes / 4 - 1;
    std::vector<bool> seenDifat(std::size_t(sectors), false);
    for (std::uint32_t n = 0; fatAt.size() < fatSectors; ++n) {
        // The header's count of list sectors also bounds the walk: a chain longer than it says is
        // refused.
        if (n >= difatSectors || difat >= sectors || seenDifat[difat])
            return fail(error,
                        QStringLiteral("allocation table list damaged at sector %1").arg(difat));
        seenDifat[difat] = true;
        const std::size_t at = std::size_t(difat + 1) * m_sectorBytes;
        if (at + m_sectorBytes > data.size())
            return fail(error, QStringLiteral("allocation table list cut short"));
        for (int i = 0; i < perDifat && fatAt.size() < fatSectors; ++i)
            fatAt.push_back(u32At(data, at + std::size_t(i) * 4));
        difat = u32At(data, at + std::size_t(perDifat) * 4);
    }
    // The table sectors' entries are joined in order, so m_fat[n] is the sector that follows
    // sector n.
    m_fat.reserve(std::size_t(fatSectors) * (m_sectorBytes / 4));
    for (const std::uint32_t s : fatAt) {
        const std::size_t at = (std::size_t(s) + 1) * m_sectorBytes;
        if (s >= sectors || at + m_sectorBytes > data.size())
            return fail(error,
                        QStringLiteral("allocation table sector %1 outside the file").arg(s));
        for (int i = 0; i < m_sectorBytes / 4; ++i)
            m_fat.push_back(u32At(data, at + std::size_t(i) * 4));
    }

    QByteArray dir;
    // Size −1: the directory runs to its chain's end mark. readChain has already filled *error,
    // and this prefixes it.
    if (!readChain(m_fat, firstDir, -1, false, dir, error))
        return fail(error, QStringLiteral("directory: ") + (error ? *error : QString()));
    const auto d = spanOf(dir);
    // Entries are 128 bytes; a partial entry left at the end is ignored.
    for (std::size_t at = 0; at + kEntryBytes <= d.size(); at += kEntryBytes) {
        Entry e;
        const int nameBytes = u16At(d, at + 64);
        e.type = d[at + 66];
        // A name holds at most 31 characters and its terminating NUL; an unused entry's
        // bytes mean nothing, so its name is not read at all. Its length used to be taken as
        // it stood: 32,767 characters for each unused entry of a crafted file took gigabytes.
        if (e.type != 0 && (nameBytes > 64 || nameBytes % 2 != 0))
            return fail(error, QStringLiteral("directory entry %1 has a name of %2 bytes")
                                   .arg(at / kEntryBytes)
                                   .arg(nameBytes));
        // The stored length counts the NUL, so 18 bytes give the 8 characters of "Workbook"; a
        // length of 0 reads no characters.
        if (e.type != 0)
            for (int i = 0; i < nameBytes / 2 - 1; ++i)
                e.name += QChar(u16At(d, at + std::size_t(i) * 2));
        e.left = u32At(d, at + 68);
        e.right = u32At(d, at + 72);
        e.child = u32At(d, at + 76);
        // Offset 116 holds the first sector and 120 the size.
        e.start = u32At(d, at + 116);
        // Version 3 files keep only the low half; old writers left the high half undefined.
        e.size = major == 3 ? u32At(d, at + 120)
                            : (std::uint64_t(u32At(d, at + 124)) << 32) | u32At(d, at + 120);
        m_entries.push_back(std::move(e));
    }
    // Entry 0 must be the root (type 5), since stream starts from its child and open reads the
    // mini stream from it.
    if (m_entries.empty() || m_entries[0].type != 5)
        return fail(error, QStringLiteral("no root entry"));

    const Entry& root = m_entries[0];
    // The root's start and size locate the mini stream in ordinary sectors; its table is read to
    // its chain's end.
    if (root.size > 0) {
        if (root.size > std::uint64_t(data.size()))
            return fail(error, QStringLiteral("mini stream larger than the file"));
        if (!readChain(m_fat, root.start, qint64(root.size), false, m_mini, error))
            return fail(error, QStringLiteral("mini stream: ") + (error ? *error : QString()));
        QByteArray table;
        if (!readChain(m_fat, firstMiniFat, -1, false, table, error))
            return fail(error,
                        QStringLiteral("mini allocation table: ") + (error ? *error : QString()));
        const auto t = spanOf(table);
        m_miniFat.reserve(t.size() / 4);
        for (std::size_t at = 0; at + 4 <= t.size(); at += 4)
            m_miniFat.push_back(u32At(t, at));
    }
    return true;
}

bool CompoundFile::readChain(const std::vector<std::uint32_t>& table, std::uint32_t start,
                             qint64 size, bool mini, QByteArray& out, QString* error) const
{
    out.clear();
    const QByteArray& source = mini ? m_mini : m_bytes;
    const int sectorBytes = mini ? kMiniSectorBytes : m_sectorBytes;
    // Ordinary sector n lies one sector past the header; mini sector n lies at n × 64 within
    // m_mini.
    const qint64 base = mini ? 0 : m_sectorBytes;
    // A size is compared with the bytes at hand before it is reserved, so a huge declared size
    // costs nothing.
    if (size > qint64(source.size()))
        return fail(error, QStringLiteral("stream of %1 bytes in %2").arg(size).arg(source.size()));
    if (size > 0)
        out.reserve(size);
    // Every sector of a chain is visited once: a chain that comes back to a sector loops.
    std::vector<bool> seen(table.size(), false);
    std::uint32_t s = start;
    // A size of 0 reads nothing and never looks at start; a positive size stops once out holds it,
    // taking only part of the last sector.
    while (size < 0 || out.size() < size) {
        if (size < 0 && s == kEndOfChain)
            break;
        // This also catches an end mark or kNoStream met before the stream is complete.
        if (s >= table.size())
            return fail(error, QStringLiteral("chain ends at %1 before its stream does").arg(s));
        if (seen[s])
            return fail(error, QStringLiteral("chain loops at sector %1").arg(s));
        seen[s] = true;
        const qint64 at = base + qint64(s) * sectorBytes;
        const qint64 want = size < 0 ? sectorBytes
                                     : std::min<qint64>(sectorBytes, size - out.size());
        // A cut-short last sector is accepted only when the bytes this stream needs from it are
        // there.
        if (at + want > source.size())
            return fail(error, QStringLiteral("sector %1 outside the file").arg(s));
        out.append(source.constData() + at, want);
        s = table[s];
    }
    return true;
}

bool CompoundFile::stream(const QString& name, QByteArray& out, QString* error) const
{
    out.clear();
    // The root's children form a tree of siblings; each entry is visited once.
    std::vector<bool> seen(m_entries.size(), false);
    // A stack of entry numbers, starting with the root's child and growing by each entry's left
    // and right links.
    std::vector<std::uint32_t> todo{m_entries.empty() ? kNoStream : m_entries[0].child};
    while (!todo.empty()) {
        const std::uint32_t i = todo.back();
        todo.pop_back();
        // Out-of-range links, kNoStream among them, and entries already seen are dropped.
        if (i >= m_entries.size() || seen[i])
            continue;
        seen[i] = true;
        const Entry& e = m_entries[i];
        // Only streams (type 2) match, and the first match found is returned.
        if (e.type == 2 && e.name.compare(name, Qt::CaseInsensitive) == 0) {
            if (e.size > std::uint64_t(m_bytes.size()))
                return fail(error, QStringLiteral("%1: stream of %2 bytes in a file of %3")
                                       .arg(name)
                                       .arg(e.size)
                                       .arg(m_bytes.size()));
            // With the usual cutoff of 4096, a stream of 1,000 bytes is read from the mini stream
            // and one of 4,096 bytes from ordinary sectors.
            const bool mini = e.size < m_cutoff;
            if (!readChain(mini ? m_miniFat : m_fat, e.start, qint64(e.size), mini, out, error))
                return fail(error, name + QStringLiteral(": ") + (error ? *error : QString()));
            return true;
        }
        todo.push_back(e.left);
        todo.push_back(e.right);
    }
    return fail(error, QStringLiteral("no %1 stream").arg(name));
}

}  // namespace zfw
