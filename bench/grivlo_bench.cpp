// Grivlo's benchmarks. Every figure is a ratio to a baseline measured in the
// same run, since the machines are shared and noisy. Memory and start-up are
// measured in child processes of this program, so that each starts clean.
#include "AnsiCodec.h"
#include "CrosswordLayout.h"
#include "CrosswordMainUnit.h"
#include "CrosswordMakerUnit.h"
#include "CrosswordPages.h"
#include "CrosswordPlayerUnit.h"
#include "ErrorReportTesting.h"
#include "GridGeometry.h"
#include "LayoutBench.h"
#include "LetterGrid.h"
#include "Scrambler.h"
#include "Skin.h"
#include "SlotFile.h"
#include "Startup.h"
#include "TestSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

double medianMs(int runs, const std::function<void()>& run, const std::function<void()>& setUp = {})
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (setUp)
            setUp();
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void report(const char* what, double ms, const char* baseline, double baselineMs)
{
    std::printf("%-44s %10.2f ms   %-34s %10.2f ms   ratio %6.2f\n", what, ms, baseline, baselineMs, ms / baselineMs);
    std::fflush(stdout);
}

// The process's peak resident memory. Read from VmHWM, which starts afresh
// with the process image: getrusage's figure carries the parent's peak
// across exec.
long peakRssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// A window the size of the maker's with one visible scroll area where the
// grid area is, holding `Content`: the frame of both grid baselines.
template <typename Content> struct ScrolledGrid
{
    QWidget window;
    QScrollArea* area;
    Content* content;
    ScrolledGrid()
    {
        window.resize(685, 463);
        area = new QScrollArea(&window);
        area->setGeometry(8, 40, 497, 338);
        content = new Content;
        area->setWidget(content);
        window.show();
    }
};

// The same number of bare line edits inserted one by one into one visible
// scroll area, then painted.
struct BareGrid : ScrolledGrid<QWidget>
{
    void build(int columns, int rows)
    {
        content->resize(35 * columns, 35 * rows);
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) {
                auto* edit = new QLineEdit(content);
                edit->setGeometry(35 * c, 35 * r, 35, 35);
                edit->show();
            }
        }
        QCoreApplication::processEvents();
        window.repaint();
    }
};

// The limit a grid can reach in this toolkit: one widget that keeps a text
// per cell and paints the cells it is asked to, with one real edit box laid
// over the focused cell. Built one cell at a time, as the forms build theirs.
class PaintedCells : public QWidget
{
public:
    struct Cell
    {
        QString text;
        QPoint pos;
    };

    PaintedCells()
    {
        editor_ = new QLineEdit(this);
        editor_->setMaxLength(1);
        editor_->setAlignment(Qt::AlignCenter);
        editor_->hide();
    }

    void build(int columns, int rows)
    {
        rows_ = rows;
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r)
                cells_.push_back({QString(), QPoint(35 * c, 35 * r)});
        }
        resize(35 * columns, 35 * rows);
        editor_->setGeometry(0, 0, 35, 35);
        editor_->show();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        const QRect area = event->rect();
        const int columns = rows_ > 0 ? int(cells_.size()) / rows_ : 0;
        for (int c = area.left() / 35; c <= qMin(columns - 1, area.right() / 35); ++c) {
            for (int r = area.top() / 35; r <= qMin(rows_ - 1, area.bottom() / 35); ++r) {
                const Cell& cell = cells_[size_t(c) * size_t(rows_) + size_t(r)];
                const QRect box(cell.pos, QSize(35, 35));
                painter.fillRect(box, Qt::white);
                painter.setPen(Qt::gray);
                painter.drawRect(box.adjusted(0, 0, -1, -1));
                if (!cell.text.isEmpty())
                    painter.drawText(box, Qt::AlignCenter, cell.text);
            }
        }
    }

private:
    std::vector<Cell> cells_;
    int rows_ = 0;
    QLineEdit* editor_;
};

// The windows' face at a character height in pixels, named as a plain
// program names it.
QFont timesFont(int pixelSize, bool italic)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(pixelSize);
    font.setItalic(italic);
    return font;
}

struct PaintedGrid : ScrolledGrid<PaintedCells>
{
    void build(int columns, int rows)
    {
        content->build(columns, rows);
        QCoreApplication::processEvents();
        area->repaint();
    }
};

