/*
 * Runs «Подбор слова», a non-modal dialog parented to the maker, which lists dictionary words
 * fitting the run of cells through the maker's focused cell and, in stage 1, writes a chosen word
 * into that run. The grid is reached only through the WordFinderGrid callbacks. fillPattern reads
 * the run into run_ and the pattern box, and search fills model_ from the cached book returned by
 * currentWordBook. writeWord writes into the cells stored in run_, so the run must be filled
 * before any write; each write ends by filling it again. Word counts and results are announced
 * through SpokenMessage, the counts after a pause in typing.
 */
#include "WordFinder.h"

#include "ErrorReport.h"
#include "GrivloError.h"
#include "OwnWords.h"
#include "SpokenMessage.h"
#include "WinPath.h"
#include "WordBook.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDateTime>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStringListModel>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

const QString Title = QStringLiteral("Подбор слова");
const QString OnlyInforms = QStringLiteral("На втором этапе слова не вписываются: список только подсказывает.");

} // namespace

// The book is kept in a static and replaced whenever the key differs. A reference from an earlier
// call therefore outlives the book once a later call reads the files again, so callers use the
// result at once rather than keeping it.
const WordBook& currentWordBook()
{
    static std::unique_ptr<WordBook> book;
    static QString ownKey;
    // The program works in the folder above DATA.
    const QString dataFolder = WinPath::resolve(QStringLiteral("DATA"));
    // Read again when the author has changed the own list (or another
    // dictionary has been installed) since.
    const WordBook::Sources sources = WordBook::standardSources(dataFolder);
    // The key joins the absolute path, size and modification time in milliseconds of both files.
    // For example, saving the own list with one more word changes its size or time, so the next
    // call builds a new WordBook.
    QString key;
    for (const QString& file : {sources.dictionary, sources.ownList}) {
        const QFileInfo info(file);
        key += QStringLiteral("%1|%2|%3|")
                   .arg(info.absoluteFilePath())
                   .arg(info.size())
                   .arg(info.lastModified().toMSecsSinceEpoch());
    }
    if (!book || key != ownKey) {
        book = std::make_unique<WordBook>(sources);
        ownKey = key;
    }
    return *book;
}

