// The help texts: each topic's paragraphs in order, and the overview made of the topics' own
// paragraphs so the two cannot drift apart.
#include "help/HelpTexts.h"

#include <QTest>

using namespace tavorel;

// Registers HelpTopic as a metatype so that QTest::addColumn<HelpTopic> and QFETCH can carry it
// through the data table.
Q_DECLARE_METATYPE(tavorel::HelpTopic)

class tst_HelpTexts : public QObject {
    Q_OBJECT
private slots:
    void paragraphsOpenAsWritten_data();
    void paragraphsOpenAsWritten();
    void overviewIsMadeOfTheTopics();
};

// Each row pairs a topic with the opening words of each of its paragraphs, in order, so the number
// of openings is also the number of paragraphs the topic must have.
void tst_HelpTexts::paragraphsOpenAsWritten_data()
{
    QTest::addColumn<HelpTopic>("topic");
    QTest::addColumn<QStringList>("openings");
    QTest::newRow("member archive")
        << HelpTopic::ArchivioIscritti
        << QStringList{
               "L'app Archivio Iscritti è uno schedario",      "L'archivio degli iscritti può quindi essere usato",
               "Per inserire una scheda in archivio",          "Il pulsante Duplica è utile",
               "Per inserire la foto del tesserato",           "E' possibile visualizzare la foto a tutto schermo",
               "Per trovare le schede degli abbonati",         "Il pulsante contraddistinto dall'icona dell'orologio",
               "Entrambi gli elenchi possono mostrare anche",  "Il pulsante \"Scrivi a tutti\" apre il programma",
               "La funzione Allega file consente di abbinare", "La scheda di ogni singolo abbonato"};
    QTest::newRow("receipts") << HelpTopic::StampaRicevute
                              << QStringList{"L'app Stampa Ricevute permette la compilazione",
                                             "La compilazione delle ricevute è facilitata",
                                             "E' possibile utilizzare un logo personalizzato",
                                             "L'app presenta uno spazio riservato",
                                             "Le informazioni riguardanti il beneficiario",
                                             "Per inserire una nuova ricevuta in archivio",
                                             "Quando si preme il pulsante Nuovo",
                                             "Per modificare una ricevuta in archivio",
                                             "Il pulsante Duplica risulta utile",
                                             "La funzione Trova permette di ottenere",
                                             "Ogni singola ricevuta può essere visualizzata",
                                             "Sotto l'importo in lettere si indicano la causale",
                                             "Il pulsante \"Dati fiscali\" della schermata",
                                             "Il pulsante \"Attestazioni\" della stessa schermata"};
    QTest::newRow("income summary") << HelpTopic::RiepilogoIncassi
                                    << QStringList{"L'app Riepilogo Incassi consente di ottenere",
                                                   "Per ottenere il riepilogo degli incassi percepiti",
                                                   "L'estratto conto che si ottiene",
                                                   "Per ottenere il riepilogo di tutti gli importi"};
    // The two export topics share this one list, so both rows expect the same three paragraphs.
    const QStringList exportOpenings{"Il pulsante Esporta archivio consente di esportare",
                                     "Dopo aver aperto la finestra contenente la griglia dei dati",
                                     "A questo punto è sufficiente salvare il file"};
    QTest::newRow("receipt export") << HelpTopic::EsportaRicevute << exportOpenings;
    QTest::newRow("member export") << HelpTopic::EsportaIscritti << exportOpenings;
}

// Paragraphs are checked by prefix only, so text after the openings can change without failing;
// the joined help text is then checked against the same paragraphs.
void tst_HelpTexts::paragraphsOpenAsWritten()
{
    QFETCH(HelpTopic, topic);
    QFETCH(QStringList, openings);
    const QStringList paragraphs = helpParagraphs(topic);
    // The sizes are compared first, so the loop below never indexes past the end of the paragraph
    // list.
    QCOMPARE(paragraphs.size(), openings.size());
    for (int i = 0; i < openings.size(); ++i)
        QVERIFY2(paragraphs[i].startsWith(openings[i]), qPrintable(paragraphs[i]));
    // One empty line between paragraphs, nothing before the first or after the last.
    const QString text = helpText(topic);
    // Paragraphs are separated by one CRLF blank line: "A" and "B" must give exactly "A\r\n\r\nB".
    QCOMPARE(text, paragraphs.join(QStringLiteral("\r\n\r\n")));
    QVERIFY(!text.endsWith(QLatin1Char('\n')));
    // Three CRLFs in a row would mean an empty paragraph, or a paragraph that itself starts or
    // ends with a line break.
    QVERIFY(!text.contains(QStringLiteral("\r\n\r\n\r\n")));
}

// The overview has 37 paragraphs: an introduction at 0, the member archive's first paragraph split
// across 1 and 2, 29 paragraphs taken unchanged from the topics at 3 to 31, then five of its own
// at 32 to 36.
void tst_HelpTexts::overviewIsMadeOfTheTopics()
{
    const QStringList overview = helpParagraphs(HelpTopic::Panoramica);
    QCOMPARE(overview.size(), 37);
    QVERIFY(overview[0].startsWith(QStringLiteral("Tavorel è un software rivolto alle associazioni sportive "
                                                  "dilettantistiche")));

    // The member archive's first paragraph in two halves, the second opening on the photo.
    const QStringList members = helpParagraphs(HelpTopic::ArchivioIscritti);
    QVERIFY(overview[2].startsWith(QStringLiteral("Ciascuna scheda può essere corredata")));
    // Joined with a single space, the two halves must equal the member paragraph exactly, so the
    // split falls on one blank.
    QCOMPARE(overview[1] + QLatin1Char(' ') + overview[2], members[0]);

    // The member archive without its first paragraph gives 11, the receipts give 14 and the income
    // summary gives 4: 11 + 14 + 4 = 29.
    const QStringList taken =
        members.mid(1) + helpParagraphs(HelpTopic::StampaRicevute) + helpParagraphs(HelpTopic::RiepilogoIncassi);
    QCOMPARE(taken.size(), 29);
    // mid(3, 29) covers indices 3 to 31, so the taken block must end right before the overview's
    // own closing paragraphs.
    QCOMPARE(overview.mid(3, 29), taken);

    QVERIFY(overview[32].startsWith(QStringLiteral("All'apertura del programma, sotto le tre app")));
    QCOMPARE(overview[33], QStringLiteral("Il software funziona anche in una rete locale se si ha necessità di "
                                          "condividere gli archivi fra più postazioni di lavoro."));
    QVERIFY(overview[34].startsWith(QStringLiteral("Tavorel può essere utilizzato anche su chiavetta USB")));
    QVERIFY(overview[35].startsWith(QStringLiteral("L'accesso al software è protetto da una password")));
    QVERIFY(overview[35].contains(QStringLiteral("lampadariovero")));
    QVERIFY(overview[36].startsWith(QStringLiteral("Tavorel è quindi lo strumento ideale")));
}

// The help texts need no widgets, so a GUI-less main is enough.
QTEST_GUILESS_MAIN(tst_HelpTexts)
#include "tst_HelpTexts.moc"