// A maker window whose prompts were answered with an empty grid; the grid
// under test is then built by the routine the answers run.
struct MakerGrid
{
    std::unique_ptr<TForm2> form;
    MakerGrid()
    {
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                box->findChild<QLineEdit*>(QStringLiteral("InputBoxEdit"))->setText(QStringLiteral("0"));
                box->accept();
            }
        });
        answer.start(1);
        form = std::make_unique<TForm2>();
        form->show();
        while (!form->Timer1->isActive())
            QCoreApplication::processEvents();
        form->Timer1->stop();
    }
    void build(int columns, int rows)
    {
        form->PrepareWorkspace(QString::number(columns), QString::number(rows));
        form->Timer1->stop();
        QCoreApplication::processEvents();
        // The rest of the window was painted before the prompts; what the
        // answers change is the grid area.
        form->sScrollBox1->repaint();
    }
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Times `subject` and `baseline` in turns, each after its own untimed set-up,
// so that a busy spell of the machine falls on both; reports the medians and
// the median of the ratios of each pair.
void pairedReport(const char* what, const char* baselineName, int runs, const std::function<void()>& setUpSubject,
                  const std::function<void()>& subject, const std::function<void()>& setUpBaseline,
                  const std::function<void()>& baseline, double* subjectMedian = nullptr)
{
    std::vector<double> a, b, ratios;
    for (int i = 0; i < runs; ++i) {
        a.push_back(medianMs(1, subject, setUpSubject));
        b.push_back(medianMs(1, baseline, setUpBaseline));
        ratios.push_back(a.back() / b.back());
    }
    std::printf("%-44s %10.2f ms   %-34s %10.2f ms   ratio %6.2f\n", what, median(a), baselineName, median(b),
                median(ratios));
    std::fflush(stdout);
    if (subjectMedian)
        *subjectMedian = median(a);
}

void gridBenchmarks()
{
    const QList<QSize> sizes{{14, 10}, {30, 30}, {100, 100}, {200, 200}};
    QMap<int, double> makerTimes;
    for (const QSize& size : sizes) {
        const int runs = 11;
        // The windows are made before the clock starts: what is timed is the
        // grid and its first paint.
        std::unique_ptr<MakerGrid> maker;
        std::unique_ptr<PaintedGrid> limit;
        const QByteArray name
            = QStringLiteral("maker grid build+paint %1 x %2").arg(size.width()).arg(size.height()).toUtf8();
        pairedReport(
            name.constData(), "painted grid, one edit box (limit)", runs,
            [&] {
                limit.reset();
                maker.reset();
                maker = std::make_unique<MakerGrid>();
            },
            [&] { maker->build(size.width(), size.height()); },
            [&] {
                maker.reset();
                limit.reset();
                limit = std::make_unique<PaintedGrid>();
            },
            [&] { limit->build(size.width(), size.height()); }, &makerTimes[size.width()]);
    }
    report("maker 200 x 200 against 100 x 100", makerTimes[200], "(4 times the cells)", makerTimes[100]);
}

// A crossword of `count` words on a `side` x `side` grid (2,000 on 100 x 100
// unless told): words of 3 to 9 cells across or down, letters and clues in
// Russian.
QByteArray generatedCrossword(int side = 100, int count = 2000)
{
    QRandomGenerator rng(2026);
    const QString alphabet = QStringLiteral("АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЭЮЯ");
    QString text = QStringLiteral("Большой кроссворд\r\n%1 %1\r\n%2\r\n").arg(side).arg(count);
    for (int w = 0; w < count; ++w) {
        const int length = 3 + rng.bounded(7);
        const bool across = rng.bounded(2) == 0;
        const int column = rng.bounded(across ? side - length : side);
        const int row = rng.bounded(across ? side : side - length);
        text += QString::number(length) + QStringLiteral("\r\n");
        QString answer;
        for (int i = 0; i < length; ++i) {
            const int c = across ? column + i : column;
            const int r = across ? row : row + i;
            text += QString::number(c * side + r) + QStringLiteral("\r\n");
            answer += alphabet.at(rng.bounded(alphabet.size()));
        }
        text += answer + QStringLiteral("\r\nПодсказка к слову номер ") + QString::number(w + 1)
            + QStringLiteral("\r\n");
    }
    return AnsiCodec::encode(text);
}

// Reads a slot as the player does, keeping nothing of it.
class DiscardingTarget : public SlotFile::LoadTarget
{
    void buildGrid(qint32, qint32) override { }
    void showCell(qint32) override { }
    void wordLoaded(qsizetype, const CW&) override { }
};

// The limit beside a plain clue box: a read-only QPlainTextEdit where the
// player's list of clues is, of its size and in its font, which is given the
// clue lines at once.
struct PaintedGridAndClues : PaintedGrid
{
    QPlainTextEdit* clues;
    PaintedGridAndClues()
    {
        clues = new QPlainTextEdit(&window);
        clues->setGeometry(13, 395, 488, 58);
        clues->setFont(timesFont(19, false));
        clues->setReadOnly(true);
        clues->show();
        QCoreApplication::processEvents();
    }
    void build(int columns, int rows, const QString& lines)
    {
        clues->setPlainText(lines);
        PaintedGrid::build(columns, rows);
    }
};

struct Contender
{
    std::function<void()> setUp;
    std::function<void()> run;
};

// Times the contenders in turns, each after its own untimed set-up, so that a
// busy spell of the machine falls on all of them; gives each one's times.
std::vector<std::vector<double>> inTurns(int runs, const std::vector<Contender>& contenders)
{
    std::vector<std::vector<double>> times(contenders.size());
    for (int i = 0; i < runs; ++i) {
        for (size_t c = 0; c < contenders.size(); ++c)
            times[c].push_back(medianMs(1, contenders[c].run, contenders[c].setUp));
    }
    return times;
}

// The medians of times taken in turns, and the median of the ratios of the
// runs that went together.
void turnsReport(const char* what, const std::vector<double>& subject, const char* baselineName,
                 const std::vector<double>& baseline)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < subject.size(); ++i)
        ratios.push_back(subject[i] / baseline[i]);
    std::printf("%-44s %10.2f ms   %-34s %10.2f ms   ratio %6.2f\n", what, median(subject), baselineName,
                median(baseline), median(ratios));
    std::fflush(stdout);
}

