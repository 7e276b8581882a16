#pragma once
// The state of every menu item and button of a main window, one line each
// (kind, object name, text, enabled, visible, checked), sorted, so that two
// windows or two moments of one window compare line by line.  A window's
// state test writes it after each page and mode and compares it with the
// state recorded in tests/data; KV_WRITE_WINDOW_STATE=1 records it anew.
#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace kvtest {

inline QStringList WindowState(const QWidget& window) {
    auto flags = [](bool enabled, bool visible, bool checkable, bool checked) {
        QString f;
        f += QLatin1Char(enabled ? 'E' : '-');
        f += QLatin1Char(visible ? 'V' : '-');
        f += QLatin1Char(checkable ? (checked ? 'C' : 'c') : '-');
        return f;
    };
    QStringList lines;
    for (const QAction* a : window.findChildren<QAction*>()) {
        if (a->isSeparator() && a->objectName().isEmpty()) continue;
        QString kind = QStringLiteral("A");
        if (a->menu()) kind = QStringLiteral("M");
        lines << QStringLiteral("%1|%2|%3|%4").arg(kind, a->objectName(), a->text(),
                                                  flags(a->isEnabled(), a->isVisible(), a->isCheckable(), a->isChecked()));
    }
    for (const QAbstractButton* b : window.findChildren<QAbstractButton*>())
        lines << QStringLiteral("B|%1|%2|%3").arg(b->objectName(), b->text(),
                                                 flags(b->isEnabled(), !b->isHidden(), b->isCheckable(), b->isChecked()));
    lines.sort();
    return lines;
}

// Appends the state of window after step to log.
inline void AddWindowState(QStringList& log, const QWidget& window, const QString& step) {
    log << QStringLiteral("== ") + step;
    log << WindowState(window);
}

// Compares log with the recorded state in file (UTF-8, one line each).
inline void ExpectRecordedState(const QStringList& log, const QString& file) {
    if (qEnvironmentVariableIntValue("KV_WRITE_WINDOW_STATE") == 1) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
        out.write((log.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        return;
    }
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
    const QStringList recorded = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QString step;
    const qsizetype n = std::max(recorded.size(), log.size());
    int shown = 0;
    for (qsizetype i = 0; i < n && shown < 20; ++i) {
        const QString want = recorded.value(i), got = log.value(i);
        if (want.startsWith(QStringLiteral("== "))) step = want;
        if (want != got) {
            ADD_FAILURE() << step.toStdString() << "\n  recorded: " << want.toStdString()
                          << "\n  now:      " << got.toStdString();
            ++shown;
        }
    }
}

} // namespace kvtest
