// Developer tool: lays out every screen of the program with sample data and saves a picture of
// each, at the window size of a given screen, so the look can be checked without clicking through.
//   tavorel-screenshots OUTPUT_FOLDER [WIDTH HEIGHT]
//   tavorel-screenshots OUTPUT_FOLDER WIDTH HEIGHT DATA_FOLDER
// With a folder holding a 2026.ric and an Archivio_Iscritti.pro, the
// search and list screens are shown with its rows, and each list is also printed to a PDF.
// Runs on any Qt platform; with QT_QPA_PLATFORM=offscreen it needs no display.
#include "checks/TfrmCodFisc.h"
#include "checks/TfrmPartitaIva.h"
#include "help/TfrmGuida.h"
#include "help/TfrmInfo.h"
#include "help/TfrmSplash.h"
#include "income/TfrmMenuRiepCosti.h"
#include "income/TfrmRiepCosti.h"
#include "login/TfrmCambiaPassword.h"
#include "login/TfrmPassword.h"
#include "maintenance/TfrmBackup.h"
#include "members/MemberSheetTemplate.h"
#include "members/PhotoPanel.h"
#include "members/PhotoStore.h"
#include "members/PhotoView.h"
#include "members/TfrmAllegaCartella.h"
#include "members/TfrmAnteprimaTiratori.h"
#include "members/TfrmCertScaduti.h"
#include "members/TfrmExpTiratori.h"
#include "members/TfrmStampaTiratori.h"
#include "members/TfrmTessereScadute.h"
#include "members/TfrmTiratori.h"
#include "members/TfrmTrovaTiratori.h"
#include "members/TfrmWebCam.h"
#include "members/TfrmZoom.h"
#include "printing/ReportPainter.h"
#include "receipts/ReceiptSettings.h"
#include "receipts/ReceiptTemplate.h"
#include "receipts/StatementTemplate.h"
#include "receipts/TfrmAnteprimaRic.h"
#include "receipts/TfrmAssociazione.h"
#include "receipts/TfrmAttestazioni.h"
#include "receipts/TfrmExpRic.h"
#include "receipts/TfrmLogo.h"
#include "receipts/TfrmMenuRicevute.h"
#include "receipts/TfrmNumerazione.h"
#include "receipts/TfrmRicevuta.h"
#include "receipts/TfrmRipartizione.h"
#include "receipts/TfrmStampaRic.h"
#include "receipts/TfrmTrovaRic.h"
#include "rules/AmountInWords.h"
#include "shell/ListPanel.h"
#include "shell/PictureButton.h"
#include "shell/ProcessFormats.h"
#include "shell/QtPlatform.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmCalendario.h"
#include "storage/Archives.h"
#include "storage/Messages.h"
#include "storage/PaymentArchive.h"
#include "storage/RecordFile.h"
#include "storage/TSchedaIscritto.h"
#include "support/FakePlatform.h"
#include "support/Screens.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace tavorel;
using tavorel::test::child;