void playerBenchmarks()
{
    TempWorkspace ws;
    writeBytes(slotFileOnDisk(1), scrambled(generatedCrossword()));
    std::unique_ptr<TForm3> form;
    std::unique_ptr<PaintedGrid> limit;
    const auto readTheFile = [] {
        qint32 countX = 0;
        qint32 countY = 0;
        WordList words;
        DiscardingTarget target;
        SlotFile::readSlot(SlotFile::slotPath(1), countX, countY, words, target);
    };
    std::unique_ptr<PaintedGridAndClues> limitAndClues;
    const auto closeAll = [&] {
        limit.reset();
        limitAndClues.reset();
        if (form)
            form->close();
        form.reset();
    };
    const auto setUpPlayer = [&] {
        closeAll();
        form = std::make_unique<TForm3>();
        form->Timer1->stop();
        form->FileToOpen = SlotFile::slotPath(1);
        form->show();
        QCoreApplication::processEvents();
    };
    const auto load = [&] {
        form->Timer1Timer();
        QCoreApplication::processEvents();
        form->sScrollBox2->repaint();
    };
    // The clue lines as the player shows them, for the plain clue box.
    setUpPlayer();
    load();
    const QString clueLines = form->sMemo3->toPlainText();
    if (clueLines.count(QLatin1Char('\n')) != 1999)
        std::fprintf(stderr, "error: the player does not show 2,000 clue lines\n");
    const Contender player{setUpPlayer, load};
    const Contender limitAndReading{[&] {
                                        closeAll();
                                        limit = std::make_unique<PaintedGrid>();
                                    },
                                    [&] {
                                        limit->build(100, 100);
                                        readTheFile();
                                    }};
    const Contender withClues{[&] {
                                  closeAll();
                                  limitAndClues = std::make_unique<PaintedGridAndClues>();
                              },
                              [&] {
                                  limitAndClues->build(100, 100, clueLines);
                                  readTheFile();
                              }};
    const auto times = inTurns(9, {player, limitAndReading, withClues});
    const char* what = "player load+paint 100 x 100, 2,000 words";
    turnsReport(what, times[0], "painted grid (limit) + reading the file", times[1]);
    turnsReport("", times[0], "the same + a plain clue box", times[2]);
    // «Проверить» on a crossword the player has loaded.
    setUpPlayer();
    load();
    const double check = medianMs(9, [&] { form->sButton18Click(); });
    const double paint = medianMs(9, [&] {
        for (const CW& word : form->Words) {
            for (const XY& cell : word.Cells)
                form->CompList.cellOrNull(cell.tag)->setFontColor(Qt::black);
        }
    });
    report("«Проверить» on it", check, "colouring every word cell once", paint);
    form->close();
    form.reset();
    {
        // The target: the load within five times the limit plus the reading
        // of the file, the three timed in turns; the ratio is the median of
        // the runs' ratios, since the reading's syncs to disk vary a lot.
        std::vector<double> loads;
        std::vector<double> bounds;
        std::vector<double> ratios;
        for (int run = 0; run < 9; ++run) {
            std::unique_ptr<TForm3> player(new TForm3);
            player->Timer1->stop();
            player->FileToOpen = SlotFile::slotPath(1);
            player->show();
            QCoreApplication::processEvents();
            const double load = medianMs(1, [&] {
                player->Timer1Timer();
                QCoreApplication::processEvents();
                player->sScrollBox2->repaint();
            });
            player->close();
            player.reset();
            PaintedGrid alone;
            const double bound = 5 * medianMs(1, [&] { alone.build(100, 100); }) + medianMs(1, readTheFile);
            loads.push_back(load);
            bounds.push_back(bound);
            ratios.push_back(load / bound);
        }
        std::printf("%-44s %10.2f ms   %-34s %10.2f ms   ratio %6.2f\n", "  against the target", median(loads),
                    "5 x limit + reading the file", median(bounds), median(ratios));
        std::fflush(stdout);
    }
}

// The one layout every view reads, made from the largest crossword the
// bounds allow, against reading that crossword's slot file whole.
void layoutBenchmark()
{
    TempWorkspace ws;
    std::size_t keep = 0;
    for (const auto& [side, count] : {std::pair{100, 2000}, std::pair{200, 20000}}) {
        writeBytes(slotFileOnDisk(1), scrambled(generatedCrossword(side, count)));
        const QString path = SlotFile::slotPath(1);
        const Crossword crossword = SlotFile::readCrossword(path);
        const double layout = medianMs(9, [&] { keep += CrosswordLayout(crossword).cells().size(); });
        const double reading = medianMs(9, [&] { keep += size_t(SlotFile::readCrossword(path).words.size()); });
        const QByteArray what = QStringLiteral("layout of %1 x %1, %L2 words").arg(side).arg(count).toUtf8();
        report(what.constData(), layout, "reading its slot file whole", reading);
    }
    if (keep == 0)
        std::fprintf(stderr, "error: the layout found no cells\n");
}

