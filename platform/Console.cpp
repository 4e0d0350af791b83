/*
 * Gives the command-line modes their arguments and their output. On Windows, arguments come from
 * the wide command line, and text goes to the console as UTF-16 or to a file or pipe as UTF-8.
 * Elsewhere, both go through the local 8-bit encoding. write() looks up the standard handles each
 * time it is called, so it prints into a parent console only once attachToParent() has run.
 */
#include "Console.h"

#include <QByteArray>
#include <QtGlobal>
#include <QString>

#ifdef Q_OS_WIN
#include <windows.h>
#include <shellapi.h>
#endif

namespace Console {

QStringList arguments(int argc, char* argv[])
{
    QStringList words;
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    int count = 0;
    // CommandLineToArgvW splits the whole command line itself, so argc and argv go unused. Entry
    // 0, the program's name, is skipped, and the array is freed with LocalFree. If the call fails,
    // the list stays empty.
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            words << QString::fromWCharArray(wide[i]);
        LocalFree(wide);
    }
#else
    for (int i = 1; i < argc; ++i)
        words << QString::fromLocal8Bit(argv[i]);
#endif
    return words;
}

void write(std::FILE* stream, QStringView text)
{
#ifdef Q_OS_WIN
    // Flushing first keeps anything still buffered in the C stream ahead of the text written
    // straight to the handle.
    std::fflush(stream);
    const HANDLE handle = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return; // started without any console or file to print into
    DWORD mode = 0;
    // GetConsoleMode succeeds only on a console, so a file or a pipe falls through to UTF-8 bytes
    // below.
    if (GetConsoleMode(handle, &mode)) {
        // Lines end as the console expects them.
        const QString lines = text.toString().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        DWORD written = 0;
        // The length is counted in UTF-16 units, which is what WriteConsoleW expects.
        WriteConsoleW(handle, reinterpret_cast<const wchar_t*>(lines.utf16()), DWORD(lines.size()), &written, nullptr);
        return;
    }
    const QByteArray bytes = text.toUtf8();
    DWORD written = 0;
    WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
#else
    const QByteArray bytes = text.toString().toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
#endif
}

void preferHeadlessPlatform()
{
#ifndef Q_OS_WIN
    // An empty value counts as unset, so it is replaced too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
}

void attachToParent()
{
#ifdef Q_OS_WIN
    // Only where no console or redirected handle came with the start.
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    // With no output handle and no parent console, nothing changes, and write() then prints
    // nothing.
    if ((out == nullptr || out == INVALID_HANDLE_VALUE) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        // The handles the program started with were empty; the console's
        // are taken now.
        SetStdHandle(STD_OUTPUT_HANDLE, CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                                    OPEN_EXISTING, 0, nullptr));
        SetStdHandle(STD_ERROR_HANDLE, CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                                   OPEN_EXISTING, 0, nullptr));
    }
#endif
}

} // namespace Console
