/*
 * Turns the bytes of an ipuz file into a Crossword: read strips the old "ipuz(...)" wrapper,
 * parses the JSON and hands the root object to a Reader. Reader::read runs its steps in a fixed
 * order: kind, title, dimensions, the puzzle grid with its numbered cells, the clue lists, and
 * then the placement of explicit cells, which needs the grid and every clue read first. Each clue
 * becomes an Entry that holds grid indexes. Letters are taken from the solution only when the
 * words are built, and each cell is checked once and cached. Any input it cannot hold ends the
 * whole read through refuse, which throws GrivloError, so no partial crossword is returned.
 */
#include "Ipuz.h"

#include "AnsiCodec.h"
#include "GrivloError.h"
#include "IpuzHtmlText.h"
#include "Limits.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace Ipuz {
namespace {

    [[noreturn]] void refuse(const QString& reason)
    {
        // Every refusal shares one prefix, so the caller can show any reason the same way.
        throw GrivloError(QStringLiteral("Файл ipuz не импортирован: %1").arg(reason));
    }

    // An integer held by a JSON number or a string of digits; nothing for
    // fractions, huge values and other text.
    std::optional<qint64> integerOf(const QJsonValue& value)
    {
        if (value.isDouble()) {
            const double number = value.toDouble();
            // The bound keeps the double an exact integer, well within qint64: 3.0 gives 3, while
            // 3.5, NaN or 2e15 give nothing.
            if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) <= 1e12)
                return qint64(number);
            return std::nullopt;
        }
        if (value.isString()) {
            bool ok = false;
            // Strings are trimmed first, so " 12 " reads as 12; the same bound as for numbers
            // applies.
            const qint64 number = value.toString().trimmed().toLongLong(&ok);
            if (ok && number >= -1000000000000LL && number <= 1000000000000LL)
                return number;
        }
        return std::nullopt;
    }

    QString cellText(qint64 column, qint64 row)
    {
        // Column and row are counted from 0 here and shown counted from 1.
        return QStringLiteral("клетке в столбце %1, строке %2")
            .arg(QString::number(column + 1), QString::number(row + 1));
    }

    enum class CellKind { Null, Block, Open };

    struct GridCell
    {
        CellKind kind = CellKind::Null;
        qint64 number = 0; // 0: none shown
    };

    class Reader
    {
    public:
        // root is held by reference, so the object must outlive the Reader; Ipuz::read builds the
        // Reader as a temporary within a single return.
        Reader(const QJsonObject& root, const QString& fileName, AnsiCodec::Replacements* replaced)
            : root_(root)
            , fileName_(fileName)
            , replaced_(replaced)
        { }

        Crossword read();

    private:
        struct Entry
        {
            std::optional<qint64> number;
            int rank = 2; // Across, Down, the others
            QString list;
            QString clue;
            bool explicitCells = false;
            // Kept unconverted until placeExplicitCells knows whether the file counts from 0 or
            // from 1.
            QList<QPair<qint64, qint64>> raw; // explicit [x, y] as written
            QVector<qint32> cells; // grid indexes (row * width + column)
        };

        void checkKind() const;
        void readDimensions();
        void readPuzzle();
        GridCell cellOf(const QJsonValue& value, bool inner = false) const;
        void readClues();
        void addEntry(const QJsonValue& value, const QString& list, int rank);
        void walk(Entry& entry) const;
        void placeExplicitCells();
        QString letterAt(qint32 index);
        QString label(const Entry& entry) const;

        bool isOpen(qint64 column, qint64 row) const
        {
            // Coordinates off the grid, block cells and null cells all count as closed: a closed
            // cell ends a walk and rules out an explicit cell.
            return column >= 0 && row >= 0 && column < width_ && row < height_
                && grid_.at(row * width_ + column).kind == CellKind::Open;
        }

        const QJsonObject& root_;
        QString fileName_;
        AnsiCodec::Replacements* replaced_;
        qint32 width_ = 0;
        qint32 height_ = 0;
        QString block_ = QStringLiteral("#");
        QString empty_ = QStringLiteral("0");
        QVector<GridCell> grid_;
        QHash<qint64, qint32> numbered_; // number -> first cell showing it
        QJsonArray solution_;
        // Empty until letterAt fills a cell, so a cell shared by two words is checked against the
        // solution only once.
        QVector<std::optional<QString>> letters_; // checked letters, by grid index
        QList<Entry> entries_;
        // Explicit cells are summed as the clues are read, so an oversized file is refused before
        // its cells are stored.
        qint64 rawCells_ = 0;
    };

    void Reader::checkKind() const
    {
        const QJsonValue kind = root_.value(QStringLiteral("kind"));
        // kind may be one string or a list. Each entry is tried with https treated as http, and
        // the prefix match also accepts anything after "crossword", such as "#1".
        QJsonArray kinds = kind.isArray() ? kind.toArray() : QJsonArray{kind};
        for (const QJsonValue& value : kinds) {
            QString text = value.toString();
            text.replace(QStringLiteral("https://"), QStringLiteral("http://"));
            if (text.startsWith(QStringLiteral("http://ipuz.org/crossword")))
                return;
        }
        refuse(QStringLiteral("это не кроссворд ipuz (в поле kind нет http://ipuz.org/crossword)"));
    }

    void Reader::readDimensions()
    {
        const QJsonObject dimensions = root_.value(QStringLiteral("dimensions")).toObject();
        const std::optional<qint64> width = integerOf(dimensions.value(QStringLiteral("width")));
        const std::optional<qint64> height = integerOf(dimensions.value(QStringLiteral("height")));
        // A missing, fractional or non-positive size is refused here, before any grid is
        // allocated.
        if (!width || !height || *width <= 0 || *height <= 0)
            refuse(QStringLiteral("в нём нет размеров сетки (dimensions)"));
        if (*width > Limits::MaxGridSide || *height > Limits::MaxGridSide) {
            refuse(QStringLiteral("сетка %1 × %2 больше допустимой: не более %3 клеток по каждой оси")
                       .arg(QString::number(*width), QString::number(*height), QString::number(Limits::MaxGridSide)));
        }
        width_ = qint32(*width);
        height_ = qint32(*height);
    }

    GridCell Reader::cellOf(const QJsonValue& value, bool inner) const
    {
        GridCell cell;
        switch (value.type()) {
        case QJsonValue::Null:
        case QJsonValue::Undefined:
            return cell;
        // A style object is unwrapped only once: inner stops the recursion, and any other object
        // counts as an open cell.
        case QJsonValue::Object:
            // A styled cell: {"cell": what the cell is, "style": ...}.
            if (!inner && value.toObject().contains(QStringLiteral("cell")))
                return cellOf(value.toObject().value(QStringLiteral("cell")), true);
            cell.kind = CellKind::Open;
            return cell;
        case QJsonValue::String: {
            const QString text = value.toString();
            // The block marker comes from the file (default "#"), so a file may use another
            // string.
            if (text == block_) {
                cell.kind = CellKind::Block;
                return cell;
            }
            cell.kind = CellKind::Open;
            // The empty marker (default "0") gives an open cell with no number; other text that
            // reads as a positive integer becomes the number, and any other text leaves the cell
            // open without one.
            if (text != empty_) {
                const std::optional<qint64> number = integerOf(value);
                if (number && *number > 0)
                    cell.number = *number;
            }
            return cell;
        }
        case QJsonValue::Double: {
            cell.kind = CellKind::Open;
            const std::optional<qint64> number = integerOf(value);
            // A numeric cell equal to the empty marker shows no number; readPuzzle turns a numeric
            // marker into text so that this comparison works.
            if (number && *number > 0 && QString::number(*number) != empty_)
                cell.number = *number;
            return cell;
        }
        default:
            cell.kind = CellKind::Open;
            return cell;
        }
    }

    void Reader::readPuzzle()
    {
        const QJsonValue block = root_.value(QStringLiteral("block"));
        if (block.isString())
            block_ = block.toString();
        // A numeric empty marker becomes text, so 0 and "0" match the same cells.
        const QJsonValue empty = root_.value(QStringLiteral("empty"));
        if (empty.isString())
            empty_ = empty.toString();
        else if (const std::optional<qint64> number = integerOf(empty); empty.isDouble() && number)
            empty_ = QString::number(*number);

        const QJsonValue puzzle = root_.value(QStringLiteral("puzzle"));
        if (!puzzle.isArray())
            refuse(QStringLiteral("в нём нет сетки кроссворда (puzzle)"));
        const QJsonValue solution = root_.value(QStringLiteral("solution"));
        if (!solution.isArray())
            refuse(QStringLiteral("в нём нет решения (solution), а Grivlo хранит кроссворд вместе с ответами"));
        // Only the top array is checked now; the letter of each cell is checked later, by
        // letterAt.
        solution_ = solution.toArray();

        // Rows and cells past the sizes are left alone; missing ones are null.
        const QJsonArray rows = puzzle.toArray();
        // Cells that are not listed stay Null from the resize, so a short row leaves the rest of
        // its cells closed.
        grid_.resize(qsizetype(width_) * height_);
        letters_.resize(grid_.size());
        for (qint32 row = 0; row < height_ && row < rows.size(); ++row) {
            const QJsonArray cells = rows.at(row).toArray();
            for (qint32 column = 0; column < width_ && column < cells.size(); ++column) {
                const qint32 index = row * width_ + column;
                grid_[index] = cellOf(cells.at(column));
                // When a number is shown twice, the first cell in reading order keeps it.
                if (grid_[index].number > 0 && !numbered_.contains(grid_[index].number))
                    numbered_.insert(grid_[index].number, index);
            }
        }
    }

    QString Reader::label(const Entry& entry) const
    {
        // One arg() of all the parts: a list named "Diag %1" stays as it is.
        return entry.number ? QStringLiteral("%1 %2").arg(entry.list, QString::number(*entry.number))
                            : QStringLiteral("%1 (без номера)").arg(entry.list);
    }

    void Reader::addEntry(const QJsonValue& value, const QString& list, int rank)
    {
        // Counted before each entry is added, so the list never grows past MaxWords.
        if (entries_.size() >= Limits::MaxWords)
            refuse(QStringLiteral("в нём больше %1 подсказок").arg(Limits::MaxWords));
        Entry entry;
        entry.list = list;
        entry.rank = rank;
        QJsonValue cells;
        // An array entry is [number, clue] and never has explicit cells; a bare string is a clue
        // with no number.
        if (value.isArray()) {
            const QJsonArray parts = value.toArray();
            entry.number = integerOf(parts.at(0));
            entry.clue = parts.at(1).toString();
        } else if (value.isObject()) {
            const QJsonObject object = value.toObject();
            entry.number = integerOf(object.value(QStringLiteral("number")));
            entry.clue = object.value(QStringLiteral("clue")).toString();
            cells = object.value(QStringLiteral("cells"));
        } else {
            entry.clue = value.toString();
        }
        // HTML goes first; then characters outside Windows-1251 are replaced and counted in
        // replaced_.
        entry.clue = AnsiCodec::fitted(plainText(entry.clue), replaced_);

        const QJsonArray cellList = cells.toArray();
        // In Across and Down, an empty cells array falls back to walking from the number. In any
        // other list the cells are the only way to place the word, so an empty list is refused
        // below.
        entry.explicitCells = cells.isArray() && (!cellList.isEmpty() || rank == 2);
        // A word of no cells would be right whatever the solver types.
        if (entry.explicitCells && cellList.isEmpty())
            refuse(QStringLiteral("у подсказки %1 пустой список клеток (cells)").arg(label(entry)));
        if (entry.explicitCells) {
            if (cellList.size() > Limits::MaxWordCells)
                refuse(QStringLiteral("в слове %1 больше %2 клеток")
                           .arg(label(entry), QString::number(Limits::MaxWordCells)));
            rawCells_ += cellList.size();
            if (rawCells_ > Limits::MaxTotalWordCells)
                refuse(QStringLiteral("во всех словах вместе больше %1 клеток").arg(Limits::MaxTotalWordCells));
            for (const QJsonValue& cell : cellList) {
                const QJsonArray pair = cell.toArray();
                const std::optional<qint64> x = integerOf(pair.at(0));
                const std::optional<qint64> y = integerOf(pair.at(1));
                // Checked after both coordinates are read: a cell that is not an array reads as an
                // empty array, whose missing elements give no integer.
                if (!cell.isArray() || !x || !y)
                    refuse(QStringLiteral("клетка подсказки %1 записана не парой чисел [x, y]").arg(label(entry)));
                entry.raw.append({*x, *y});
            }
        } else {
            // Walked at once, so readPuzzle must already have recorded the numbered cells.
            walk(entry);
        }
        entries_.append(std::move(entry));
    }

    // The standard clue: from the cell showing its number, along its
    // direction up to a block, a null cell or the edge.
    void Reader::walk(Entry& entry) const
    {
        // Only Across and Down have a direction to walk.
        if (entry.rank == 2) {
            refuse(QStringLiteral("у подсказки %1 нет списка клеток, а по направлению «%2» их не найти")
                       .arg(label(entry), entry.list));
        }
        if (!entry.number)
            refuse(QStringLiteral("у подсказки %1 нет ни номера, ни списка клеток").arg(label(entry)));
        const auto start = numbered_.constFind(*entry.number);
        if (start == numbered_.constEnd())
            refuse(
                QStringLiteral("номера %1 из списка %2 нет в сетке").arg(QString::number(*entry.number), entry.list));
        // cellOf gives numbers only to open cells, so a walked word has at least one cell.
        // Example: number 4 at index 7 on a grid 5 wide starts at column 2, row 1.
        qint64 column = *start % width_;
        qint64 row = *start / width_;
        while (isOpen(column, row)) {
            entry.cells.append(qint32(row * width_ + column));
            // Across goes right and Down goes down; the first closed cell ends the word.
            if (entry.rank == 0)
                ++column;
            else
                ++row;
        }
    }

    // The ipuz text counts columns and rows from 1, and some programs write
    // them from 0. Of the two readings that keep every cell on the grid,
    // the one under which more clues start at the cell showing their number
    // wins; a tie goes to the written rule.
    void Reader::placeExplicitCells()
    {
        struct Reading
        {
            qint64 base = 1;
            bool fits = true;
            QString fault;
            int starts = 0;
        };
        // Reading 0 takes base 1 as the ipuz text counts; reading 1 takes base 0.
        QList<Reading> readings(2);
        readings[1].base = 0;
        bool any = false;
        for (Reading& reading : readings) {
            for (const Entry& entry : std::as_const(entries_)) {
                if (!entry.explicitCells)
                    continue;
                any = true;
                for (const auto& [x, y] : entry.raw) {
                    // Example with base 1 on a grid 5 wide: [3, 2] is column 2, row 1, grid index
                    // 7.
                    const qint64 column = x - reading.base;
                    const qint64 row = y - reading.base;
                    if (isOpen(column, row))
                        continue;
                    reading.fits = false;
                    const QString where = QStringLiteral("клетка [%1, %2] подсказки %3")
                                              .arg(QString::number(x), QString::number(y), label(entry));
                    if (column < 0 || row < 0 || column >= width_ || row >= height_)
                        reading.fault = QStringLiteral("%1 вне сетки %2 × %3")
                                            .arg(where, QString::number(width_), QString::number(height_));
                    else if (grid_.at(row * width_ + column).kind == CellKind::Block)
                        reading.fault = QStringLiteral("%1 попадает на чёрную клетку").arg(where);
                    else
                        reading.fault = QStringLiteral("%1 попадает на место вне сетки (null)").arg(where);
                    // One failing cell rules out this reading, and only its first fault is kept
                    // for the message.
                    break;
                }
                if (!reading.fits)
                    break;
                // Only a word's first cell is compared with the number shown there, which scores
                // how well this reading lines the words up.
                if (entry.number && !entry.raw.isEmpty()) {
                    const qint64 index
                        = (entry.raw.first().second - reading.base) * width_ + (entry.raw.first().first - reading.base);
                    if (grid_.at(index).number == *entry.number)
                        ++reading.starts;
                }
            }
        }
        // With no explicit cells there is nothing to score or refuse.
        if (!any)
            return;
        const Reading* chosen = nullptr;
        for (const Reading& reading : readings) {
            // Strictly greater, so a tie leaves the base-1 reading, which comes first.
            if (reading.fits && (!chosen || reading.starts > chosen->starts))
                chosen = &reading;
        }
        if (!chosen)
            refuse(readings.first().fault);
        for (Entry& entry : entries_) {
            if (!entry.explicitCells)
                continue;
            for (const auto& [x, y] : entry.raw)
                entry.cells.append(qint32((y - chosen->base) * width_ + (x - chosen->base)));
        }
    }

    // The letter of a word cell from the solution, checked once per cell.
    QString Reader::letterAt(qint32 index)
    {
        // A cached letter passed every check below before it was stored.
        if (letters_.at(index))
            return *letters_.at(index);
        const qint32 column = index % width_;
        const qint32 row = index / width_;
        // A missing solution row or cell reads as undefined and is refused below as having no
        // letter.
        QJsonValue value = solution_.at(row).toArray().at(column);
        // A solution cell may be an object whose value holds the letter.
        if (value.isObject())
            value = value.toObject().value(QStringLiteral("value"));
        QString letter;
        if (value.isString())
            letter = value.toString();
        else if (const std::optional<qint64> number = integerOf(value); value.isDouble() && number)
            letter = QString::number(*number);
        if (letter.isEmpty() || letter.trimmed().isEmpty())
            refuse(QStringLiteral("в решении нет буквы для клетки в столбце %1, строке %2")
                       .arg(QString::number(column + 1), QString::number(row + 1)));
        // A surrogate pair is one character in two QChars, so it passes this test and is refused
        // by the next one.
        if (letter.size() > 1 && !(letter.size() == 2 && letter.at(0).isHighSurrogate())) {
            refuse(QStringLiteral("в %1 больше одной буквы («%2»): такие клетки (ребусы) Grivlo не поддерживает")
                       .arg(cellText(column, row), letter.left(40)));
        }
        // Encoding to Windows-1251 and decoding back must give the same letter; a character that
        // does not survive the round trip cannot go into a slot file.
        if (letter.size() > 1 || AnsiCodec::decode(AnsiCodec::encode(letter)) != letter) {
            refuse(QStringLiteral("буквы «%1» в %2 нет в кодировке Windows-1251, в которой Grivlo хранит кроссворды")
                       .arg(letter, cellText(column, row)));
        }
        // A non-printing single character, such as a control code, is treated as a missing letter.
        if (!letter.at(0).isPrint())
            refuse(QStringLiteral("в решении нет буквы для клетки в столбце %1, строке %2")
                       .arg(QString::number(column + 1), QString::number(row + 1)));
        letters_[index] = letter;
        return letter;
    }

    void Reader::readClues()
    {
        const QJsonValue clues = root_.value(QStringLiteral("clues"));
        if (!clues.isObject())
            refuse(QStringLiteral("в нём нет подсказок (clues)"));
        const QJsonObject lists = clues.toObject();
        for (auto it = lists.constBegin(); it != lists.constEnd(); ++it) {
            // Members that are not arrays are skipped rather than refused.
            if (!it.value().isArray())
                continue;
            // The direction is the key up to its first colon, trimmed and lower-cased: "Across:
            // Theme" ranks as Across, and "Diagonal" gets rank 2.
            const QString direction = it.key().section(QLatin1Char(':'), 0, 0).trimmed().toLower();
            const int rank = direction == QStringLiteral("across") ? 0 : direction == QStringLiteral("down") ? 1 : 2;
            for (const QJsonValue& value : it.value().toArray())
                addEntry(value, it.key(), rank);
        }
        // Lists that were all skipped or empty also end here.
        if (entries_.isEmpty())
            refuse(QStringLiteral("в нём нет ни одной подсказки, а кроссворд без слов нечего решать"));
    }

    Crossword Reader::read()
    {
        checkKind();
        // Before the clues, so that the replacements are told in reading order.
        QString title = plainText(root_.value(QStringLiteral("title")).toString());
        if (title.trimmed().isEmpty())
            title = plainText(fileName_);
        title = AnsiCodec::fitted(title, replaced_);
        readDimensions();
        readPuzzle();
        readClues();
        placeExplicitCells();

        // Counted again because walked words are not included in rawCells_.
        qint64 total = 0;
        for (const Entry& entry : std::as_const(entries_)) {
            total += entry.cells.size();
            if (total > Limits::MaxTotalWordCells)
                refuse(QStringLiteral("во всех словах вместе больше %1 клеток").arg(Limits::MaxTotalWordCells));
        }

        // The player numbers words by their order: by number, across before
        // down, the rest as listed.
        QList<qsizetype> order(entries_.size());
        std::iota(order.begin(), order.end(), 0);
        // Example: Down 1, Across 1, Across 2 and an unnumbered clue from another list end as
        // Across 1, Down 1, Across 2, then the unnumbered clue.
        std::stable_sort(order.begin(), order.end(), [this](qsizetype a, qsizetype b) {
            const Entry& left = entries_.at(a);
            const Entry& right = entries_.at(b);
            if (left.number.has_value() != right.number.has_value())
                return left.number.has_value();
            if (left.number && *left.number != *right.number)
                return *left.number < *right.number;
            return left.rank < right.rank;
        });

        Crossword crossword;
        crossword.title = title;
        crossword.countX = width_;
        crossword.countY = height_;
        crossword.words.reserve(entries_.size());
        for (qsizetype i : order) {
            const Entry& entry = entries_.at(i);
            CW word;
            word.Cells.reserve(entry.cells.size());
            for (qint32 index : entry.cells) {
                const qint32 column = index % width_;
                const qint32 row = index / width_;
                // The value is counted column by column: on a grid 5 wide and 3 high, column 3,
                // row 0 is grid index 3 but 3 × 3 + 0 = 9 here.
                word.Cells.append(XY{column * height_ + row});
                // Letters are added in the word's cell order, so each letter of Word stands at the
                // same place as its cell in Cells.
                word.Word += letterAt(index);
            }
            word.l = qint32(word.Cells.size());
            word.Help = entry.clue;
            crossword.words.append(std::move(word));
        }
        return crossword;
    }

} // namespace

Crossword read(const QByteArray& bytes, const QString& fileName, AnsiCodec::Replacements* replaced)
{
    // Early ipuz files wrap the object as "ipuz({...})".
    QByteArray json = bytes.trimmed();
    // Example: "ipuz({...})" loses its first five bytes and the final parenthesis, which leaves
    // the object.
    if (json.startsWith("ipuz(") && json.endsWith(')'))
        json = json.mid(5, json.size() - 6);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // The offset counts bytes in the unwrapped text.
    if (error.error != QJsonParseError::NoError)
        refuse(QStringLiteral("это не JSON (ошибка около байта %1)").arg(error.offset));
    if (!document.isObject())
        refuse(QStringLiteral("это не кроссворд ipuz (в JSON нет объекта)"));
    const QJsonObject root = document.object();
    // The Reader is a temporary that lives until read() returns, and root stays alive for that
    // whole time.
    return Reader(root, fileName, replaced).read();
}

} // namespace Ipuz