namespace {

// Set once in main from the first argument. Every picture and PDF is written beneath this folder.
QString outDir;
// Replaced by WIDTH HEIGHT when both are given. Only workspace-sized windows and the zoom window
// read it.
QSize screenSize(1366, 768);

// Shows the widget, lets pending events and a 50 ms wait settle layout and deferred painting, then
// grabs the widget's own pixels into NAME.png under outDir.
void save(QWidget* w, const QString& name, bool workspace)
{
    if (workspace) {
        // What a maximised window gets on that screen, less a title bar and a task bar.
        w->setWindowState(Qt::WindowNoState);
        // With the default 1366x768 this gives 1366x698.
        w->resize(screenSize.width(), screenSize.height() - 70);
    }
    w->show();
    QApplication::processEvents();
    QTest::qWait(50);
    // grab() renders only the widget, without the frame the window system draws around it.
    w->grab().save(outDir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// A dialog as the user first sees it: the active window, its first field holding the keyboard (and
// showing its focus halo).
void saveActive(QWidget* w, const QString& name)
{
    // The result of waiting for activation is ignored, so on a platform where activation never
    // happens the picture is still taken.
    w->show();
    w->activateWindow();
    (void)QTest::qWaitForWindowActive(w);
    save(w, name, false);
}

// A receipt as it stands after browsing to it in the archive.
void fillReceipt(TfrmRicevuta& w)
{
    // Starts from the record the screen already holds, so any field not set below keeps its
    // current value.
    TSchedaRicevuta r = w.scheda();
    r.Ricevente01 = QStringLiteral("A.S.D. POLISPORTIVA CITTÀ APERTA");
    r.Ricevente02 = QStringLiteral("Via Garibaldi 12 - 10122 Torino");
    r.Ricevente03 = QStringLiteral("C.F. 97612345678");
    r.Ricevente04 = QStringLiteral("Tel. 011 123456");
    r.NumRic = QStringLiteral("103");
    r.Pagatore = QStringLiteral("Bianchi Niccolò");
    r.CodFisc = QStringLiteral("BNCNCL80A01L219X");
    r.Sport = QStringLiteral("Nuoto - corso annuale");
    r.Dal = QStringLiteral("01/09/2026");
    r.Al = QStringLiteral("30/06/2027");
    r.Praticante = QStringLiteral("Bianchi Luca");
    r.LuogoNasc = QStringLiteral("Forlì");
    r.DataNasc = QStringLiteral("14/05/2015");
    r.Indirizzo = QStringLiteral("Via Roma 7, 10122 Torino");
    r.Importo = QStringLiteral("150");
    r.ImpLettere = ImportoInLettere(1500000);
    r.Intero = QStringLiteral("150,00");
    // The filled record goes back through the screen's own display method, so the picture shows
    // the fields as the screen lays them out.
    w.mostraScheda(r, 3);
}

// A few receipts and members, so the export grids show what a club's archives look like.
void fillArchives(const QString& folder)
{
    // Names and sports are picked by index modulo their count. Payers repeat every six receipts,
    // sports every four, and practitioners are the payers shifted by two.
    const QStringList names = {QStringLiteral("Rossi Mario"),   QStringLiteral("Bianchi Niccolò"),
                               QStringLiteral("Esposito Anna"), QStringLiteral("Colombo Luca"),
                               QStringLiteral("Ricci Giulia"),  QStringLiteral("D'Angelo Marco")};
    const QStringList sports = {QStringLiteral("Nuoto - corso annuale"), QStringLiteral("Pallavolo under 14"),
                                QStringLiteral("Ginnastica artistica"), QStringLiteral("Tennis")};
    RecordFile receipts;
    // The records are written only when the archive opens. A failure adds nothing and is not
    // reported.
    if (OpenReceiptArchive(receiptArchivePath(folder, QStringLiteral("2026")), receipts)) {
        for (int i = 0; i < 12; ++i) {
            TSchedaRicevuta r;
            r.NumRic = QString::number(i + 1);
            // Days run from 10 to 21. The month digit is 1 + i % 9, so receipt i = 9 starts again
            // at month 1.
            r.Data = QStringLiteral("%1/0%2/2026").arg(10 + i).arg(1 + i % 9);
            r.Pagatore = names[i % names.size()];
            r.CodFisc = QStringLiteral("RSSMRA80A01H501U");
            r.Sport = sports[i % sports.size()];
            r.Dal = QStringLiteral("01/09/2026");
            r.Al = QStringLiteral("30/06/2027");
            r.Praticante = names[(i + 2) % names.size()];
            r.LuogoNasc = QStringLiteral("Forlì");
            r.DataNasc = QStringLiteral("14/05/2015");
            r.Indirizzo = QStringLiteral("Via Roma %1, 10122 Torino").arg(i + 3);
            // The amount grows by five for each receipt: i = 0 gives "35,00" and i = 11 gives
            // "90,00".
            r.Intero = QStringLiteral("%1,00").arg(35 + 5 * i);
            appendRecord(receipts, r);
        }
    }
    RecordFile members;
    if (OpenMemberArchive(folder, members)) {
        for (int i = 0; i < names.size(); ++i) {
            TSchedaIscritto m;
            m.Tiratore = names[i];
            // Both %1 markers take the same value, so i = 5 puts 6 in the day and in the last
            // digit of the year.
            m.DataNasc = QStringLiteral("0%1/03/198%1").arg(i + 1);
            m.Cittadinanza = QStringLiteral("Italiana");
            m.LuogoNasc = QStringLiteral("Torino");
            m.Indirizzo = QStringLiteral("Via Po %1").arg(i + 10);
            m.Citta = QStringLiteral("Roma");
            m.Cap = QStringLiteral("00100");
            m.Nazione = QStringLiteral("Italia");
            m.CodFisc = QStringLiteral("RSSMRA80A01H501U");
            m.Ente = sports[i % sports.size()];
            // Card numbers are "001" to "006", one for each name.
            m.Tessera = QStringLiteral("00%1").arg(i + 1);
            m.Quota = QStringLiteral("35,00");
            m.Note = QStringLiteral("Certificato consegnato");
            appendRecord(members, m);
        }
    }
}

// The report the list screen printed last, as a PDF.
void savePdf(const test::FakePlatform& fake, const QString& name)
{
    // Nothing printed means no PDF is written.
    if (fake.printed.isEmpty())
        return;
    // The fake's fixed time is passed, so the time printed in the PDFs does not depend on when the
    // tool runs.
    exportPdf(fake.printed.last(), outDir + QLatin1Char('/') + name + QStringLiteral(".pdf"), fake.nowValue);
}

// The search screens with a few criteria typed, then their results, printed.
void searchScreens(test::FakePlatform& fake, const QString& data)
{
    // The folder is pointed at the data folder so that screens reading programFolder load its
    // archives.
    fake.folder = data;
    {
        TfrmTrovaRic d(nullptr, data + QStringLiteral("/2026.ric"), {});
        d.setMode(QStringLiteral("ricevuta"));
        d.show();
        d.activateWindow();
        (void)QTest::qWaitForWindowActive(&d);
        // Typed criteria are shown in the first picture only. They are cleared before searching so
        // that the results cover the whole archive.
        child<QLineEdit>(&d, "txtPagatore")->setText(QStringLiteral("ro"));
        child<QLineEdit>(&d, "txtData")->setText(QStringLiteral("/03/"));
        child<QLineEdit>(&d, "txtPagatore")->setFocus();
        save(&d, QStringLiteral("trova_ricevute_criteri"), false);
        // The results of the whole archive: a few hundred rows.
        child<QLineEdit>(&d, "txtPagatore")->clear();
        child<QLineEdit>(&d, "txtData")->clear();
        d.btnCercaClick();
        auto* lstRecords = child<QListView>(&d, "lstRecords");
        // The third row is selected so the results picture shows a highlighted row.
        lstRecords->setCurrentIndex(lstRecords->model()->index(2, 0));
        save(&d, QStringLiteral("trova_ricevute_risultati"), false);
        // The print button reaches the fake's print(), which records the report that savePdf then
        // exports.
        child<QPushButton>(&d, "btnStampa")->click();
        savePdf(fake, QStringLiteral("trova_ricevute"));
    }
    {
        TfrmTrovaTiratori d(nullptr, {}, {});
        d.setMode(QStringLiteral("tiratori"));
        d.show();
        d.activateWindow();
        (void)QTest::qWaitForWindowActive(&d);
        child<QLineEdit>(&d, "txtEnte")->setText(QStringLiteral("nuoto"));
        child<QLineEdit>(&d, "txtEnte")->setFocus();
        save(&d, QStringLiteral("trova_iscritti_criteri"), false);
        child<QLineEdit>(&d, "txtEnte")->clear();
        d.btnCercaClick();
        save(&d, QStringLiteral("trova_iscritti_risultati"), false);
        child<QPushButton>(&d, "btnStampa")->click();
        savePdf(fake, QStringLiteral("trova_iscritti"));
    }
    {
        // The expiry screens are built with the fake's current day, which decides which rows count
        // as ended.
        TfrmTessereScadute d(nullptr, {});
        save(&d, QStringLiteral("tessere_scadute"), false);
        child<QPushButton>(&d, "btnStampa")->click();
        savePdf(fake, QStringLiteral("tessere_scadute"));
    }
    {
        TfrmCertScaduti d(nullptr, {});
        save(&d, QStringLiteral("certificati_scaduti"), false);
        child<QPushButton>(&d, "btnStampa")->click();
        savePdf(fake, QStringLiteral("certificati_scaduti"));
    }
    // The generated archives' dates lie in 2030-2032: a day among them shows both ended and
    // expiring cards and certificates.
    const QDate today = fake.todayValue;
    // The previous day is kept and restored at the end, so screens saved later see the default day
    // again.
    fake.todayValue = QDate(2031, 7, 1);
    {
        TfrmCertScaduti d(nullptr, {});
        // The list is widened to include what is about to expire as well as what has already
        // ended.
        d.mostraAncheInScadenza();
        save(&d, QStringLiteral("certificati_in_scadenza"), false);
        child<QPushButton>(&d, "btnStampa")->click();
        savePdf(fake, QStringLiteral("certificati_in_scadenza"));
    }
    {
        TfrmTessereScadute d(nullptr, {});
        d.mostraAncheInScadenza();
        save(&d, QStringLiteral("tessere_in_scadenza"), false);
    }
    {
        // The main menu with its notice, once worked out.
        TfrmAvvio w;
        // The spy is attached before the window is shown, so a signal emitted while it appears is
        // not missed.
        QSignalSpy counted(&w, &TfrmAvvio::scadenzeAggiornate);
        save(&w, QStringLiteral("avvio_scadenze"), true);
        // The wait, of at most ten seconds, runs only if the counts have not arrived yet.
        if (counted.isEmpty())
            counted.wait(10000);
        // The second picture overwrites the first file, so the saved image is the one taken after
        // the counts were reported.
        save(&w, QStringLiteral("avvio_scadenze"), true);
    }
    // Restores the day saved above.
    fake.todayValue = today;
}

// A stand-in for a portrait photo: a head and shoulders on a studio background, w x h.
QImage samplePortrait(int w, int h)
{
    // RGB32 has no alpha channel, so every pixel is painted opaque by the background fill.
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, h);
    bg.setColorAt(0, QColor(0x9F, 0xB8, 0xC9));
    bg.setColorAt(1, QColor(0x4E, 0x6A, 0x80));
    p.fillRect(image.rect(), bg);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2F, 0x3E, 0x5C));
    // The body ellipse runs from 0.68 h to 1.28 h. The part below the image is clipped, which
    // leaves the shoulders.
    p.drawEllipse(QRectF(w * 0.12, h * 0.68, w * 0.76, h * 0.6));
    p.setBrush(QColor(0xE8, 0xC3, 0xA4));
    // The head's height works out to 0.675 w whatever h is. For 600x800 the head is 240 wide and
    // 405 tall; for 100x100 it is 40 by 67.5.
    p.drawEllipse(QRectF(w * 0.3, h * 0.2, w * 0.4, h * 0.5 * w / h * 1.35));
    return image;
}

