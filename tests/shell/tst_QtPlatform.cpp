// The real message boxes: the five kinds, their buttons in Italian, and the program's text kept
// exactly as given; Qt's own dialogs in Italian, dates included.
#include "printing/ListTemplate.h"
#include "shell/FileDialogFormats.h"
#include "shell/ProcessFormats.h"
#include "shell/QtPlatform.h"
#include "storage/Messages.h"
#include "support/FakePlatform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace tavorel;

// Tests the desktop side against real Qt widgets, with the fake platform standing in wherever a
// test installs FakePlatformScope.
class tst_QtPlatform : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Sets the process-wide formats and the Italian translations before any test runs. The
        // button texts, the dialog words, and the dates and sizes below all depend on both.
        applyProcessFormats();
        installItalianTranslations();
    }
    void messageBoxes_data();
    void messageBoxes();
    void qtDialogTexts_data();
    void qtDialogTexts();
    void fileListDatesAndSizes();
    void shellUrls_data();
    void shellUrls();
    void openOnDesktopSaysWhatCannotBeOpened_data();
    void openOnDesktopSaysWhatCannotBeOpened();
    void previewOffersSalvaPdf();
};

void tst_QtPlatform::messageBoxes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("warning") << int(MessageKind::Warning) << int(QMessageBox::Warning) << QStringList{"OK", "Annulla"};
    QTest::newRow("error") << int(MessageKind::Error) << int(QMessageBox::Critical) << QStringList{"OK", "Annulla"};
    QTest::newRow("information") << int(MessageKind::Information) << int(QMessageBox::Information)
                                 << QStringList{"OK", "Annulla"};
    QTest::newRow("confirmation") << int(MessageKind::Confirmation) << int(QMessageBox::Question)
                                  << QStringList{"Sì", "No"};
    QTest::newRow("plain") << int(MessageKind::Plain) << int(QMessageBox::NoIcon) << QStringList{"OK"};
}

// Builds the box with QtPlatform::prepareMessageBox without showing it, then reads back its text,
// icon and buttons.
void tst_QtPlatform::messageBoxes()
{
    QFETCH(int, kind);
    QFETCH(int, icon);
    QFETCH(QStringList, buttons);
    // Holds an odd "\n\r\n\r" line break and accented letters, to show that the text reaches the
    // box unchanged.
    const QString text = QStringLiteral("Attenzione: primo paragrafo.\n\r\n\rSecondo paragrafo, è così.");
    QMessageBox box;
    QtPlatform::prepareMessageBox(box, MessageKind(kind), text);
    QCOMPARE(box.text(), text);
    QCOMPARE(int(box.icon()), icon);
    QStringList shown;
    for (QAbstractButton* b : box.buttons())
        shown.append(b->text().remove(QLatin1Char('&')));
    // Both lists are sorted because the order of the buttons in the box depends on the platform's
    // button layout.
    shown.sort();
    buttons.sort();
    QCOMPARE(shown, buttons);
}

// Each row gives a Qt translation context, an English source text and the text expected back.
void tst_QtPlatform::qtDialogTexts_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("italian");
    // Missing from Qt's Italian translation: the program's own text.
    QTest::newRow("print range") << "QPrintSettingsOutput"
                                 << "Pages"
                                 << "Pagine";
    QTest::newRow("duplex") << "QPrintSettingsOutput"
                            << "Long side binding"
                            << "Rilegatura sul lato lungo";
    QTest::newRow("file type") << "QAbstractFileIconProvider"
                               << "Folder"
                               << "Cartella";
    // Present there: Qt's own text still wins.
    QTest::newRow("copies") << "QPrintSettingsOutput"
                            << "Copies:"
                            << "Copie:";
    // Other windows' words are not touched.
    QTest::newRow("elsewhere") << "QLineEdit"
                               << "Pages"
                               << "Pages";
}

