#include "ListComposeDialog.h"

#include "ErrorReport.h"
#include "ExchangeDialogs.h"
#include "Limits.h"
#include "ListCrossword.h"
#include "ListPreview.h"
#include "MakerRules.h"
#include "SafeFile.h"
#include "SpokenMessage.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

QPushButton* button(QWidget* parent, const QString& text, const QString& name)
{
    auto* made = new QPushButton(text, parent);
    made->setObjectName(name);
    made->setAutoDefault(true); // Enter presses the button that has the focus
    return made;
}

} // namespace

ListComposeDialog::ListComposeDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ListComposeDialog"));
    setWindowTitle(QStringLiteral("Кроссворд из списка слов"));
    setAccessibleName(windowTitle());

    auto* caption = new QLabel(QStringLiteral("Слова и вопросы"), this);
    listBox_ = new QPlainTextEdit(this);
    listBox_->setObjectName(QStringLiteral("listBox"));
    listBox_->setAccessibleName(QStringLiteral("Слова и вопросы"));
    listBox_->setAccessibleDescription(
        QStringLiteral("По слову в строке: слово, затем тире, двоеточие или табуляция, затем вопрос"));
    listBox_->setPlaceholderText(QStringLiteral("КОТ — Домашнее животное\nЁЖ — Колючий зверёк"));
    listBox_->setTabChangesFocus(true); // Tab leaves the box, as in every other field
    caption->setBuddy(listBox_);

    openButton_ = button(this, QStringLiteral("Открыть файл…"), QStringLiteral("openFileButton"));
    composeButton_ = button(this, QStringLiteral("Составить"), QStringLiteral("composeButton"));
    variantButton_ = button(this, QStringLiteral("Другой вариант"), QStringLiteral("variantButton"));
    makerButton_ = button(this, QStringLiteral("В конструктор"), QStringLiteral("makerButton"));
    cancelButton_ = button(this, QStringLiteral("Отмена"), QStringLiteral("cancelButton"));

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("summaryLabel"));
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    summary_->setFocusPolicy(Qt::StrongFocus); // reachable by Tab, to be read again

    preview_ = new ListPreview;
    previewArea_ = new QScrollArea(this);
    previewArea_->setObjectName(QStringLiteral("previewArea"));
    previewArea_->setAccessibleName(QStringLiteral("Сетка кроссворда"));
    previewArea_->setWidget(preview_);
    previewArea_->setMinimumSize(320, 240);
    previewArea_->setBackgroundRole(QPalette::Dark);

    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(openButton_);
    listButtons->addWidget(composeButton_);
    listButtons->addStretch();
    auto* endButtons = new QHBoxLayout;
    endButtons->addWidget(variantButton_);
    endButtons->addStretch();
    endButtons->addWidget(makerButton_);
    endButtons->addWidget(cancelButton_);
    auto* list = new QVBoxLayout;
    list->addWidget(caption);
    list->addWidget(listBox_, 1);
    list->addLayout(listButtons);
    auto* top = new QHBoxLayout;
    top->addLayout(list, 1);
    top->addWidget(previewArea_, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top, 1);
    all->addWidget(summary_);
    all->addLayout(endButtons);
    resize(820, 520);

    setTabOrder(listBox_, openButton_);
    setTabOrder(openButton_, composeButton_);
    setTabOrder(composeButton_, summary_);
    setTabOrder(summary_, variantButton_);
    setTabOrder(variantButton_, makerButton_);
    setTabOrder(makerButton_, cancelButton_);

    connect(openButton_, &QPushButton::clicked, this, [this] { guarded([&] { openFileClick(); }); });
    connect(composeButton_, &QPushButton::clicked, this, [this] { guarded([&] { compose(variant_ = 0); }); });
    connect(variantButton_, &QPushButton::clicked, this, [this] { guarded([&] { compose(++variant_); }); });
    connect(makerButton_, &QPushButton::clicked, this, [this] { guarded([&] { accept(); }); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { guarded([&] { reject(); }); });
    // A layout belongs to the text it was made from: once the text changes,
    // it is no longer the list's.
    connect(listBox_, &QPlainTextEdit::textChanged, this, [this] {
        guarded([&] {
            if (crossword_ && listBox_->toPlainText() != composedText_)
                forget();
        });
    });
    forget();
    listBox_->setFocus();
}

void ListComposeDialog::forget()
{
    crossword_.reset();
    preview_->clear();
    variantButton_->setEnabled(false);
    makerButton_->setEnabled(false);
}

void ListComposeDialog::tell(const QString& text)
{
    summary_->setText(text);
    summary_->setAccessibleName(text);
    SpokenMessage::say(this, text);
}

void ListComposeDialog::compose(quint32 variant)
{
    const QString text = listBox_->toPlainText();
    QList<WordListReader::Entry> entries;
    try {
        entries = WordListReader::parse(text);
    } catch (const WordListReader::ListError& error) {
        forget();
        // The bad line selected, so that the author sees it and types over it.
        const QTextBlock block = listBox_->document()->findBlockByNumber(error.line() - 1);
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        listBox_->setTextCursor(cursor);
        listBox_->setFocus();
        tell(error.message());
        return;
    } catch (const GrivloError& error) {
        forget();
        listBox_->setFocus();
        tell(error.message());
        return;
    }
    const QString title = fileTitle_.isEmpty() ? MakerRules::defaultTitle(QDateTime::currentDateTime()) : fileTitle_;
    const ListCrossword::Result result = ListCrossword::compose(entries, title, variant);
    QStringList words;
    for (const WordListReader::Entry& entry : entries)
        words << entry.word;
    forget();
    preview_->setLayout(words, result.layout);
    preview_->setAccessibleDescription(
        QStringLiteral("%1 × %2 клеток").arg(result.layout.width).arg(result.layout.height));
    composedText_ = text;
    crossword_ = result.crossword;
    variantButton_->setEnabled(true);
    makerButton_->setEnabled(!result.crossword.words.isEmpty()); // a crossword of no word is none
    tell(ListCrossword::summary(int(result.layout.placed.size()), int(entries.size()), result.leftOut));
}

void ListComposeDialog::loadFile(const QString& path)
{
    const QByteArray bytes = SafeFile::readAll(path, Limits::MaxSlotFileBytes);
    listBox_->setPlainText(WordListReader::decode(bytes));
    fileTitle_ = QFileInfo(path).completeBaseName();
    listBox_->setFocus();
}

void ListComposeDialog::openFileClick()
{
    const QString path = ExchangeDialogs::askWordList(this);
    if (!path.isEmpty())
        loadFile(path);
}
