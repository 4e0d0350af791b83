// The main menu's title reader, SlotFile::readSlotTitle, on any plain text.
// The input is scrambled and stored as the slot file.
//
// The title is checked against the first line cut out independently: bytes
// up to the first Ctrl-Z are the file, the title is the file up to its first
// LF with every CR left out (a CR before the LF is the line end, any other is
// dropped). The file must be descrambled when `fileClosed` runs and scrambled
// byte for byte as stored afterwards. Any bytes make a title, so a slot file
// that exists and is readable must never raise an error here.
#include "FuzzSupport.h"

#include "AnsiCodec.h"
#include "GrivloError.h"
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
    const QByteArray stored = Fuzz::scrambled(plain);
    Fuzz::writeSlotFile(stored);

    int titles = 0;
    int closings = 0;
    QString title;
    try {
        SlotFile::readSlotTitle(
            Fuzz::slotPath(),
            [&](const QString& t) {
                if (closings != 0)
                    Fuzz::fail("the title came after the file was closed");
                ++titles;
                title = t;
            },
            [&] {
                ++closings;
                if (Fuzz::slotFileBytes() != plain)
                    Fuzz::fail("the file was not the plain text when it was closed");
            });
    } catch (const GrivloError& e) {
        Fuzz::fail("readSlotTitle raised \"%s\"", e.what());
    }
    Fuzz::expectSlotFileIs(stored, "after readSlotTitle");

    if (titles != 1 || closings != 1)
        Fuzz::fail("%d titles and %d closings reported", titles, closings);
    const QByteArray expected = firstLine(plain);
    // One character per byte is what a single-byte code page gives.
    if (title.size() != expected.size() || title != AnsiCodec::decode(expected))
        Fuzz::fail("title of %lld characters read, the first line holds %lld bytes",
                   static_cast<long long>(title.size()), static_cast<long long>(expected.size()));
    return 0;
}