// Clicks and letters in the largest crossword the player meets (200 x 200,
// 2,000 words), against the same on the bare grid of the same cells: what
// following the current word adds to a click or a letter.
void playerTypingBenchmark()
{
    TempWorkspace ws;
    writeBytes(slotFileOnDisk(1), scrambled(generatedCrossword(200, 2000)));
    TForm3 player;
    player.Timer1->stop();
    player.FileToOpen = SlotFile::slotPath(1);
    player.show();
    QCoreApplication::processEvents();
    player.Timer1Timer();
    QCoreApplication::processEvents();
    ScrolledGrid<LetterGrid> bare;
    QVector<qint32> starts; // the first cell of each word, in both grids
    for (qint32 tag = 0; tag < player.CompList.count(); ++tag) {
        const QPoint at(GridGeometry::CellSize * (tag / player.CountY), GridGeometry::CellSize * (tag % player.CountY));
        bare.content->addCell(at, player.letters.stands(tag));
    }
    for (const CW& word : player.Words)
        starts.append(word.Cells.first().tag);
    QCoreApplication::processEvents();
    const auto clicks = [&](LetterGrid* grid, const auto& cellOf) {
        for (const qint32 tag : starts)
            cellOf(tag)->focusByProgram();
        QCoreApplication::processEvents();
        grid->repaint();
    };
    const auto letters = [&](LetterGrid* grid, const auto& cellOf) {
        for (const qint32 tag : starts) {
            cellOf(tag)->focusByProgram();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("а"));
            QCoreApplication::sendEvent(grid->editor(), &press);
        }
        QCoreApplication::processEvents();
        grid->repaint();
    };
    const auto inPlayer = [&](qint32 tag) { return player.CompList.cellOrNull(tag); };
    const auto inBare = [&](qint32 tag) { return bare.content->cell(tag); };
    pairedReport(
        "player 2,000 clicks, 200 x 200, 2,000 words", "the same on the bare grid", 5, {},
        [&] { clicks(player.gridCanvas(), inPlayer); }, {}, [&] { clicks(bare.content, inBare); });
    pairedReport(
        "player 2,000 letters, 200 x 200", "the same on the bare grid", 5, {},
        [&] { letters(player.gridCanvas(), inPlayer); }, {}, [&] { letters(bare.content, inBare); });
    player.close();
}

// The largest crossword the bounds allow, reopened in the maker: the menu's
// whole read of the file and the maker's set-up of stage 2, against the
// player's load of the same file.
void reopenBenchmark()
{
    TempWorkspace ws;
    writeBytes(slotFileOnDisk(1), scrambled(generatedCrossword(200, 20000)));
    const QString path = SlotFile::slotPath(1);
    std::unique_ptr<TForm2> maker;
    std::unique_ptr<TForm3> player;
    const auto closeBoth = [&] {
        if (maker)
            maker->close();
        maker.reset();
        if (player)
            player->close();
        player.reset();
    };
    pairedReport(
        "maker reopen 200 x 200, 20,000 words", "player load+paint of the same", 5,
        [&] {
            closeBoth();
            maker = std::make_unique<TForm2>();
            maker->FileToOpen = path;
        },
        [&] {
            maker->CrosswordToChange = SlotFile::readCrossword(path);
            maker->show(); // the set-up runs once the window is on screen
            QCoreApplication::processEvents();
            maker->sScrollBox1->repaint();
            if (maker->draft.committedCount() != 20000 || maker->sListBox1->count() != 20000)
                std::fprintf(stderr, "error: the maker did not take the crossword up\n");
        },
        [&] {
            closeBoth();
            player = std::make_unique<TForm3>();
            player->Timer1->stop();
            player->FileToOpen = path;
            player->show();
            QCoreApplication::processEvents();
        },
        [&] {
            player->Timer1Timer();
            QCoreApplication::processEvents();
            player->sScrollBox2->repaint();
        });

    // On the same crossword: a word chosen in the list and its clue changed
    // in place, each time another word, with the grid repainted, against a
    // repaint of the grid alone.
    closeBoth();
    maker = std::make_unique<TForm2>();
    maker->FileToOpen = path;
    maker->CrosswordToChange = SlotFile::readCrossword(path);
    maker->show();
    QCoreApplication::processEvents();
    int row = 0;
    const double change = medianMs(21, [&] {
        row = (row + 7919) % 20000;
        maker->sListBox1->setCurrentRow(row);
        maker->sEdit2->setText(QStringLiteral("Новая подсказка %1").arg(row));
        maker->sButton17Click();
        QCoreApplication::processEvents();
        maker->sScrollBox1->repaint();
    });
    if (maker->draft.words()[row].Help != QStringLiteral("Новая подсказка %1").arg(row))
        std::fprintf(stderr, "error: the clue was not changed in place\n");
    const double repaint = medianMs(21, [&] {
        QCoreApplication::processEvents();
        maker->sScrollBox1->repaint();
    });
    report("a clue changed in place, 20,000 words", change, "a repaint of the grid", repaint);
    closeBoth();
}

