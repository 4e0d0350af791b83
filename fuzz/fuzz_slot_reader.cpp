// The player's reader, SlotFile::readSlot, on damaged slot files.
//
// One source, two targets, because the two ways in mutate different things:
//  - fuzz_slot_reader: the input is the plain text; it is scrambled with the
//    slot key and stored, so the fuzzer's mutations land on the lines and
//    numbers the reader parses.
//  - fuzz_slot_descramble (GRIVLO_FUZZ_DESCRAMBLE): the input is the file on
//    disk. The cipher chains each byte into the next, so one mutated byte
//    descrambles into a different tail: the reader meets arbitrary bytes, and
//    must leave any file unchanged.
// Keeping them apart gives each its own corpus of real files (plain texts and
// scrambled slot files) without a mode byte in front.
//
// Besides "no crash, only GrivloError", each run checks that the slot file is
// left alone and byte for byte as stored, that the reader handed the target
// exactly what it returned, and that a crossword it read is written back by
// formatSlot into a file that reads as the same crossword.
#include "FuzzSupport.h"

#include "GrivloError.h"
#include "Limits.h"
#include "Scrambler.h"
#include "SlotFile.h"

namespace {

// Behaves as the player does: a cell list of countX x countY entries, and an
// index error for a cell it does not hold.
class PlayerTarget : public SlotFile::LoadTarget
{
public:
    qint64 cells = 0;
    int grids = 0;
    qsizetype wordsLoaded = 0;
    qsizetype cellsShown = 0;
    qsizetype cellsOfLoadedWords = 0;

    void buildGrid(qint32 countX, qint32 countY) override
    {
        if (++grids != 1)
            Fuzz::fail("buildGrid called %d times", grids);
        if (countX > 0 && countY > 0) {
            if (countX > Limits::MaxGridSide || countY > Limits::MaxGridSide)
                Fuzz::fail("a grid of %d x %d reached the player", countX, countY);
            cells = qint64(countX) * countY;
        }
    }

    void showCell(qint32 tag) override
    {
        if (grids != 1)
            Fuzz::fail("a cell shown before the grid was built");
        checkListIndex(tag, cells);
        ++cellsShown;
    }

    void wordLoaded(qsizetype index, const CW& word) override
    {
        if (index != wordsLoaded)
            Fuzz::fail("word %lld handed over as word %lld", static_cast<long long>(wordsLoaded),
                       static_cast<long long>(index));
        ++wordsLoaded;
        cellsOfLoadedWords += word.Cells.size();
        if (cellsOfLoadedWords != cellsShown)
            Fuzz::fail("word %lld has %lld cells, %lld were shown", static_cast<long long>(index),
                       static_cast<long long>(word.Cells.size()),
                       static_cast<long long>(cellsShown - (cellsOfLoadedWords - word.Cells.size())));
    }
};

struct Loaded
{
    qint32 countX = 0;
    qint32 countY = 0;
    WordList words;
};

// Reads the stored file; false when the reader refused it with its error.
bool load(const QByteArray& stored, Loaded& loaded, PlayerTarget& target)
{
    Fuzz::writeSlotFile(stored);
    bool ok = false;
    try {
        SlotFile::readSlot(Fuzz::slotPath(), loaded.countX, loaded.countY, loaded.words, target);
        ok = true;
    } catch (const GrivloError&) { }
    Fuzz::expectSlotFileIs(stored, "after readSlot");
    return ok;
}

void checkLoaded(const Loaded& loaded, const PlayerTarget& target)
{
    if (target.grids != 1)
        Fuzz::fail("a crossword was read without a grid");
    if (loaded.words.size() != target.wordsLoaded)
        Fuzz::fail("%lld words returned, %lld handed over", static_cast<long long>(loaded.words.size()),
                   static_cast<long long>(target.wordsLoaded));
    if (loaded.words.size() > Limits::MaxWords)
        Fuzz::fail("%lld words passed the bound", static_cast<long long>(loaded.words.size()));
    qint64 total = 0;
    for (const CW& word : loaded.words) {
        total += word.Cells.size();
        for (const XY& cell : word.Cells) {
            if (cell.tag < 0 || cell.tag >= target.cells)
                Fuzz::fail("cell %d of a grid of %lld cells was accepted", cell.tag,
                           static_cast<long long>(target.cells));
        }
    }
    if (total > Limits::MaxTotalWordCells)
        Fuzz::fail("%lld word cells passed the bound", static_cast<long long>(total));
}

QByteArray format(const Loaded& loaded)
{
    WordList words = loaded.words;
    for (CW& word : words)
        word.l = qint32(word.Cells.size()); // committed, as the player's words are
    return SlotFile::formatSlot(QString(), loaded.countX, loaded.countY, words, words.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = Fuzz::input(data, size);
#ifdef GRIVLO_FUZZ_DESCRAMBLE
    const QByteArray stored = input;
#else
    const QByteArray stored = scrambleSlotBytes(input);
#endif

    Loaded first;
    PlayerTarget firstTarget;
    if (!load(stored, first, firstTarget))
        return 0;
    checkLoaded(first, firstTarget);

    // What was read must survive being written and read again. Texts may
    // change once on the way (a byte the code page lacks comes back as "?"),
    // so it is the written forms that must agree.
    const QByteArray written = format(first);
    Loaded second;
    PlayerTarget secondTarget;
    if (!load(scrambleSlotBytes(written), second, secondTarget))
        Fuzz::fail("a crossword that was read could not be read back once written");
    checkLoaded(second, secondTarget);
    if (second.countX != first.countX || second.countY != first.countY)
        Fuzz::fail("the grid %d x %d read back as %d x %d", first.countX, first.countY, second.countX, second.countY);
    if (format(second) != written)
        Fuzz::fail("a crossword read back differs from the one written");
    return 0;
}