// Fills the member fields, one of them with a long text, for the editor, the print screens and the
// sheet PDF.
TSchedaIscritto sampleMember()
{
    TSchedaIscritto m;
    m.Tiratore = QStringLiteral("Bianchi Niccolò");
    m.Sesso = QStringLiteral("M");
    m.DataNasc = QStringLiteral("01/01/1980");
    m.Cittadinanza = QStringLiteral("Italiana");
    m.LuogoNasc = QStringLiteral("Forlì");
    m.Indirizzo = QStringLiteral("Via Roma 7");
    m.Citta = QStringLiteral("Torino");
    m.Cap = QStringLiteral("10122");
    m.Nazione = QStringLiteral("Italia");
    m.CodFisc = QStringLiteral("BNCNCL80A01D704X");
    m.Gruppo = QStringLiteral("A Rh+");
    m.Professione = QStringLiteral("Insegnante di educazione fisica nelle scuole secondarie di primo grado");
    m.Studio = QStringLiteral("30/09/2027");
    m.Ente = QStringLiteral("Nuoto - corso annuale");
    m.Email = QStringLiteral("niccolo.bianchi@example.it");
    m.Tel = QStringLiteral("011 123456");
    m.Cel = QStringLiteral("333 1234567");
    m.Tessera = QStringLiteral("2026/0145");
    m.Quota = QStringLiteral("35,00");
    m.InizioTes = QStringLiteral("01/09/2026");
    m.FineTes = QStringLiteral("31/08/2027");
    m.Armi = QStringLiteral("Bianchi Luca");
    m.Porto = QStringLiteral("Torino");
    m.InizioPor = QStringLiteral("14/05/2015");
    m.FinePor = QStringLiteral("Via Roma 7, 10122 Torino");
    m.Note = QStringLiteral("Certificato consegnato in segreteria [copia]");
    return m;
}