void tst_QtPlatform::qtDialogTexts()
{
    QFETCH(QString, context);
    QFETCH(QString, english);
    QFETCH(QString, italian);
    // translate takes the context and source as C strings; Latin-1 covers every row here.
    QCOMPARE(QCoreApplication::translate(context.toLatin1().constData(), english.toLatin1().constData()), italian);
}

// Writes a 1536-byte file with a known modification time and reads it back through
// FileDialogFormats, the proxy the file dialog shows.
void tst_QtPlatform::fileListDatesAndSizes()
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("Logo.bmp")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // 1536 bytes is 1.5 × 1024, which shows as "1,5 kB" with the Italian decimal comma.
    f.write(QByteArray(1536, 'x'));
    QVERIFY(f.flush());
    QVERIFY(f.setFileTime(QDateTime(QDate(2026, 3, 5), QTime(10, 7)), QFileDevice::FileModificationTime));
    f.close();
    QFileSystemModel files;
    FileDialogFormats formats;
    formats.setSourceModel(&files);
    // The root path is set after the proxy is attached to the model. QFileSystemModel fills itself
    // in the background.
    files.setRootPath(dir.path());
    const QModelIndex file = files.index(f.fileName());
    QVERIFY(file.isValid());
    // Column 3 is the modification date and column 1 is the size. QTRY_COMPARE waits for the
    // background load to fill in the date.
    QTRY_COMPARE(formats.mapFromSource(file.siblingAtColumn(3)).data().toString(), QStringLiteral("05/03/2026 10:07"));
    QCOMPARE(formats.mapFromSource(file.siblingAtColumn(1)).data().toString(), QStringLiteral("1,5 kB"));
    QCOMPARE(formats.mapFromSource(file).data().toString(), QStringLiteral("Logo.bmp"));
}

void tst_QtPlatform::shellUrls_data()
{
    // clang-format off
    QTest::addColumn<QString>("command");
    QTest::addColumn<QUrl>("url");
    QTest::newRow("quoted path with blanks") << "\"/home/club/Programma Tavorel/Ricevute.xls\""
                                             << QUrl::fromLocalFile("/home/club/Programma Tavorel/Ricevute.xls");
    // A path with no folder is resolved against the program folder passed to shellUrl.
    QTest::newRow("relative path") << "Guida.pdf" << QUrl::fromLocalFile("/opt/tavorel/Guida.pdf");
    QTest::newRow("web address") << "http://www.tavorel.it" << QUrl("http://www.tavorel.it");
    // Inside a mailto link, the blanks become %20 and "ì" becomes its UTF-8 bytes in percent form.
    QTest::newRow("quoted mail with blanks") << "\"mailto:a@b.it?subject=Software Tavorel&body=Salve, così\""
                                             << QUrl("mailto:a@b.it?subject=Software%20Tavorel&body=Salve,%20cos%C3%AC");
    // clang-format on
}

void tst_QtPlatform::shellUrls()
{
    QFETCH(QString, command);
    QFETCH(QUrl, url);
    QCOMPARE(QtPlatform::shellUrl(command, QStringLiteral("/opt/tavorel")), url);
}

void tst_QtPlatform::openOnDesktopSaysWhatCannotBeOpened_data()
{
    // Per row: whether the command reaches the desktop, and the warning expected when no program
    // opens it.
    QTest::addColumn<QString>("command"); // {folder}: the program folder, which holds Ricevute.xls
    QTest::addColumn<bool>("handedOver");
    QTest::addColumn<QString>("told");
    QTest::newRow("a document") << "\"{folder}/Ricevute.xls\"" << true
                                << kMsgNessunProgrammaFile.arg(QStringLiteral("Ricevute.xls"));
    QTest::newRow("a document by its name alone")
        << "Ricevute.xls" << true << kMsgNessunProgrammaFile.arg(QStringLiteral("Ricevute.xls"));
    QTest::newRow("a document that is not there")
        << "{folder}/Guida.pdf" << false
        << kMsgFileNonTrovato.arg(QStringLiteral("Guida.pdf"), QStringLiteral("{folder}"));
    QTest::newRow("a web address") << "http://www.tavorel.it" << true
                                   << kMsgNessunProgrammaSito.arg(QStringLiteral("http://www.tavorel.it"));
    // The "%20" in the address comes back as a blank in the message.
    QTest::newRow("an e-mail address") << "mailto:anna%20maria@club.it" << true
                                       << kMsgNessunProgrammaPosta.arg(QStringLiteral("anna maria@club.it"));
    // With many bcc addresses, the message lists them joined by ", ".
    QTest::newRow("a reminder to many") << "mailto:?bcc=lia@club.it,ugo@club.it&subject=Certificato" << true
                                        << kMsgNessunProgrammaPosta.arg(QStringLiteral("lia@club.it, ugo@club.it"));
}

