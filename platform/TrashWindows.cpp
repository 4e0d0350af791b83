#include "Trash.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>
#include <shellapi.h>

namespace Trash {

QString homeTrash()
{
    // The Recycle Bin belongs to each disk, not to a folder of the user's.
    return QString();
}

bool moveToTrash(const QString& path)
{
    const QFileInfo source(path);
    if (!source.isFile())
        return false;
    const QString native = QDir::toNativeSeparators(source.absoluteFilePath());

    // A disk without a Recycle Bin (a stick, a network share) would have the
    // file erased for good: refused here, so that the user is asked instead.
    const QString disk = QDir::toNativeSeparators(source.absoluteDir().rootPath());
    SHQUERYRBINFO bin{};
    bin.cbSize = sizeof bin;
    if (FAILED(SHQueryRecycleBinW(reinterpret_cast<const wchar_t*>(disk.utf16()), &bin)))
        return false;

    // The shell's operation takes a list of names, each ended by a nul, the
    // list by one more.
    std::wstring from = native.toStdWString();
    from.push_back(L'\0');
    from.push_back(L'\0');
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    // Where Windows would still erase it (a file too large for the bin), its
    // own warning asks first.
    operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI | FOF_WANTNUKEWARNING;
    if (SHFileOperationW(&operation) != 0 || operation.fAnyOperationsAborted)
        return false;
    return !QFileInfo::exists(source.absoluteFilePath());
}

} // namespace Trash
