#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary working folder holding a copy of the program's DATA/ tree
// (with an empty CROSSWORDS/), made the current directory for its lifetime.
class TempWorkspace
{
public:
    TempWorkspace();
    ~TempWorkspace();
    TempWorkspace(const TempWorkspace&) = delete;
    TempWorkspace& operator=(const TempWorkspace&) = delete;

    QString path() const { return dir_.path(); }
    // A file below the workspace, by its path on disk ("DATA/CROSSWORDS/...").
    QString file(const QString& relative) const { return dir_.filePath(relative); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

// A fixture from tests/data.
QByteArray fixture(const QString& name);

// Scrambled with the slot file key, as the program stores it.
QByteArray scrambled(const QByteArray& plain);
QByteArray descrambled(const QByteArray& bytes);

// Slot N's file on disk in the current workspace.
QString slotFileOnDisk(int slot);
