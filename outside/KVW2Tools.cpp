// KVW2Tools: the secondary-member program that the wall-type edition starts
// with its work base path as the only argument.  It reads the hand-over
// file written at that path (version 101), checks its counts against the
// wall-type model's limits, and lists what it read: the axes with their
// spans, the floors with their storey heights, the sub-beam, floor-load,
// slab, section and footing entries.  It designs nothing and writes no
// results.
//
//   KVW2Tools <work base>  shows the list until the window is closed.  With
//                          the environment variable KVW2TOOLS_LIST naming a
//                          file it writes the list there (UTF-8, one line
//                          a row) instead and ends.  With KVW2TOOLS_BEAMGROUP
//                          naming an integer, it writes that integer as
//                          BeamGroup under the key
//                          \SOFTWARE\Tavrel\KelvanePro2\KVW2\Import after a
//                          good read; otherwise it leaves the registry alone.
// Exit codes: 0 read and listed, 1 no argument, 2 the file cannot be opened,
// 3 the file is not a good hand-over file (nothing is listed then), 4 the
// list or the registry value could not be written.
#include "platform/BinaryFile.h"
#include "platform/Registry.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr int kVersion = 101;
constexpr int kMaxAxisIndex = 50;  // 51 axes a direction
constexpr int kMaxFloorIndex = 8;  // 9 floors
constexpr int kMaxListIndex = 50;  // 51 list rows
constexpr int kMaxEntries = 51;    // entries of a name list
constexpr int kMaxFootings = 30;   // continuous footings 1..30
constexpr int kSlabRowBytes = 224; // one floor-load row

const QString kImportKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KVW2\\Import");

// A count outside its range: the file is refused.
class EBadHandOver : public std::runtime_error {
public:
    explicit EBadHandOver(const QString& what) : std::runtime_error(what.toStdString()) {}
};

int CheckedCount(int value, int low, int high, const QString& what) {
    if (value < low || value > high)
        throw EBadHandOver(QStringLiteral("%1が範囲外です (%2)").arg(what).arg(value));
    return value;
}

QString Number(float v) {
    return QString::number(static_cast<double>(v), 'f', 0);
}

// Reads the name list (count, then entries of 11 bytes) and returns its
// entries.
QStringList ReadEntries(kv::TBinaryFile& f, const QString& what) {
    const int n = CheckedCount(f.ReadInt32(), 0, kMaxEntries, what);
    QStringList out;
    for (int i = 0; i < n; ++i) out << f.ReadText(11);
    return out;
}