WordFinder::WordFinder(QWidget* maker, WordFinderGrid grid)
    : QDialog(maker)
    , grid_(std::move(grid))
{
    setObjectName(QStringLiteral("wordFinder"));
    setWindowTitle(Title);
    setModal(false);

    patternBox = new QLineEdit(this);
    patternBox->setObjectName(QStringLiteral("patternBox"));
    patternBox->setAccessibleName(QStringLiteral("Образец слова"));
    patternBox->setAccessibleDescription(
        QStringLiteral("Буквы, «?» или «.» на месте одной буквы, «*» на месте любых букв"));
    auto* patternLabel = new QLabel(QStringLiteral("&Образец:"), this);
    patternLabel->setBuddy(patternBox);

    acrossButton = new QRadioButton(QStringLiteral("По &горизонтали"), this);
    acrossButton->setObjectName(QStringLiteral("acrossButton"));
    downButton = new QRadioButton(QStringLiteral("По &вертикали"), this);
    downButton->setObjectName(QStringLiteral("downButton"));
    acrossButton->setChecked(true);

    countLabel = new QLabel(this);
    countLabel->setObjectName(QStringLiteral("countLabel"));
    countLabel->setWordWrap(true);

    model_ = new QStringListModel(this);
    wordList = new QListView(this);
    wordList->setObjectName(QStringLiteral("wordList"));
    wordList->setModel(model_);
    wordList->setUniformItemSizes(true);
    wordList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wordList->setAccessibleName(QStringLiteral("Подходящие слова"));
    auto* listLabel = new QLabel(QStringLiteral("&Слова:"), this);
    listLabel->setBuddy(wordList);

    noteLabel = new QLabel(this);
    noteLabel->setObjectName(QStringLiteral("noteLabel"));
    noteLabel->setWordWrap(true);

    writeButton = new QPushButton(QStringLiteral("Вп&исать"), this);
    writeButton->setObjectName(QStringLiteral("writeButton"));
    // With neither button auto-default, Enter in the pattern box or the list presses no button and
    // reaches the event filter instead.
    writeButton->setAutoDefault(false);
    writeButton->setAccessibleDescription(QStringLiteral("Вписать выбранное слово в клетки с начала ряда"));
    closeButton = new QPushButton(QStringLiteral("Закрыть"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setAutoDefault(false);

    // One column, narrow enough to stand beside the maker on a screen 1280
    // pixels wide.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(patternLabel);
    layout->addWidget(patternBox);
    auto* directions = new QHBoxLayout;
    directions->addWidget(acrossButton);
    directions->addWidget(downButton);
    directions->addStretch();
    layout->addLayout(directions);
    layout->addWidget(countLabel);
    layout->addWidget(listLabel);
    layout->addWidget(wordList, 1);
    layout->addWidget(noteLabel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(writeButton);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
    resize(260, 440);

    // Typing fast, the count is said once the author pauses.
    speakTimer_ = new QTimer(this);
    speakTimer_->setSingleShot(true);
    // Each search restarts this single-shot timer, so only the last count of a burst is said.
    // Three letters typed 100 ms apart give one announcement, 400 ms after the last.
    speakTimer_->setInterval(400);
    connect(speakTimer_, &QTimer::timeout, this, [this] { SpokenMessage::say(this, countLabel->text()); });

    connect(patternBox, &QLineEdit::textChanged, this, [this] { guarded([this] { search(); }); });
    // toggled fires on acrossButton both when it becomes checked and when it is unchecked, so this
    // one connection refills the pattern for either direction.
    connect(acrossButton, &QRadioButton::toggled, this, [this](bool) { guarded([this] { fillPattern(); }); });
    connect(wordList, &QListView::doubleClicked, this, [this] { guarded([this] { writeCurrent(); }); });
    connect(writeButton, &QPushButton::clicked, this, [this] { guarded([this] { writeCurrent(); }); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    patternBox->installEventFilter(this);
    wordList->installEventFilter(this);
}

WordFinder::~WordFinder() = default;

QStringList WordFinder::words() const
{
    return model_->stringList();
}

bool WordFinder::wordsGoIntoTheGrid() const
{
    return grid_.takesWords();
}

// Notes and the write button are set on every opening because the stage may have changed since the
// last one. The run is read again around the cell focused now.
void WordFinder::openForFocusedCell()
{
    const WordBook& book = currentWordBook();
    QStringList notes = book.notes();
    if (!wordsGoIntoTheGrid())
        notes << OnlyInforms;
    noteLabel->setText(notes.join(QLatin1Char('\n')));
    noteLabel->setVisible(!notes.isEmpty());
    writeButton->setEnabled(wordsGoIntoTheGrid());
    fillPattern();
    // The window is placed only when it is being shown, so one the author has moved and kept open
    // stays where it was.
    if (!isVisible()) {
        placeBesideMaker();
        show();
    }
    raise();
    activateWindow();
    patternBox->setFocus();
    patternBox->selectAll();
}

void WordFinder::placeBesideMaker()
{
    const QWidget* maker = parentWidget();
    if (!maker)
        return;
    // The dialog goes 8 pixels right of the maker's frame. If it would run past the screen's right
    // edge, it goes to the maker's left, but never past the screen's left edge. Example: frame
    // 100–1100, width 260, screen right 1279: x 1108 + 260 > 1279, so x = max(0, 100 − 8 − 260) =
    // 0.
    const QRect frame = maker->frameGeometry();
    const QRect screen = maker->screen() ? maker->screen()->availableGeometry() : QRect();
    const int gap = 8;
    QPoint at(frame.right() + gap, frame.top());
    if (screen.isValid() && at.x() + width() > screen.right())
        at.setX(std::max(screen.left(), frame.left() - gap - width()));
    move(at);
}

void WordFinder::fillPattern()
{
    const auto direction = downButton->isChecked() ? WordSlot::Direction::Down : WordSlot::Direction::Across;
    // The predicate tells WordSlot::run where a cell stands. A cell that stands but is empty gives
    // an empty letter, which patternOf turns into a placeholder.
    run_ = WordSlot::run(grid_.countX(), grid_.countY(), grid_.cellForWords(), direction,
                         [this](qint32 tag) { return grid_.letter(tag).has_value(); });
    QStringList letters;
    for (const qint32 tag : run_)
        letters << grid_.letter(tag).value_or(QString());
    // If the text differs, setText fires textChanged and search runs once from that signal and
    // once more from the call below.
    patternBox->setText(WordSlot::patternOf(letters));
    patternBox->selectAll();
    search(); // also when the text stayed the same: the book may have changed
}

void WordFinder::search()
{
    QStringList found;
    QString count;
    // A pattern that cannot be parsed, or a failing book, throws GrivloError. Its message then
    // takes the count's place and the list is left empty.
    try {
        found = currentWordBook().find(WordPattern::parse(patternBox->text()));
        count = QStringLiteral("Найдено: %1").arg(found.size());
    } catch (const GrivloError& error) {
        count = error.message();
    }
    model_->setStringList(found);
    // The first word is made current so that Enter in the list writes it without any arrow key.
    if (!found.isEmpty())
        wordList->setCurrentIndex(model_->index(0));
    countLabel->setText(count);
    wordList->setAccessibleDescription(count);
    speakTimer_->start();
}

void WordFinder::writeCurrent()
{
    const QModelIndex current = wordList->currentIndex();
    if (!current.isValid())
        return;
    // The base may have been made since the window opened.
    writeButton->setEnabled(wordsGoIntoTheGrid());
    if (!wordsGoIntoTheGrid()) {
        SpokenMessage::say(this, OnlyInforms);
        return;
    }
    writeWord(current.data().toString());
}

// Checked again here because writeWord is public and can be called without going through
// writeCurrent.
void WordFinder::writeWord(const QString& word)
{
    if (!wordsGoIntoTheGrid())
        return;
    QStringList letters;
    // Every cell recorded in run_ must still stand. A cell removed since the pattern was filled
    // aborts the whole write before any letter is written.
    for (const qint32 tag : run_) {
        const std::optional<QString> letter = grid_.letter(tag);
        if (!letter)
            throw GrivloError(QStringLiteral("Клеток этого ряда больше нет: откройте «%1» снова").arg(Title));
        letters << *letter;
    }
    if (run_.empty())
        throw GrivloError(QStringLiteral("Слово %1 не вписано: нет клетки, в которую его вписать").arg(word));
    // placement gives one string per cell of the run, and an empty string leaves that cell as it
    // is.
    const std::vector<QString> writes = WordSlot::placement(letters, run_, grid_.countY(), word);
    for (size_t i = 0; i < writes.size(); ++i) {
        if (!writes[i].isEmpty())
            grid_.writeLetter(run_[i], writes[i]);
    }
    // The pattern is refilled so that the run and the list reflect the letters just written.
    fillPattern();
    // What was done is the news, not the count of the pattern it leaves
    // (a later message would replace it before a screen reader reads it).
    speakTimer_->stop();
    SpokenMessage::say(this, QStringLiteral("Слово %1 вписано").arg(capitalWord(word)));
}

void WordFinder::sayCurrentWord()
{
    // With no current row, the first row is used. The method does nothing if the list has lost the
    // focus before this queued call ran, or if the list is empty.
    const QModelIndex current = wordList->currentIndex().isValid() ? wordList->currentIndex() : model_->index(0);
    if (!current.isValid() || !wordList->hasFocus())
        return;
    // A current row that was current before the list had the focus is not
    // told to a screen reader (it hears «Список с 3 элементами» and no
    // word): made current again, it is.
    wordList->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    wordList->setCurrentIndex(current);
}

bool WordFinder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == wordList && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, this, [this] { guarded([this] { sayCurrentWord(); }); });
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // From the pattern, Enter and Down go to the words; in the words,
        // Enter writes the chosen one.
        if (watched == patternBox && (enter || key->key() == Qt::Key_Down) && model_->rowCount() > 0) {
            wordList->setFocus();
            if (!wordList->currentIndex().isValid())
                wordList->setCurrentIndex(model_->index(0));
            return true;
        }
        // Returning true keeps Enter from also reaching the dialog.
        if (watched == wordList && enter) {
            guarded([this] { writeCurrent(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