void memberScreens(test::FakePlatform& fake)
{
    // The panel needs a parent window to be shown and grabbed. The host takes the panel's
    // preferred size.
    QWidget host;
    host.setObjectName(QStringLiteral("host"));
    auto* panel = new PhotoPanel(&host);
    host.resize(panel->sizeHint());
    // Taken before any picture is set, so it shows the panel's empty state.
    save(&host, QStringLiteral("foto_segnaposto"), false);
    // A large tall picture and a small square one show how the panel fits pictures of very
    // different sizes.
    panel->setPicture(samplePortrait(2000, 3000));
    save(&host, QStringLiteral("foto_2000x3000"), false);
    panel->setPicture(samplePortrait(100, 100));
    save(&host, QStringLiteral("foto_100x100"), false);
    {
        TfrmZoom z(nullptr, samplePortrait(600, 800));
        // The zoom window is sized to the screen less 40 pixels instead of going through save's
        // workspace size.
        z.resize(screenSize.width(), screenSize.height() - 40);
        save(&z, QStringLiteral("zoom"), false);
    }
    {
        TfrmWebCam w(nullptr);
        save(&w, QStringLiteral("webcam_spenta"), false);
        // The button asks the platform for a camera, and the fake keeps it in lastCamera.
        // deliver() emits only while the camera runs, so frames must come after this click.
        child<QPushButton>(&w, "btnAccendi")->click();
        fake.lastCamera->deliver(samplePortrait(1280, 720));
        // A capture between two different frames lets the picture show the captured frame next to
        // a later live one.
        child<QPushButton>(&w, "btnCattura")->click();
        fake.lastCamera->deliver(samplePortrait(1280, 720).mirrored(true, false));
        save(&w, QStringLiteral("webcam_fotogrammi"), false);
    }
    {
        TfrmAllegaCartella a(nullptr);
        // The third slot gets a description and no file, so an unfilled slot appears too.
        AttachmentSlots v;
        v.files[0] = QStringLiteral("carta_identita_bianchi.pdf");
        v.descriptions[0] = QStringLiteral("Carta d'identità (fronte e retro)");
        v.files[1] = QStringLiteral("certificato_medico_2026.jpg");
        v.descriptions[1] = QStringLiteral("Certificato medico sportivo agonistico");
        v.descriptions[2] = QStringLiteral("Modulo privacy (da consegnare)");
        a.setValues(v);
        save(&a, QStringLiteral("allegati"), false);
    }
    {
        TfrmStampaTiratori d(nullptr, sampleMember(), samplePortrait(600, 800));
        save(&d, QStringLiteral("stampa_scheda"), false);
        TfrmAnteprimaTiratori p(nullptr, sampleMember(), samplePortrait(600, 800));
        save(&p, QStringLiteral("anteprima_scheda"), false);
    }
    // A record left at its defaults, with only the amount set, stands for an empty form.
    TSchedaIscritto cleared; // what a cleared editor prints
    cleared.Quota = QStringLiteral("0,00");
    // Each tuple gives the PDF's name, the member and the photo. The cleared member gets the
    // placeholder photo.
    for (const auto& [name, member, photo] : {std::tuple{"scheda_iscritto", sampleMember(), samplePortrait(600, 800)},
                                              std::tuple{"scheda_vuota", cleared, placeholderPhoto()}}) {
        Report r = MemberSheetTemplate::create();
        MemberSheetTemplate::fill(r, member, photo);
        exportPdf(r, outDir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".pdf"), fake.now());
    }
}

