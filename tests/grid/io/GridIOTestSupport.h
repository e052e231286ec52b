#pragma once
// A small grid for the exchange tests: a store, its GridOps and the exchange over them.

#include "grid/io/GridExchange.h"
#include "grid/io/TextCodec.h"

#include "support/CaseName.h"
#include "support/Files.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zfw::test {

struct IOGrid {
    explicit IOGrid(int cols = 4, int rows = 3) : store(cols, rows), ops(store), io(ops) {}
    CellStore store;
    GridOps ops;
    GridExchange io;

    // Row-major texts; a row shorter than the grid leaves the rest empty.
    void fill(const std::vector<std::vector<QString>>& rows)
    {
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; c < int(rows[r].size()); ++c)
                store.SetCellEx(c, r, rows[r][c]);
    }
    std::vector<std::vector<QString>> texts() const
    {
        std::vector<std::vector<QString>> t(store.RowCount());
        for (int r = 0; r < store.RowCount(); ++r)
            for (int c = 0; c < store.TotalColCount(); ++c)
                t[r].push_back(store.GetCellEx(c, r));
        return t;
    }
};

inline QString goldenPath(const QString& name)
{
    return QStringLiteral(ZFW_TEST_DATA_DIR "/grid/io/") + name;
}

// Compares with the golden file; with ZFW_UPDATE_GOLDEN set, writes it instead.
inline void expectGolden(const QString& name, const QByteArray& actual)
{
    const QString path = goldenPath(name);
    if (qEnvironmentVariableIsSet("ZFW_UPDATE_GOLDEN")) {
        ASSERT_TRUE(writeFile(path, actual));
    }
    const QByteArray expected = readFile(path);
    ASSERT_FALSE(expected.isEmpty()) << "missing golden " << path.toStdString();
    EXPECT_EQ(actual.toHex(' ').toStdString(), expected.toHex(' ').toStdString())
        << name.toStdString();
}

}  // namespace zfw::test