void scramblerBenchmark()
{
    QByteArray input(16 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator rng(1);
    for (char& b : input)
        b = char(rng.bounded(256));
    QByteArray output(input.size(), Qt::Uninitialized);
    const double encode = medianMs(5, [&] {
        EncodeBuffer(reinterpret_cast<const quint8*>(input.constData()), input.size(),
                     reinterpret_cast<quint8*>(output.data()), output.size(), SlotFileKey);
    });
    const double copy = medianMs(5, [&] { std::memcpy(output.data(), input.constData(), input.size()); });
    report("EncodeBuffer 16 MiB", encode, "memcpy 16 MiB", copy);
}

void refreshBenchmark()
{
    TempWorkspace ws;
    const QByteArray plain = fixture(QStringLiteral("slots/worked-example.txt"));
    for (int slot = 1; slot <= 10; ++slot)
        writeBytes(slotFileOnDisk(slot), scrambled(plain));
    TForm1 menu;
    const double refresh = medianMs(21, [] { RefreshSlots(); });
    const double read = medianMs(21, [] {
        for (int slot = 1; slot <= 10; ++slot)
            readBytes(slotFileOnDisk(slot));
    });
    report("RefreshSlots, ten full slots", refresh, "reading the ten files", read);
}

// Child process modes: print one number and leave.
int memoryChild(const QString& kind, int columns, int rows)
{
    const long before = peakRssKb();
    if (kind == QLatin1String("painted")) {
        PaintedGrid grid;
        const long ready = peakRssKb();
        grid.build(columns, rows);
        std::printf("%f\n", double(peakRssKb() - ready) * 1024.0 / (columns * rows));
        std::fflush(stdout);
    } else if (kind == QLatin1String("maker")) {
        MakerGrid grid;
        const long ready = peakRssKb();
        grid.build(columns, rows);
        std::printf("%f\n", double(peakRssKb() - ready) * 1024.0 / (columns * rows));
        std::fflush(stdout);
    } else {
        BareGrid grid;
        const long ready = peakRssKb();
        grid.build(columns, rows);
        std::printf("%f\n", double(peakRssKb() - ready) * 1024.0 / (columns * rows));
        std::fflush(stdout);
    }
    Q_UNUSED(before);
    return 0;
}

// Shown is not yet painted: the window system maps a window and asks for
// its first paint from the event loop, and a repaint before that draws
// nothing. The expose that maps the window paints it whole.
void showPainted(QWidget* window)
{
    window->show();
    while (!window->testAttribute(Qt::WA_Mapped))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// What the main menu shows, built as a plain Qt program would build it: the
// background stretched over its area by its label, the caption strip, ten
// rows of a slot button and a delete button with a cross (the toolkit's),
// and the about button, at the menu's places and in its fonts. No skin, no
// slot read, no folder watched, no names for a screen reader. Given a
// `title`, every row shows it and its delete button is enabled, as the rows
// of full slots are.
QWidget* plainMenu(const QString& title)
{
    auto* window = new QWidget;
    window->setWindowTitle(QStringLiteral("Grivlo"));
    window->setFixedSize(689, 453);
    window->setFont(timesFont(21, true));
    auto* background = new QLabel(window);
    background->setGeometry(0, 33, 689, 395);
    background->setScaledContents(true);
    background->setPixmap(QPixmap(QStringLiteral("DATA/Images/1.jpg")));
    auto* caption = new QLabel(
        QStringLiteral("Выберите пустой слот для создания кроссворда или полный для его проведения"), window);
    caption->setGeometry(1, 1, 687, 31);
    caption->setAlignment(Qt::AlignCenter);
    caption->setFont(timesFont(20, false));
    const QIcon icon = window->style()->standardIcon(QStyle::SP_DialogCloseButton);
    for (const int top : {39, 78, 117, 156, 194, 233, 272, 311, 349, 388}) {
        (new QPushButton(title.isEmpty() ? QStringLiteral("Пустой слот") : title, window))
            ->setGeometry(7, top + 1, 526, 31);
        auto* remove = new QPushButton(icon, QStringLiteral("Удалить"), window);
        remove->setGeometry(534, top + 1, 144, 31);
        remove->setEnabled(!title.isEmpty());
    }
    (new QPushButton(QStringLiteral("О программе..."), window))->setGeometry(0, 428, 689, 25);
    return window;
}

QElapsedTimer sinceMain; // started first thing in main()

// Prints "painted" and how many milliseconds after main() began the
// application was made, the program set up, the window built and painted.
int startupChild(const QString& mode, const QString& title, double applicationMs)
{
    double preparedMs = applicationMs;
    QWidget* window = nullptr;
    if (mode == QLatin1String("grivlo")) {
        Startup::prepare(*qApp);
        preparedMs = sinceMain.nsecsElapsed() / 1e6;
        window = new TForm1;
    } else if (mode == QLatin1String("menu")) {
        window = plainMenu(title);
    } else {
        window = new QWidget;
        window->resize(689, 453);
        // The first word a window shows makes the toolkit gather the
        // system's fonts and shape text: what any window with a caption
        // pays, which the bare window does not.
        if (mode == QLatin1String("caption"))
            (new QLabel(QStringLiteral("Выберите пустой слот"), window))->move(10, 10);
    }
    const double builtMs = sinceMain.nsecsElapsed() / 1e6;
    showPainted(window);
    const double paintedMs = sinceMain.nsecsElapsed() / 1e6;
    std::printf("painted %f %f %f %f\n", applicationMs, preparedMs, builtMs, paintedMs);
    std::fflush(stdout);
    return 0;
}

double childNumber(const QStringList& args)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), args);
    child.waitForFinished(-1);
    bool ok = false;
    const double value = child.readAllStandardOutput().trimmed().toDouble(&ok);
    if (!ok)
        std::fprintf(stderr, "child %s failed: %s\n", qPrintable(args.join(QLatin1Char(' '))),
                     child.readAllStandardError().constData());
    return value;
}

