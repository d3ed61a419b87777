/*
 * Provides the scripted desktop used by screen tests and the screenshot tool. Each call appends
 * what it received to a record list and takes its answer from the front of a queue the caller
 * filled. When that queue is empty it falls back to a fixed default. runModal and preview also
 * show the real window and hand it to a queued script, so the script works on live widgets before
 * the fake hides the window. verifyConsumed, called afterwards, reports every queue still holding
 * answers.
 */
#include "support/FakePlatform.h"

#include "printing/ReportPreview.h"
#include "shell/PdfSave.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace tavorel::test {

FakePlatform::FakePlatform()
{
    // The temporary directory lives as long as this object, so programFolder points at an
    // existing, empty folder until a test assigns another one.
    folder = tempDir_.path();
}

FakePlatform::~FakePlatform() = default;

Answer FakePlatform::message(QWidget* parent, MessageKind kind, const QString& text)
{
    // The message is recorded before any box or answer, so a test sees it even when no answer was
    // queued.
    messages.append({kind, text});
    if (modalMessages) {
        QMessageBox box(parent);
        box.setText(text);
        box.setStandardButtons(QMessageBox::Ok);
        QTimer closer;
        int ticks = 0;
        // The box closes once it is visible and active. The tick count is a fallback: at 5 ms a
        // tick, 200 ticks close it after about a second even if it never becomes active, so exec
        // cannot wait forever.
        QObject::connect(&closer, &QTimer::timeout, &box, [&box, &ticks] {
            if ((box.isVisible() && QApplication::activeWindow() == &box) || ++ticks > 200)
                box.done(QMessageBox::Ok);
        });
        closer.start(5);
        // exec runs a nested event loop until the timer's done() ends it. The box's own result is
        // not used.
        box.exec();
        // The desktop gives the keyboard back to the window the box was over.
        if (QWidget* window = parent ? parent->window() : nullptr; window && window->isVisible()) {
            window->activateWindow();
            (void)QTest::qWaitForWindowActive(window);
        }
    }
    // Queued answers come first, oldest first; the default applies only when the queue is empty.
    if (!answers.isEmpty())
        return answers.takeFirst();
    // Confirmations and questions default to Yes, so code that asks before acting goes ahead.
    // Every other kind gets Ok.
    return kind == MessageKind::Confirmation || kind == MessageKind::Question ? Answer::Yes : Answer::Ok;
}

int FakePlatform::runModal(QDialog* dialog)
{
    // The name is recorded even when no script is queued and the dialog never appears.
    dialogsRun.append(dialog->objectName());
    if (dialogScripts.isEmpty()) {
        // With no script queued the dialog is rejected without being shown, as if the user
        // cancelled it.
        dialog->setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    DialogScript script = dialogScripts.takeFirst();
    // The result is set to Rejected before the script runs, so a script that does not accept
    // leaves the dialog reading as rejected.
    dialog->setResult(QDialog::Rejected);
    dialog->show();
    dialog->activateWindow();
    // Processing events lets show and activation take effect before the script looks at the
    // widgets.
    QApplication::processEvents();
    // The value returned is whatever the script returns, not dialog->result().
    const int result = script(dialog);
    dialog->hide();
    return result;
}

QString FakePlatform::chooseOpenFile(QWidget*, const QString& title, const QStringList& filters)
{
    fileDialogTitles.append(title);
    // All filters are joined into one entry per call: the filters "A" and "B" are stored as
    // "A;;B".
    fileDialogFilters.append(filters.join(QStringLiteral(";;")));
    // An empty string is returned when nothing is queued, which callers treat as a cancelled
    // dialog.
    return openFileAnswers.isEmpty() ? QString() : openFileAnswers.takeFirst();
}

QString FakePlatform::chooseSaveFile(QWidget*, const QString& title, const QString& filter, const QString& proposedName)
{
    fileDialogTitles.append(title);
    fileDialogFilters.append(filter);
    saveFileProposals.append(proposedName);
    return saveFileAnswers.isEmpty() ? QString() : saveFileAnswers.takeFirst();
}

QString FakePlatform::chooseFolder(QWidget*, const QString& title, const QString& startFolder)
{
    fileDialogTitles.append(title);
    folderDialogStarts.append(startFolder);
    return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
}

bool FakePlatform::shellOpen(const QString& command)
{
    opened.append(command);
    return openAnswer;
}

bool FakePlatform::print(const Report& report, QWidget*)
{
    // The failure is raised before recording, so a failed print never appears in printed.
    if (printFailure)
        throw ReportError(printFailure->toStdString());
    printed.append(report);
    return printAnswer;
}

void FakePlatform::preview(const Report& report, QWidget* parent)
{
    if (printFailure)
        throw ReportError(printFailure->toStdString());
    previewed.append(report);
    if (previewScripts.isEmpty())
        return;
    // The window the desktop shows, with the same "Salva PDF" as QtPlatform::preview gives it.
    const PreviewScript script = previewScripts.takeFirst();
    ReportPreview window(report, nowValue, parent, salvaPdf);
    window.show();
    QApplication::processEvents();
    script(window);
    window.hide();
    window.rethrowPrintError();
}

void FakePlatform::terminate()
{
    ++terminations;
}

std::unique_ptr<Camera> FakePlatform::camera()
{
    // Setting cameraPresent to false lets a test reach the screens' code for a machine without a
    // camera.
    if (!cameraPresent)
        return nullptr;
    auto camera = std::make_unique<FakeCamera>();
    // Ownership goes to the caller. lastCamera only observes the camera, so the test can feed it
    // frames.
    lastCamera = camera.get();
    return camera;
}

bool FakePlatform::verifyConsumed() const
{
    bool ok = true;
    if (!answers.isEmpty()) {
        // qFail marks the test as failed but the checks go on, so one call reports every queue
        // that was left unused.
        QTest::qFail("queued message answers were not used", __FILE__, __LINE__);
        ok = false;
    }
    if (!previewScripts.isEmpty()) {
        QTest::qFail("queued preview scripts were not used", __FILE__, __LINE__);
        ok = false;
    }
    if (!dialogScripts.isEmpty()) {
        QTest::qFail("queued dialog scripts were not used", __FILE__, __LINE__);
        ok = false;
    }
    if (!openFileAnswers.isEmpty() || !saveFileAnswers.isEmpty() || !folderAnswers.isEmpty()) {
        QTest::qFail("queued file answers were not used", __FILE__, __LINE__);
        ok = false;
    }
    return ok;
}

} // namespace tavorel::test