void tst_QtPlatform::openOnDesktopSaysWhatCannotBeOpened()
{
    QFETCH(QString, command);
    QFETCH(bool, handedOver);
    QFETCH(QString, told);
    test::FakePlatformScope scope;
    // The folder in the message uses the platform's separators, while the command keeps the folder
    // as the fake gives it.
    const QString folder = QDir::toNativeSeparators(scope.fake.folder);
    QFile xls(QDir(scope.fake.folder).filePath(QStringLiteral("Ricevute.xls")));
    QVERIFY(xls.open(QIODevice::WriteOnly));
    // Creates an empty Ricevute.xls, so only Guida.pdf is missing from the program folder.
    xls.close();
    command.replace(QStringLiteral("{folder}"), scope.fake.folder);
    told.replace(QStringLiteral("{folder}"), folder);

    // A desktop that opens it: nothing said.
    QCOMPARE(openOnDesktop(nullptr, command), handedOver);
    // If the command reaches the desktop, nothing is said; if the file is missing, a message is
    // shown.
    QCOMPARE(scope.fake.messages.isEmpty(), handedOver);
    // A desktop with no program for it: the user reads why nothing opened.
    scope.fake.messages.clear();
    // From here on the fake desktop reports that it has no program for what it is given.
    scope.fake.openAnswer = false;
    QVERIFY(!openOnDesktop(nullptr, command));
    // The fake counts each hand-over to the desktop, one per call, so two by now. A missing file
    // is never handed over.
    QCOMPARE(scope.fake.opened.size(), handedOver ? 2 : 0);
    QCOMPARE(scope.fake.messages.size(), 1);
    QCOMPARE(scope.fake.messages[0].kind, MessageKind::Warning);
    QCOMPARE(scope.fake.lastMessage(), told);
}

// The desktop's preview window carries "Salva PDF", wired to the program's save: the dialog it opens
// (answered by the fake here) proposes the report's name in the documents folder.
void tst_QtPlatform::previewOffersSalvaPdf()
{
    test::FakePlatformScope scope;
    Report report = ListTemplate::create(ListKind::Data);
    report.setPdfName(QStringLiteral("Ricerca_Iscritti.pdf"));
    fillListReport(report, kTitoloSchedeIscritti, {QStringLiteral("Rossi Mario")});
    bool clicked = false;
    // preview blocks in its modal loop. A zero-delay timer runs once that loop is running and
    // works on the window found by activeModalWidget.
    QTimer::singleShot(0, this, [&] {
        QWidget* preview = QApplication::activeModalWidget();
        auto* button = preview ? preview->findChild<QPushButton*>(QStringLiteral("btnSalvaPdf")) : nullptr;
        // The button must be both present and visible to count as offered.
        if (button && button->isVisible()) {
            button->click();
            clicked = true;
        }
        // Closing the preview lets preview() return. Without this the test would wait forever.
        if (preview)
            preview->close();
    });
    QtPlatform().preview(report, nullptr);
    QVERIFY(clicked);
    // The proposal joins the fake documents folder and the report's PDF name with "/".
    QCOMPARE(scope.fake.saveFileProposals, QStringList{scope.fake.folder + QStringLiteral("/Ricerca_Iscritti.pdf")});
}

QTEST_MAIN(tst_QtPlatform)
#include "tst_QtPlatform.moc"