// One mode's start: the launch to the window painted as the parent sees it,
// and the child's own steps.
struct Start
{
    double total = 0; // the launch to "painted" read from the child
    double main = 0; // the launch to main(): the loader, the libraries
    double application = 0; // QApplication made
    double prepared = 0; // the program's own set-up before its window
    double built = 0; // the window made
    double painted = 0; // shown to its first paint
};

// The median time of each mode's start and of each of its steps, the modes
// started in turns so that a busy spell of the machine weighs on all of them
// alike. With `fullSlots` the menu finds its ten slots full, and the plain
// window shows their title.
std::vector<Start> startups(const QStringList& modes, int runs = 9, bool fullSlots = false,
                            std::vector<std::vector<double>>* totals = nullptr)
{
    TempWorkspace ws; // the menu starts in a folder that holds DATA/
    QString title;
    if (fullSlots) {
        const QByteArray slot = scrambled(fixture(QStringLiteral("slots/worked-example.txt")));
        for (int n = 1; n <= 10; ++n)
            writeBytes(slotFileOnDisk(n), slot);
        title = SlotFile::readSlotTitle(SlotFile::slotPath(1));
    }
    std::vector<std::vector<Start>> times(size_t(modes.size()));
    for (int run = 0; run < runs; ++run) {
        // Each turn starts with another mode, so that none always comes
        // first after the pause between turns.
        for (qsizetype k = 0; k < modes.size(); ++k) {
            const qsizetype m = (run + k) % modes.size();
            QElapsedTimer timer;
            timer.start();
            QProcess child;
            child.setWorkingDirectory(ws.path());
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("startup"), modes.at(m), title});
            QByteArray out;
            while (!out.contains('\n') && child.state() != QProcess::NotRunning) {
                child.waitForReadyRead(10);
                out += child.readAllStandardOutput();
            }
            Start start;
            start.total = timer.nsecsElapsed() / 1e6;
            child.waitForFinished(-1);
            out += child.readAllStandardOutput();
            const QList<QByteArray> steps = out.trimmed().split(' ');
            if (steps.size() != 5 || steps[0] != "painted") {
                std::fprintf(stderr, "start-up child %s failed: %s\n", qPrintable(modes.at(m)),
                             child.readAllStandardError().constData());
            } else {
                const double painted = steps[4].toDouble();
                start.main = start.total - painted;
                start.application = steps[1].toDouble();
                start.prepared = steps[2].toDouble() - steps[1].toDouble();
                start.built = steps[3].toDouble() - steps[2].toDouble();
                start.painted = painted - steps[3].toDouble();
            }
            times[size_t(m)].push_back(start);
        }
    }
    std::vector<Start> medians;
    if (totals)
        totals->clear();
    for (const auto& t : times) {
        if (totals) {
            totals->emplace_back();
            for (const Start& s : t)
                totals->back().push_back(s.total);
        }
        const auto of = [&t](double Start::*step) {
            std::vector<double> values;
            for (const Start& s : t)
                values.push_back(s.*step);
            return median(values);
        };
        medians.push_back({of(&Start::total), of(&Start::main), of(&Start::application), of(&Start::prepared),
                           of(&Start::built), of(&Start::painted)});
    }
    return medians;
}

// The medians of two modes' starts and the median of the ratios of the
// starts launched one after the other.
void startupReport(const char* what, const std::vector<std::vector<double>>& totals, size_t baseline,
                   const char* baselineName)
{
    std::vector<double> ratios;
    for (size_t run = 0; run < totals[0].size(); ++run)
        ratios.push_back(totals[0][run] / totals[baseline][run]);
    std::printf("%-44s %10.2f ms   %-34s %10.2f ms   ratio %6.2f\n", what, median(totals[0]), baselineName,
                median(totals[baseline]), median(ratios));
    std::fflush(stdout);
}

// Start-up against its baselines, then where the time goes, step by step.
double startupBenchmarks(int runs)
{
    const QStringList modes{QStringLiteral("grivlo"), QStringLiteral("menu"), QStringLiteral("minimal"),
                            QStringLiteral("caption")};
    std::vector<std::vector<double>> totals;
    const std::vector<Start> s = startups(modes, runs, false, &totals);
    startupReport("start-up to the main menu painted", totals, 1, "plain window, the menu's content");
    startupReport("", totals, 2, "a window of one widget");
    startupReport("", totals, 3, "the same with a caption");
    const std::vector<Start> full = startups({modes[0], modes[1]}, runs, true, &totals);
    startupReport("  the same, its ten slots full", totals, 1, "plain window, the menu's content");
    std::printf("  %-42s %10s    %10s    %10s    %10s\n", "steps (ms)", "Grivlo", "plain menu", "Grivlo, full",
                "plain menu");
    const auto step = [&](const char* name, double Start::*of) {
        std::printf("  %-42s %10.2f    %10.2f    %10.2f    %10.2f\n", name, s[0].*of, s[1].*of, full[0].*of,
                    full[1].*of);
    };
    step("launch to main()", &Start::main);
    step("QApplication", &Start::application);
    step("the program's set-up", &Start::prepared);
    step("the window built", &Start::built);
    step("shown to its first paint", &Start::painted);
    std::fflush(stdout);
    return s[0].total;
}

