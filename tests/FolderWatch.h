#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// What happens in a folder that is more than reading: on Linux every event
// inotify reports (a file opened for writing and closed, modified, created,
// renamed, removed or its attributes changed); on Windows every entry whose
// name, size, time of change or content differs from when the watch began.
class FolderWatch
{
public:
    explicit FolderWatch(const QString& folder);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // What changed since the watch began, one line each; empty when nothing.
    QStringList changes() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
