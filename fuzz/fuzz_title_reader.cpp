// The main menu's title reader, SlotFile::readSlotTitle, on any plain text.
// The input is scrambled and stored as the slot file.
//
// The title is checked against the first line cut out independently: bytes
// up to the first Ctrl-Z are the file, the title is the file up to its first
// LF with every CR left out (a CR before the LF is the line end, any other is
// dropped). The file must be left byte for byte as stored. Any bytes make a
// title, so a slot file that exists and is readable must never raise an
// error here.
#include "FuzzSupport.h"

#include "AnsiCodec.h"
#include "GrivloError.h"
#include "Scrambler.h"
#include "SlotFile.h"

namespace {

QByteArray firstLine(const QByteArray& plain)
{
    const qsizetype ctrlZ = plain.indexOf('\x1A');
    QByteArray line = ctrlZ < 0 ? plain : plain.first(ctrlZ);
    const qsizetype lf = line.indexOf('\n');
    if (lf >= 0)
        line.truncate(lf);
    line.replace("\r", "");
    return line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray plain = Fuzz::input(data, size);
    const QByteArray stored = scrambleSlotBytes(plain);
    Fuzz::writeSlotFile(stored);

    QString title;
    try {
        title = SlotFile::readSlotTitle(Fuzz::slotPath());
    } catch (const GrivloError& e) {
        Fuzz::fail("readSlotTitle raised \"%s\"", e.what());
    }
    Fuzz::expectSlotFileIs(stored, "after readSlotTitle");

    const QByteArray expected = firstLine(plain);
    // One character per byte is what a single-byte code page gives.
    if (title.size() != expected.size() || title != AnsiCodec::decode(expected))
        Fuzz::fail("title of %lld characters read, the first line holds %lld bytes",
                   static_cast<long long>(title.size()), static_cast<long long>(expected.size()));
    return 0;
}
