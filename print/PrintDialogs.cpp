/*
 * Shows a crossword's print preview, which offers the answer key, and asks where to save a PDF.
 * printCrossword sets up a high-resolution printer and a QPrintPreviewDialog and puts an answers
 * check box in the preview's tool bar. It then has the pages planned and painted again on each
 * paint request of the preview. A PrintDialogOption, filtering the preview's events, gives the
 * print dialog that the preview creates a twin check box, and the two boxes mirror each other.
 * askPdfFile runs a save dialog seeded with a path made from the title and returns the chosen path
 * ending in ".pdf", or nothing on Cancel.
 */
#include "PrintDialogs.h"

#include "CrosswordPages.h"
#include "ErrorReport.h"
#include "FileNames.h"

#include <QCheckBox>
#include <QChildEvent>
#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace PrintDialogs {

namespace {

    // The print dialog that the preview's print button opens is made by the
    // preview itself; it gets the same option as the preview's tool bar when
    // it is first shown, as a tab of its options.
    class PrintDialogOption : public QObject
    {
    public:
        // previewBox_ is not owned: it lives in the preview's tool bar, and printCrossword removes
        // this filter before the preview goes away.
        explicit PrintDialogOption(QCheckBox* previewBox)
            : previewBox_(previewBox)
        { }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // ChildPolished can arrive again for the same dialog; the "grivloOption" property
            // marks a dialog that already has its tab, so the tab is added only once.
            if (event->type() == QEvent::ChildPolished) {
                auto* dialog = qobject_cast<QPrintDialog*>(static_cast<QChildEvent*>(event)->child());
                if (dialog && !dialog->property("grivloOption").toBool())
                    addOption(dialog);
            }
            return QObject::eventFilter(watched, event);
        }

    private:
        void addOption(QPrintDialog* dialog)
        {
            dialog->setProperty("grivloOption", true);
            dialog->setObjectName(QStringLiteral("printDialog"));
            auto* tab = new QWidget;
            tab->setWindowTitle(QStringLiteral("Кроссворд"));
            auto* box = new QCheckBox(QString::fromUtf16(AnswersCaption), tab);
            box->setObjectName(QStringLiteral("printAnswers"));
            box->setChecked(previewBox_->isChecked());
            auto* layout = new QVBoxLayout(tab);
            layout->addWidget(box);
            layout->addStretch();
            // The two connections keep both boxes equal. They do not loop, because setChecked with
            // the value a box already has emits no toggled.
            QObject::connect(box, &QCheckBox::toggled, previewBox_, &QCheckBox::setChecked);
            QObject::connect(previewBox_, &QCheckBox::toggled, box, &QCheckBox::setChecked);
            dialog->setOptionTabs({tab});
        }

        QCheckBox* previewBox_;
    };

} // namespace

void printCrossword(QWidget* parent, const Crossword& crossword)
{
    // High resolution makes the plan measure cells and fonts at the printer's resolution rather
    // than the screen's.
    QPrinter printer(QPrinter::HighResolution);
    const QString name = crossword.title.isEmpty() ? QStringLiteral("Кроссворд") : crossword.title;
    printer.setDocName(name);
    printer.setCreator(QStringLiteral("Grivlo"));

    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("printPreviewDialog"));
    preview.setWindowTitle(QStringLiteral("Печать: %1").arg(name));
    // The lambdas capture answers by reference; this holds because exec() blocks until the preview
    // closes within this scope.
    bool answers = false;
    auto* answersBox = new QCheckBox(QString::fromUtf16(AnswersCaption));
    answersBox->setObjectName(QStringLiteral("printAnswers"));
    answersBox->setToolTip(QStringLiteral("Добавить страницы с ответами после кроссворда"));
    if (auto* toolBar = preview.findChild<QToolBar*>()) {
        toolBar->addSeparator();
        toolBar->addWidget(answersBox);
    }
    auto* view = preview.findChild<QPrintPreviewWidget*>();
    // updatePreview makes the preview emit paintRequested again, so toggling replans the pages
    // with or without the key.
    QObject::connect(answersBox, &QCheckBox::toggled, &preview, [&answers, view](bool on) {
        answers = on;
        if (view)
            view->updatePreview();
    });
    PrintDialogOption option(answersBox);
    preview.installEventFilter(&option);
    // The preview and the printer get the same pages: planned for the
    // paper and orientation the printer has at that moment.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter* target) { guarded([&] { CrosswordPages::print(crossword, answers, *target); }); });
    preview.exec();
    // option was declared after preview and is destroyed first, so the preview must stop using it
    // as a filter before then.
    preview.removeEventFilter(&option);
}

QString proposedPdfPath(const QString& title)
{
    return FileNames::proposedPath(title, QStringLiteral("pdf"));
}

std::optional<PdfChoice> askPdfFile(QWidget* parent, const QString& title, bool answers)
{
    QFileDialog dialog(parent,
                       answers ? QStringLiteral("Сохранить ответы как PDF") : QStringLiteral("Сохранить как PDF"));
    dialog.setObjectName(QStringLiteral("pdfFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // The key's file gets a suffix after the trimmed title: a title "Осень " proposes "Осень -
    // ответы".
    const QString proposed = proposedPdfPath(answers ? title.trimmed() + QStringLiteral(" - ответы") : title);
    // The folder is set from the proposed path, and selectFile then fills in the full name.
    dialog.setDirectory(QFileInfo(proposed).absolutePath());
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    PdfChoice choice;
    choice.path = dialog.selectedFiles().constFirst();
    // The check ignores case, so "Осень.PDF" stays as it is while "Осень" becomes "Осень.pdf";
    // this keeps PdfChoice's rule that path ends in ".pdf".
    if (!choice.path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        choice.path += QStringLiteral(".pdf");
    choice.answers = answers;
    return choice;
}

} // namespace PrintDialogs
