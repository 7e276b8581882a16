// The installed default tables: every shape line passes the size check of
// the section editors, and the binary tables hold a count and whole records.
#include "common/TextNumbers.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The tables are read from the source tree; the tests run in tests/.
QString TablePath(const QString& name) {
    return QDir::current().absoluteFilePath("../data/KV6/" + name);
}

} // namespace

TEST(DefaultTables, ShapeListsPassTheSizeCheck) {
    struct Case {
        const char* file;
        int stars1;
        int stars2;
    };
    const Case cases[] = {
        {"ShapeH.lst", 3, 4}, {"ShapeBox.lst", 2, 3}, {"ShapePip.lst", 1, 1}, {"ShapePipe.lst", 1, 1}};
    kv::TBoxAnswerer answerer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QFile file(TablePath(c.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        int sizes = 0;
        while (!file.atEnd()) {
            const QString line = QString::fromLatin1(file.readLine()).trimmed();
            if (line.size() < 3 || line.startsWith("//")) continue;
            std::array<float, 6> values{};
            EXPECT_TRUE(kv::ParseSizeText(line, c.stars1, c.stars2, false, values)) << line.toStdString();
            ++sizes;
        }
        EXPECT_GT(sizes, 20);
    }
    EXPECT_TRUE(answerer.Boxes().empty());
}

TEST(DefaultTables, BinaryTablesHoldWholeRecords) {
    struct Case {
        const char* file;
        int recordBytes;
    };
    for (const Case& c :
         {Case{"Joint-400N.tbl", 88}, Case{"Joint-490N.tbl", 88}, Case{"BaseProduct.tbl", 251}}) {
        SCOPED_TRACE(c.file);
        QFile file(TablePath(c.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ASSERT_GE(bytes.size(), 4);
        const qint32 count = qFromLittleEndian<qint32>(bytes.constData());
        EXPECT_GE(count, 0);
        EXPECT_EQ(bytes.size(), 4 + count * c.recordBytes);
    }
}
