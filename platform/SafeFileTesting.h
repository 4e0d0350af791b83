#pragma once

// For tests only: faults the next save meets, for the maker's own tests that
// save through the form. Every other test hands a failing device to the
// functions of SafeFile.h; TempWorkspace disarms these when a test ends.

#include <QtGlobal>

namespace SafeFile {

struct Faults
{
    // A disk that fills up after so many bytes.
    qint64 failAfterBytes = -1;
    // A file that cannot be created.
    bool failCreate = false;
    // createNew on a file system without RENAME_NOREPLACE: the hard link.
    bool withoutRenameNoReplace = false;
};
Faults& testFaults();

} // namespace SafeFile
