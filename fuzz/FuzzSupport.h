#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What the fuzz targets share. Every run of a target uses the same slot file
// below one temporary folder made per process, so that a run costs a few
// file operations and nothing more.
namespace Fuzz {

// The input as bytes (a deep copy: the fuzzer's buffer is not ours to keep).
QByteArray input(const std::uint8_t* data, std::size_t size);

// The slot file, named the program's way: an absolute folder followed by
// "DATA\CROSSWORDS\Crossword1.txt", so the readers resolve it as they
// resolve the real ones.
QString slotPath();

// The same file as the file system names it, for code that takes a resolved
// path.
QString slotFileOnDisk();

// Replaces the slot file with exactly `bytes`.
void writeSlotFile(const QByteArray& bytes);

// The slot file as it is on disk now.
QByteArray slotFileBytes();

// Aborts unless the crossword folder holds the slot file alone (no temporary
// file left behind) and the file is byte for byte `expected`: a reader must
// leave the file closed and scrambled, whatever it met inside.
void expectSlotFileIs(const QByteArray& expected, const char* when);

// Prints the reason and aborts, so that libFuzzer keeps the input.
[[noreturn]] void fail(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

} // namespace Fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