void memoryBenchmark()
{
    for (const QSize& size : {QSize(100, 100), QSize(200, 200)}) {
        const QStringList w{QString::number(size.width()), QString::number(size.height())};
        const double maker = childNumber(QStringList{QStringLiteral("memory"), QStringLiteral("maker")} + w);
        const double painted = childNumber(QStringList{QStringLiteral("memory"), QStringLiteral("painted")} + w);
        const double bare = childNumber(QStringList{QStringLiteral("memory"), QStringLiteral("bare")} + w);
        const QByteArray what
            = QStringLiteral("peak memory per maker cell, %1 x %2").arg(size.width()).arg(size.height()).toUtf8();
        std::printf("%-44s %10.0f B    %-34s %10.0f B    ratio %6.2f\n", what.constData(), maker,
                    "per cell of the painted grid (limit)", painted, maker / painted);
        std::printf("%-44s %10.0f B    %-34s %10.0f B    ratio %6.2f\n", "", maker, "per bare QLineEdit", bare,
                    maker / bare);
    }
}

// A crossword of `words` words of 3 to 9 cells across or down, scattered
// over a `columns` × `rows` grid, with Russian answers and clues.
Crossword scatteredCrossword(int columns, int rows, int words)
{
    QRandomGenerator rng(2026);
    const QString alphabet = QStringLiteral("АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЭЮЯ");
    Crossword crossword;
    crossword.title = QStringLiteral("Большой кроссворд");
    crossword.countX = columns;
    crossword.countY = rows;
    for (int w = 0; w < words; ++w) {
        const int length = 3 + rng.bounded(std::min(7, std::min(columns, rows) - 2));
        const bool across = rng.bounded(2) == 0;
        const int column = rng.bounded(across ? columns - length + 1 : columns);
        const int row = rng.bounded(across ? rows : rows - length + 1);
        CW word;
        for (int i = 0; i < length; ++i) {
            word.Cells << XY{(across ? column + i : column) * rows + (across ? row : row + i)};
            word.Word += alphabet.at(rng.bounded(alphabet.size()));
        }
        word.l = length;
        word.Help = QStringLiteral("Подсказка к слову номер %1, в которой несколько слов").arg(w + 1);
        crossword.words << word;
    }
    return crossword;
}

QPdfWriter* preparedWriter(QPdfWriter& writer)
{
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    return &writer;
}

// What the pages of a plan draw, page by page: the limit draws as much with
// one QPdfWriter and no layout of its own.
struct PageWork
{
    int squares = 0;
    int numbers = 0;
    int letters = 0;
    QStringList lines;
};

std::vector<PageWork> pageWork(const Crossword& crossword, const CrosswordPages::Plan& plan)
{
    std::vector<bool> word(size_t(crossword.countX) * crossword.countY, false);
    std::vector<bool> first(word.size(), false);
    for (const CW& w : crossword.words) {
        for (const XY& cell : w.Cells)
            word[size_t(cell.tag)] = true;
        if (!w.Cells.isEmpty())
            first[size_t(w.Cells.first().tag)] = true;
    }
    std::vector<PageWork> work;
    for (const CrosswordPages::Page& page : plan.pages) {
        PageWork w;
        for (const CrosswordPages::GridPiece& piece : page.grid) {
            if (piece.edgeNumbers) // the numbers of its columns and rows
                w.numbers += piece.columns + piece.rows;
            for (int c = piece.firstColumn; c < piece.firstColumn + piece.columns; ++c) {
                for (int r = piece.firstRow; r < piece.firstRow + piece.rows; ++r) {
                    const size_t n = size_t(c) * crossword.countY + r;
                    w.squares += word[n] ? 1 : 0;
                    w.numbers += first[n] ? 1 : 0;
                    w.letters += word[n] && page.answers ? 1 : 0;
                }
            }
        }
        for (const CrosswordPages::TextLine& line : page.headingLines + page.lines)
            w.lines << line.text;
        work.push_back(w);
    }
    return work;
}

