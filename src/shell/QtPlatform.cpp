/*
 * Implements Platform on Qt widgets and the system clock. Each file chooser builds a QFileDialog
 * on the stack, runs it modally and returns the first selected path, or empty text when it was not
 * accepted. Message boxes are set up by prepareMessageBox, and the button pressed is mapped back
 * to an Answer. print and preview take now() at the moment of the call, and shellOpen turns a
 * command into a URL through shellUrl before handing it to QDesktopServices.
 */
#include "shell/QtPlatform.h"

#include "printing/ReportOutput.h"
#include "shell/FileDialogFormats.h"
#include "shell/ModuleCamera.h"
#include "shell/PdfSave.h"
#include "storage/Trim.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTreeView>
#include <QUrl>

namespace tavorel {

namespace {

// Box titles in the program's language; the buttons come from Qt's Italian translation.
QString titleFor(MessageKind kind)
{
    // Confirmation and Question share one title; Plain breaks out to the program's name after the
    // switch.
    switch (kind) {
    case MessageKind::Warning:
        return QStringLiteral("Attenzione");
    case MessageKind::Error:
        return QStringLiteral("Errore");
    case MessageKind::Information:
        return QStringLiteral("Informazione");
    case MessageKind::Confirmation:
    case MessageKind::Question:
        return QStringLiteral("Conferma");
    case MessageKind::Plain:
        break;
    }
    return QStringLiteral("Tavorel");
}

// The program's dates and sizes in the file list, the date column wide enough to show them whole.
void prepareFileDialog(QFileDialog& dialog)
{
    // The proxy is parented to the dialog, so it is freed together with the dialog when the
    // function returns.
    dialog.setProxyModel(new FileDialogFormats(&dialog));
    // When the dialog shows no tree view, findChild returns null and the columns are left as they
    // are.
    if (auto* details = dialog.findChild<QTreeView*>())
        details->header()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
}

} // namespace

void QtPlatform::prepareMessageBox(QMessageBox& box, MessageKind kind, const QString& text)
{
    box.setWindowTitle(titleFor(kind));
    // Plain text, so any '<' in a message is shown as written and not read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (kind) {
    case MessageKind::Warning:
        box.setIcon(QMessageBox::Warning);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MessageKind::Error:
        box.setIcon(QMessageBox::Critical);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MessageKind::Information:
        box.setIcon(QMessageBox::Information);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MessageKind::Confirmation:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MessageKind::Question:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Escape gives Cancel here, kept apart from No.
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MessageKind::Plain:
        box.setIcon(QMessageBox::NoIcon);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
}

Answer QtPlatform::message(QWidget* parent, MessageKind kind, const QString& text)
{
    QMessageBox box(parent);
    prepareMessageBox(box, kind, text);
    // Any result other than Yes, No or Cancel, including OK on a Plain box, becomes Answer::Ok.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return Answer::Ok;
    }
}

int QtPlatform::runModal(QDialog* dialog)
{
    return dialog->exec();
}

QString QtPlatform::chooseOpenFile(QWidget* parent, const QString& title, const QStringList& filters)
{
    // ";;" is QFileDialog's separator between name filters, so two filters A and B become "A;;B".
    QFileDialog dialog(parent, title, QString(), filters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    prepareFileDialog(dialog);
    // value(0) gives an empty QString when the selection list is empty.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString QtPlatform::chooseSaveFile(QWidget* parent, const QString& title, const QString& filter,
                                   const QString& proposedName)
{
    QFileDialog dialog(parent, title, QString(), filter);
    // The proposed name is selected only when one is given; otherwise the dialog opens with no
    // name filled in.
    if (!proposedName.isEmpty())
        dialog.selectFile(proposedName);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    prepareFileDialog(dialog);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString QtPlatform::chooseFolder(QWidget* parent, const QString& title, const QString& startFolder)
{
    QFileDialog dialog(parent, title, startFolder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    prepareFileDialog(dialog);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QUrl QtPlatform::shellUrl(const QString& command, const QString& folder)
{
    // The desktop shell takes a path in double quotes (a folder with blanks in its name); the quotes
    // are not part of the path.
    QString c = TrimSpazi(command);
    // A quoted text like "\"a b\"" becomes "a b". A single '"' has size 1 and is left as it is.
    if (c.size() >= 2 && c.startsWith(QLatin1Char('"')) && c.endsWith(QLatin1Char('"')))
        c = c.mid(1, c.size() - 2);
    // A mail or web address goes as written; blanks and accented letters are encoded here.
    if (c.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive) || c.contains(QStringLiteral("://")))
        return QUrl(c, QUrl::TolerantMode);
    // Anything else is taken as a local file, with a relative path resolved against folder (the
    // program folder when called from shellOpen).
    return QUrl::fromUserInput(c, folder, QUrl::AssumeLocalFile);
}

bool QtPlatform::shellOpen(const QString& command)
{
    return QDesktopServices::openUrl(shellUrl(command, programFolder()));
}

bool QtPlatform::print(const Report& report, QWidget* parent)
{
    return printReportWithDialog(report, parent, now());
}

void QtPlatform::preview(const Report& report, QWidget* parent)
{
    // Passing salvaPdf makes the preview's PDF save follow the same path as the list screens.
    showReportPreview(report, parent, now(), salvaPdf);
}

std::unique_ptr<Camera> QtPlatform::camera()
{
    return ModuleCamera::openDefault();
}

QDate QtPlatform::today()
{
    return QDate::currentDate();
}

QDateTime QtPlatform::now()
{
    return QDateTime::currentDateTime();
}

QString QtPlatform::programFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString QtPlatform::documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // When the system reports no documents location, the home folder is used instead.
    return documents.isEmpty() ? QDir::homePath() : documents;
}

} // namespace tavorel