// The income summary query filled in, then the summary of a sport over the year, printed.
void incomeScreens(test::FakePlatform& fake, const QString& data)
{
    // The folder is pointed at the data folder so the menu and summary read its archive.
    fake.folder = data;
    TfrmMenuRiepCosti w;
    save(&w, QStringLiteral("menu_riepilogo_incassi"), true);
    child<QLineEdit>(&w, "txtCCP")->setText(QStringLiteral("nuoto"));
    child<QComboBox>(&w, "txtGiornoInizio")->setCurrentText(QStringLiteral("01"));
    child<QComboBox>(&w, "txtMeseInizio")->setCurrentText(QStringLiteral("Marzo"));
    child<QComboBox>(&w, "txtGiornoFine")->setCurrentText(QStringLiteral("31"));
    child<QComboBox>(&w, "txtMeseFine")->setCurrentText(QStringLiteral("Marzo"));
    save(&w, QStringLiteral("menu_riepilogo_incassi_compilato"), true);
    // The summary is built directly with the sport filter, the date range and the archive path,
    // instead of through the menu.
    TfrmRiepCosti d(&w, {QString(), QStringLiteral("nuoto"), QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"),
                         data + QStringLiteral("/2026.ric")});
    d.carica();
    child<QLineEdit>(&d, "txtTrova")->setText(QStringLiteral("rossi"));
    child<QPushButton>(&d, "btnTrova")->click();
    save(&d, QStringLiteral("riepilogo_incassi"), true);
    // A Yes is queued for a question the print button may ask. With the queue empty, a
    // confirmation or question would also get Yes.
    fake.answers << Answer::Yes;
    child<QPushButton>(&d, "btnStampa")->click();
    savePdf(fake, QStringLiteral("riepilogo_incassi"));
}