// The limit: the same squares, numbers, letters and lines drawn straight
// onto the pages, with the same fonts.
void drawLimit(const std::vector<PageWork>& work, QIODevice& out)
{
    QPdfWriter writer(&out);
    preparedWriter(writer);
    QPainter painter(&writer);
    const double mm = writer.logicalDpiX() / 25.4;
    const double cell = 6 * mm;
    QFont sans(QStringLiteral("Liberation Sans"));
    sans.setPointSizeF(4.8);
    QFont big = sans;
    big.setPointSizeF(11.4);
    QFont serif(QStringLiteral("Liberation Serif"));
    serif.setPointSizeF(10);
    QPen pen(Qt::black);
    pen.setWidthF(0.25 * mm);
    for (size_t p = 0; p < work.size(); ++p) {
        if (p > 0)
            writer.newPage();
        const PageWork& page = work[p];
        const int perRow = std::max(1, int(writer.width() / cell));
        painter.setPen(pen);
        QList<QRectF> squares;
        for (int i = 0; i < page.squares; ++i)
            squares << QRectF((i % perRow) * cell, (i / perRow) * cell, cell, cell);
        painter.drawRects(squares);
        painter.setFont(sans);
        for (int i = 0; i < page.numbers; ++i)
            painter.drawText(QPointF((i % perRow) * cell + mm, (i / perRow) * cell + 2 * mm), QString::number(i + 1));
        painter.setFont(big);
        for (int i = 0; i < page.letters; ++i)
            painter.drawText(QPointF((i % perRow) * cell + 2 * mm, (i / perRow) * cell + 5 * mm), QStringLiteral("Ж"));
        painter.setFont(serif);
        for (int i = 0; i < page.lines.size(); ++i)
            painter.drawText(QPointF(0, (i % 60 + 1) * 4 * mm), page.lines[i]);
    }
}

void pdfBenchmarks(double startupMs)
{
    const Crossword large = scatteredCrossword(200, 200, 2000);
    for (bool answers : {false, true}) {
        QPdfWriter probe(new QBuffer(qApp));
        preparedWriter(probe);
        const std::vector<PageWork> work = pageWork(large, CrosswordPages::plan(large, answers, probe));
        double subject = 0;
        std::vector<double> limits;
        const QByteArray name = QStringLiteral("PDF 200 x 200, 2,000 words%1, %2 pages")
                                    .arg(answers ? QStringLiteral(" + key") : QString())
                                    .arg(work.size())
                                    .toUtf8();
        pairedReport(
            name.constData(), "one QPdfWriter, same drawing (limit)", 9, [] {},
            [&] {
                QBuffer out;
                out.open(QIODevice::WriteOnly);
                CrosswordPages::writePdf(large, answers, out);
            },
            [] {},
            [&] {
                QBuffer out;
                out.open(QIODevice::WriteOnly);
                QElapsedTimer timer;
                timer.start();
                drawLimit(work, out);
                limits.push_back(timer.nsecsElapsed() / 1e6);
            },
            &subject);
        report("  against the target", subject, "2 x limit", 2 * median(limits));
        const double planMs = medianMs(5, [&] { CrosswordPages::plan(large, answers, probe); });
        report("  of which the page plan", planMs, "the limit", median(limits));
    }
    const Crossword small = scatteredCrossword(15, 15, 40);
    const double smallMs = medianMs(11, [&] {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        CrosswordPages::writePdf(small, true, out);
    });
    report("PDF 15 x 15, 40 words + key", smallMs, "start-up to the main menu painted", startupMs);
}

} // namespace

int main(int argc, char* argv[])
{
    sinceMain.start();
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // A benchmark reports errors on the terminal: a modal box would stop it.
    ErrorReport::setTestSink([](const QString& message) { std::fprintf(stderr, "error: %s\n", qPrintable(message)); });
    if (args.value(0) == QLatin1String("startup"))
        return startupChild(args.value(1), args.value(2), sinceMain.nsecsElapsed() / 1e6);
    if (args.value(0) == QLatin1String("player")) { // for a profiler's eyes
        TempWorkspace ws;
        Startup::prepare(app);
        playerBenchmarks();
        return 0;
    }
    if (args.value(0) == QLatin1String("typing")) {
        TempWorkspace ws;
        Startup::prepare(app);
        playerTypingBenchmark();
        return 0;
    }
    if (args.value(0) == QLatin1String("starts")) {
        startupBenchmarks(25);
        return 0;
    }
    if (args.value(0) == QLatin1String("pdf")) { // for a profiler's eyes
        pdfBenchmarks(startups({QStringLiteral("grivlo")}).front().total);
        return 0;
    }
    if (args.value(0) == QLatin1String("layout")) {
        layoutBenchmark();
        return 0;
    }
    if (args.value(0) == QLatin1String("reopen")) {
        TempWorkspace ws;
        Startup::prepare(app);
        reopenBenchmark();
        return 0;
    }
    if (args.value(0) == QLatin1String("lists")) {
        listLayoutBenchmarks();
        return 0;
    }
    if (args.value(0) == QLatin1String("memory")) {
        TempWorkspace ws;
        Startup::prepare(app);
        return memoryChild(args.value(1), args.value(2).toInt(), args.value(3).toInt());
    }

    std::printf("Grivlo benchmarks (median of several runs; ratio = Grivlo / baseline)\n\n");
    const double startup = startupBenchmarks(15);
    {
        TempWorkspace ws;
        Startup::prepare(app);
        scramblerBenchmark();
        refreshBenchmark();
        gridBenchmarks();
        playerBenchmarks();
        layoutBenchmark();
        playerTypingBenchmark();
        pdfBenchmarks(startup);
        reopenBenchmark();
    }
    listLayoutBenchmarks();
    memoryBenchmark();
    return 0;
}