// The whole file into the lines of the list; raises EBadHandOver or
// EInOutError (a file that ends early).
QStringList ReadHandOver(const QString& path) {
    kv::TBinaryFile f;
    f.OpenRead(path);
    QStringList lines;
    const int version = f.ReadInt16();
    if (version != kVersion) throw EBadHandOver(QStringLiteral("版数が違います (%1)").arg(version));
    const int maxBeam = f.ReadInt32();
    if (maxBeam < 0) throw EBadHandOver(QStringLiteral("梁の数が範囲外です (%1)").arg(maxBeam));
    const int nx = CheckedCount(f.ReadInt32(), 0, kMaxAxisIndex, QStringLiteral("X軸の数"));
    const int ny = CheckedCount(f.ReadInt32(), 0, kMaxAxisIndex, QStringLiteral("Y軸の数"));
    const int nf = CheckedCount(f.ReadInt32(), 0, kMaxFloorIndex, QStringLiteral("階数"));
    std::vector<float> xs(nx + 1), ys(ny + 1), hs(nf + 1);
    f.ReadSingles(xs);
    f.ReadSingles(ys);
    f.ReadSingles(hs);
    QStringList xNames, yNames, floorNames;
    for (int i = 0; i <= nx; ++i) xNames << f.ReadText(5);
    for (int i = 0; i <= ny; ++i) yNames << f.ReadText(5);
    for (int i = 0; i <= nf; ++i) floorNames << f.ReadText(5);
    f.Seek(f.Position() + 39 * 2); // MatOpt: not used here
    const int subRows = CheckedCount(f.ReadInt16(), -1, kMaxListIndex, QStringLiteral("小梁リストの行数"));
    f.Seek(f.Position() + static_cast<qint64>(subRows + 1) * 20 * 2);
    const QStringList subNames = ReadEntries(f, QStringLiteral("小梁の符号の数"));
    const int slabRows = CheckedCount(f.ReadInt16(), -1, kMaxListIndex, QStringLiteral("床荷重リストの行数"));
    QStringList rooms;
    for (int r = 0; r <= slabRows; ++r) {
        const qint64 start = f.Position();
        rooms << f.ReadText(21);
        f.Seek(start + kSlabRowBytes);
    }
    const QStringList slabNames = ReadEntries(f, QStringLiteral("スラブの符号の数"));
    const QStringList wallNames = ReadEntries(f, QStringLiteral("断面の符号の数"));
    f.Seek(f.Position() + 39 * 2); // GlobalOpt: not used here
    const int footings = CheckedCount(f.ReadInt32(), 0, kMaxFootings, QStringLiteral("連続基礎の数"));
    QStringList footNames;
    for (int r = 1; r <= footings; ++r) {
        footNames << f.ReadText(11);
        f.Seek(f.Position() + 10 * 4);
    }
    // A file that ends early has raised by now; it must not go on either.
    if (f.Position() != f.Size())
        throw EBadHandOver(
            QStringLiteral("ファイルの長さが違います (%1 / %2 バイト)").arg(f.Size()).arg(f.Position()));

    lines << QStringLiteral("版数\t%1").arg(version) << QStringLiteral("梁の最大数\t%1").arg(maxBeam);
    float pos = 0;
    for (int i = 0; i <= nx; ++i) {
        if (i > 0) pos += xs[static_cast<std::size_t>(i)];
        lines << QStringLiteral("X軸\t%1\t%2").arg(xNames[i], Number(pos));
    }
    pos = 0;
    for (int i = 0; i <= ny; ++i) {
        if (i > 0) pos += ys[static_cast<std::size_t>(i)];
        lines << QStringLiteral("Y軸\t%1\t%2").arg(yNames[i], Number(pos));
    }
    // Floor f's storey height is entry f + 1; the top floor has none.
    for (int i = 0; i <= nf; ++i)
        lines << QStringLiteral("階\t%1\t%2")
                     .arg(floorNames[i],
                          i < nf ? Number(hs[static_cast<std::size_t>(i + 1)]) : QStringLiteral("-"));
    for (const QString& s : subNames) lines << QStringLiteral("小梁\t") + s;
    for (const QString& r : rooms) lines << QStringLiteral("床荷重\t") + r;
    for (const QString& s : slabNames) lines << QStringLiteral("スラブ\t") + s;
    for (const QString& s : wallNames) lines << QStringLiteral("断面\t") + s;
    for (const QString& s : footNames) lines << QStringLiteral("連続基礎\t") + s;
    return lines;
}

int Fail(const QString& error, int code, bool windows) {
    std::fprintf(stderr, "KVW2Tools: %s\n", error.toUtf8().constData());
    if (windows) QMessageBox::warning(nullptr, QStringLiteral("二次部材の設計"), error);
    return code;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString listFile = qEnvironmentVariable("KVW2TOOLS_LIST");
    const bool windows = listFile.isEmpty();
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1) return Fail(QStringLiteral("作業ファイルのパスを一つ指定してください"), 1, windows);
    const QString path = args.front();
    if (!QFile::exists(path))
        return Fail(QStringLiteral("引渡しファイルが見つかりません: %1").arg(path), 2, windows);

    QStringList lines;
    try {
        lines = ReadHandOver(path);
    } catch (const EBadHandOver& e) {
        return Fail(QStringLiteral("引渡しファイルが正しくありません: ") + QString::fromStdString(e.what()),
                    3, windows);
    } catch (const kv::EInOutError& e) {
        return Fail(QStringLiteral("引渡しファイルを読み込めません: ") + e.Message(), 3, windows);
    }

    const QString group = qEnvironmentVariable("KVW2TOOLS_BEAMGROUP");
    if (!group.isEmpty()) {
        bool ok = false;
        const int value = group.toInt(&ok);
        if (!ok || !kv::WriteRegInt(kImportKey, QStringLiteral("BeamGroup"), value))
            return Fail(QStringLiteral("BeamGroup を書き込めません"), 4, windows);
    }

    if (!windows) {
        QFile out(listFile);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return Fail(QStringLiteral("一覧のファイルを書き込めません"), 4, false);
        for (const QString& l : lines) out.write((l + QLatin1Char('\n')).toUtf8());
        return out.error() == QFileDevice::NoError ? 0 : 4;
    }
    for (const QString& l : lines) std::printf("%s\n", l.toUtf8().constData());
    std::fflush(stdout);
    QDialog window;
    window.setWindowTitle(QStringLiteral("二次部材の設計"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(
        QStringLiteral("引渡しファイルから読み込んだ建物の情報です（設計は行いません）"), &window));
    auto* text = new QPlainTextEdit(&window);
    text->setReadOnly(true);
    text->setPlainText(lines.join(QLatin1Char('\n')));
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &window);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    layout->addWidget(buttons);
    window.resize(560, 480);
    window.exec();
    return 0;
}