// The statements of the generated year, its receipts paid in the ways in turn (the generator writes no
// payments), and the statement of the practitioner with the most receipts as a PDF.
void statementScreens(const QString& data)
{
    const QString archive = data + QStringLiteral("/2026.ric");
    // The payment side file is written only when it is missing, so running the tool again keeps
    // the payments already there.
    if (!QFileInfo::exists(PaymentArchive::percorso(archive))) {
        QByteArray all;
        const QStringList ways = pagamenti();
        // The receipt count comes from the archive's size over the fixed record size; a file of
        // twelve records gives twelve payments.
        const qint64 receipts = QFileInfo(archive).size() / TSchedaRicevuta::RecordSize;
        for (qint64 k = 1; k <= receipts; ++k)
            all += encodeRecord(TSchedaPagamento{causali().value(int(1 + k % 3)), ways.value(int(k % ways.size())),
                                                 QString(), QString()});
        QFile side(PaymentArchive::percorso(archive));
        // A failed open or write is not reported; the statements are then built without payments.
        if (side.open(QIODevice::WriteOnly))
            side.write(all);
    }
    TfrmAttestazioni d(nullptr, 2026, archive);
    d.carica();
    save(&d, QStringLiteral("attestazioni"), true);
    const auto& praticanti = d.attestazioni().praticanti;
    if (praticanti.empty())
        return;
    // The comparison is strictly greater, so among equal counts the first practitioner in the list
    // is kept.
    PraticanteAttestato most = praticanti.front();
    for (const PraticanteAttestato& p : praticanti)
        if (p.ricevute.size() > most.ricevute.size())
            most = p;
    // Details are completed only for the chosen practitioner, who is the one used by the split
    // dialog and the PDF.
    Attestazioni::completa(archive, {&most});
    {
        TfrmRipartizione r(&d, 2026, most);
        saveActive(&r, QStringLiteral("ripartizione"));
    }
    DatiFiscali dati = DatiFiscali::predefiniti();
    dati.codFisc = QStringLiteral("97123450582");
    dati.luogo = QStringLiteral("Bracciano");
    const Report r = StatementTemplate::create(2026,
                                               {QStringLiteral("A.S.D. Nuoto Chiaro"), QStringLiteral("Via del Lago 3"),
                                                QStringLiteral("00062 Bracciano (RM)"), QString()},
                                               dati, {{&most, {}}}, QDate(2026, 12, 11));
    // The time is fixed, so the PDF's printed time does not depend on when the tool runs.
    exportPdf(r, outDir + QStringLiteral("/attestazione.pdf"), QDateTime(QDate(2026, 12, 11), QTime(10, 0)));
}

} // namespace

