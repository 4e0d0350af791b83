#include "FolderWatch.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#else
#include <sys/inotify.h>
#include <unistd.h>
#endif

#ifdef Q_OS_WIN

namespace {

QMap<QString, QString> snapshot(const QString& folder)
{
    QMap<QString, QString> entries;
    const QFileInfoList all
        = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : all) {
        QString state = QStringLiteral("%1 %2 %3")
                            .arg(info.size())
                            .arg(info.lastModified().toMSecsSinceEpoch())
                            .arg(int(info.permissions()));
        QFile file(info.filePath());
        if (info.isFile() && file.open(QIODevice::ReadOnly))
            state += QLatin1Char(' ') + QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
        entries.insert(info.fileName(), state);
    }
    return entries;
}

} // namespace

struct FolderWatch::State
{
    QString folder;
    QMap<QString, QString> before;
};

FolderWatch::FolderWatch(const QString& folder)
    : state_(new State{folder, snapshot(folder)})
{
}

FolderWatch::~FolderWatch() = default;

QStringList FolderWatch::changes() const
{
    const QMap<QString, QString> now = snapshot(state_->folder);
    QStringList seen;
    for (auto it = state_->before.cbegin(); it != state_->before.cend(); ++it) {
        if (!now.contains(it.key()))
            seen << QStringLiteral("removed %1").arg(it.key());
        else if (now.value(it.key()) != it.value())
            seen << QStringLiteral("changed %1").arg(it.key());
    }
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (!state_->before.contains(it.key()))
            seen << QStringLiteral("created %1").arg(it.key());
    }
    return seen;
}

#else

struct FolderWatch::State
{
    int fd = -1;
};

namespace {
constexpr quint32 Watched = IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_ATTRIB;
}

FolderWatch::FolderWatch(const QString& folder)
    : state_(new State{inotify_init1(IN_NONBLOCK | IN_CLOEXEC)})
{
    if (state_->fd < 0 || inotify_add_watch(state_->fd, QFile::encodeName(folder).constData(), Watched) < 0)
        qFatal("cannot watch %s", qPrintable(folder));
}

FolderWatch::~FolderWatch()
{
    ::close(state_->fd);
}

QStringList FolderWatch::changes() const
{
    QStringList seen;
    alignas(inotify_event) char buffer[4096];
    qsizetype n = 0;
    while ((n = ::read(state_->fd, buffer, sizeof buffer)) > 0) {
        for (char* p = buffer; p < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(p);
            seen << QStringLiteral("%1 on %2")
                        .arg(event->mask, 0, 16)
                        .arg(QString::fromLocal8Bit(event->len ? event->name : ""));
            p += sizeof(inotify_event) + event->len;
        }
    }
    return seen;
}

#endif