int main(int argc, char* argv[])
{
    // The application object must exist before any widget is created.
    QApplication app(argc, argv);
    if (argc < 2) {
        fprintf(stderr, "usage: tavorel-screenshots OUTPUT_FOLDER [WIDTH HEIGHT]\n");
        return 2;
    }
    outDir = QString::fromLocal8Bit(argv[1]);
    // Both size numbers are needed. With only one the default stays, and a non-numeric argument
    // becomes 0 through atoi.
    if (argc >= 4)
        screenSize = QSize(atoi(argv[2]), atoi(argv[3]));
    // mkpath creates any missing parent folders of the output folder as well.
    QDir().mkpath(outDir);
    // The fake is installed for the rest of main. Declared after the application, it is destroyed
    // first.
    test::FakePlatformScope scope;
    // Process formats and translations are applied before any screen is built, so every picture
    // shows them.
    applyProcessFormats();
    installItalianTranslations();

    {
        TfrmPassword w;
        saveActive(&w, QStringLiteral("login"));
    }
    {
        TfrmCambiaPassword w;
        saveActive(&w, QStringLiteral("cambia_password"));
    }
    {
        TfrmAvvio w;
        save(&w, QStringLiteral("avvio"), true);
        // The mouse over an app's picture: its panel's border turns steel blue.
        QEvent enter(QEvent::Enter);
        // With no real mouse, an Enter event sent straight to the button gives its hover look.
        QApplication::sendEvent(child<PictureButton>(&w, "imgApp02"), &enter);
        save(&w, QStringLiteral("avvio_mouse_su_ricevute"), true);
    }
    {
        TfrmMenuRicevute w;
        save(&w, QStringLiteral("menu_ricevute"), true);
    }
    {
        TfrmRicevuta w;
        // The archive sits in the fake's fresh temporary folder, so the first picture shows the
        // screen with no records.
        w.apriArchivio(scope.fake.folder + QStringLiteral("/2026.ric"),
                       QStringLiteral(" Tavorel - Archivio ricevute anno 2026"));
        save(&w, QStringLiteral("ricevuta_vuota"), true);
        fillReceipt(w);
        save(&w, QStringLiteral("ricevuta_compilata"), true);
        {
            TfrmNumerazione d(&w);
            saveActive(&d, QStringLiteral("numerazione"));
        }
        {
            TfrmLogo d(&w);
            save(&d, QStringLiteral("logo"), false);
        }
        {
            TfrmAssociazione d(&w);
            saveActive(&d, QStringLiteral("dati_fiscali"));
        }
        // The receipt of a registered club, paid by transfer.
        for (const Regime regime : {Regime::Asd, Regime::AltroEnte}) {
            DatiFiscali dati = DatiFiscali::predefiniti();
            dati.regime = regime;
            // The payment is fixed: a course fee paid by bank transfer with a transfer reference,
            // the same in both PDFs.
            const TSchedaPagamento paid{kCausaleCorso, kPagamentoBonifico, QStringLiteral("02/03/2026"),
                                        QStringLiteral("TRN 0306-7781")};
            Report r = ReceiptTemplate::create();
            TSchedaRicevuta receipt = w.scheda();
            // For the second regime the amount and its words are replaced, so the two PDFs differ
            // in amount as well.
            if (regime == Regime::AltroEnte) {
                receipt.Importo = QStringLiteral("50");
                receipt.ImpLettere = QStringLiteral("CINQUANTA");
            }
            ReceiptTemplate::fill(r, receipt, ReceiptSettings::caricaLogo(scope.fake.folder), paid, dati);
            exportPdf(r,
                      outDir + (regime == Regime::Asd ? QStringLiteral("/ricevuta_asd.pdf")
                                                      : QStringLiteral("/ricevuta_altro_ente.pdf")),
                      scope.fake.now());
        }
        {
            TfrmCalendario d(&w, {});
            save(&d, QStringLiteral("calendario"), false);
        }
        {
            TfrmAnteprimaRic d(&w, w.scheda());
            save(&d, QStringLiteral("anteprima_ricevuta"), false);
        }
        {
            TfrmStampaRic d(&w, w.scheda());
            save(&d, QStringLiteral("stampa_ricevuta"), false);
        }
    }
    // The sample records are added only here, so the receipt screens above worked on the empty
    // archive.
    fillArchives(scope.fake.folder);
    {
        TfrmExpRic d(nullptr, receiptArchivePath(scope.fake.folder, QStringLiteral("2026")));
        save(&d, QStringLiteral("esporta_ricevute"), false);
        TfrmExpTiratori m(nullptr);
        save(&m, QStringLiteral("esporta_iscritti"), false);
        // The two spreadsheet files beside the pictures, to open in a spreadsheet program.
        d.scriviFile(outDir + QStringLiteral("/Ricevute.xls"));
        m.scriviFile(outDir + QStringLiteral("/Archivio_Iscritti.xls"));
    }
    {
        TfrmGuida d(nullptr);
        d.impostaArgomento(helpTitle(HelpTopic::StampaRicevute), helpText(HelpTopic::StampaRicevute));
        save(&d, QStringLiteral("guida"), false);
        TfrmInfo i(nullptr);
        save(&i, QStringLiteral("info"), false);
        TfrmSplash c(nullptr);
        save(&c, QStringLiteral("crediti"), false);
    }
    {
        // The copies screen after a check of the archives.
        TfrmBackup b(nullptr);
        b.show();
        // The check runs on the click, before the picture is taken.
        b.findChild<QAbstractButton*>(QStringLiteral("btnVerifica"))->click();
        save(&b, QStringLiteral("copie_sicurezza"), false);
    }
    {
        TfrmCodFisc d(nullptr);
        child<QLineEdit>(&d, "txtCodFisc")->setText(QStringLiteral("RSSMRA80A01H501U"));
        save(&d, QStringLiteral("codice_fiscale"), false);
    }
    {
        TfrmPartitaIva d(nullptr);
        child<QLineEdit>(&d, "txtPartitaIva")->setText(QStringLiteral("12345678903"));
        save(&d, QStringLiteral("partita_iva"), false);
    }
    {
        QMessageBox box;
        // The boxes are prepared the way the real platform prepares them, then shown without exec,
        // so nothing waits for a click.
        QtPlatform::prepareMessageBox(
            box, MessageKind::Warning,
            QStringLiteral("Attenzione: la data indicata non esiste.\n\r\n\rPer poter salvare la "
                           "scheda è necessario indicare una data valida nel formato gg/mm/anno."));
        save(&box, QStringLiteral("messaggio_avviso"), false);
        QMessageBox question;
        QtPlatform::prepareMessageBox(question, MessageKind::Confirmation,
                                      QStringLiteral("Si vuole stampare il presente riepilogo?"));
        save(&question, QStringLiteral("messaggio_conferma"), false);
    }
    memberScreens(scope.fake);
    {
        TfrmTiratori w;
        save(&w, QStringLiteral("tiratori_vuota"), true);
        // The photo is stored under the same number passed to mostraScheda, so the editor can find
        // it when it shows the record.
        saveMemberPhoto(scope.fake.folder, 7, samplePortrait(600, 800));
        w.mostraScheda(sampleMember(), 7);
        save(&w, QStringLiteral("tiratori_compilata"), true);
    }
    // The fifth argument is the data folder. All three screen groups below read its archives.
    if (argc >= 5) {
        searchScreens(scope.fake, QString::fromLocal8Bit(argv[4]));
        incomeScreens(scope.fake, QString::fromLocal8Bit(argv[4]));
        statementScreens(QString::fromLocal8Bit(argv[4]));
    }
    // Every picture was taken synchronously above, so the program returns without running the
    // application's event loop.
    return 0;
}
