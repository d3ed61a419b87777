/*
 * Shows a whole archive in an editable grid and writes the grid to a spreadsheet file. FormShow
 * has the subclass's leggiArchivio fill the model through leggiRecord, which stores each record as
 * one text of fields joined by the model's separator, at row k - 1 for record k. The export button
 * asks for confirmation, writes the columns that have a file title through a whole-file replace in
 * the program folder, and offers to open the result. Grid column 0 holds the record number and is
 * not part of the stored row text, so the writer shifts each exported column down by one.
 */
#include "shell/ExportScreen.h"

#include "shell/Colors.h"
#include "shell/ExportGridModel.h"
#include "shell/InfoBar.h"
#include "shell/PictureButton.h"
#include "shell/Platform.h"
#include "shell/ScreenLook.h"
#include "storage/LinkGuard.h"
#include "storage/Messages.h"
#include "storage/RecordFile.h"
#include "storage/RecordLayout.h"
#include "storage/SafeFile.h"
#include "storage/SpreadsheetFile.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSvgWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace tavorel {

namespace {

const QString kInfoIniziale = QStringLiteral("Esportazione archivio in Microsoft Excel.");
const QString kHintEsporta = QStringLiteral("Esporta l'archivio in formato Microsoft Excel.");
const QString kHintGuida = QStringLiteral("Visualizza la pagina della guida sensibile al contesto.");
const QString kHintEsci = QStringLiteral("Esci da questo ambiente di lavoro.");

constexpr QSize kWindow(1000, 640);
constexpr int kRowHeight = 21;

} // namespace

ExportScreen::ExportScreen(QWidget* owner, const QString& name, const QString& caption,
                           const QList<ExportColumn>& columns, const QString& fileName, const QString& worksheet)
    : FixedDialog(owner, name, caption, kWindow, false), columns_(columns), fileName_(fileName), worksheet_(worksheet),
      model_(new ExportGridModel(columns, this))
{
    // The white strip: banner, pointing hand and the three commands.
    QFrame* striscia = look::card(this, QStringLiteral("bkgTitolo"));
    imgTitolo = new QLabel(QStringLiteral("ESPORTAZIONE IN EXCEL"), striscia);
    imgTitolo->setObjectName(QStringLiteral("imgTitolo"));
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSize(22);
    titleFont.setBold(true);
    imgTitolo->setFont(titleFont);
    imgTitolo->setStyleSheet(QStringLiteral("color: %1;").arg(colors::kSteelBlue.name()));
    imgMano = new QSvgWidget(QStringLiteral(":/assets/mano.svg"), striscia);
    imgMano->setObjectName(QStringLiteral("imgMano"));
    imgMano->setFixedSize(44, 44);
    cmdEsporta = new PictureButton(QStringLiteral("cmdEsporta"), QStringLiteral(":/assets/esporta.svg"), striscia);
    cmdGuida = new PictureButton(QStringLiteral("cmdGuida"), QStringLiteral(":/assets/guida.svg"), striscia);
    cmdEsci = new PictureButton(QStringLiteral("cmdEsci"), QStringLiteral(":/assets/esci.svg"), striscia);
    auto* strip = new QHBoxLayout(striscia);
    strip->setContentsMargins(18, 8, 18, 8);
    strip->setSpacing(14);
    strip->addWidget(imgTitolo);
    strip->addStretch();
    strip->addWidget(imgMano);
    // The three commands follow the hand on the strip, each fixed at 48 by 48 pixels.
    for (PictureButton* b : {cmdEsporta, cmdGuida, cmdEsci}) {
        b->setFixedSize(48, 48);
        strip->addWidget(b);
    }

    grdRecords = new QTableView(this);
    grdRecords->setObjectName(QStringLiteral("grdRecords"));
    grdRecords->setModel(model_);
    grdRecords->setAlternatingRowColors(true);
    QPalette rows = grdRecords->palette();
    rows.setColor(QPalette::AlternateBase, colors::kAliceBlue);
    grdRecords->setPalette(rows);
    // The row header is hidden, but its fixed section size still sets every row to kRowHeight
    // pixels.
    grdRecords->verticalHeader()->hide();
    grdRecords->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grdRecords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdRecords->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A double click, the edit key or any typed key opens the editor, so typing over a cell the
    // model lets be edited replaces its text.
    grdRecords->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    grdRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRecords->setSelectionBehavior(QAbstractItemView::SelectItems);
    // columns_[c] sets the width of grid column c, column 0 included.
    for (int c = 0; c < columns_.size(); ++c)
        grdRecords->setColumnWidth(c, columns_[c].width);

    // The information bar on its slate blue strip.
    panInfo = new InfoBar(this, colors::kSlateBlue);
    panInfo->setText(kInfoIniziale);
    panInfo->addHint(cmdEsporta, kHintEsporta);
    panInfo->addHint(cmdGuida, kHintGuida);
    panInfo->addHint(cmdEsci, kHintEsci);
    panInfo->addBackground(this);
    panInfo->addBackground(striscia);
    panInfo->addBackground(imgTitolo);
    panInfo->addBackground(grdRecords->viewport());
    panInfo->addBackground(panInfo);

    // The outer layout has no margins so the information bar spans the full width. The content
    // layout gives the strip and the grid a 12-pixel border, and its stretch factor 1 lets the
    // grid take the spare height.
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    auto* content = new QVBoxLayout;
    content->setContentsMargins(12, 12, 12, 12);
    content->setSpacing(10);
    content->addWidget(striscia);
    content->addWidget(grdRecords, 1);
    main->addLayout(content, 1);
    main->addWidget(panInfo);

    connect(cmdEsporta, &PictureButton::clicked, this, &ExportScreen::cmdEsportaClick);
    connect(cmdGuida, &PictureButton::clicked, this, &ExportScreen::cmdGuidaClick);
    connect(cmdEsci, &PictureButton::clicked, this, &ExportScreen::cmdEsciClick);
}

ExportScreen::~ExportScreen() = default;

void ExportScreen::FormShow()
{
    // The model is filled first and the view is told once, after the whole read.
    leggiArchivio();
    model_->rowsChanged();
}

void ExportScreen::cmdEsportaClick()
{
    // Answering No stops before anything is written.
    if (platform().message(this, MessageKind::Confirmation, kMsgEsportaDomanda) == Answer::No)
        return;
    const QString path = filePath();
    // Any failure, a link in the path included, gets the same message.
    if (!scriviFile(path)) {
        platform().message(this, MessageKind::Error, kMsgEsportaNegata);
        return;
    }
    // Opening is offered only after a successful write; any answer but No opens the file, with its
    // native path wrapped in quotes.
    if (platform().message(this, MessageKind::Confirmation, kMsgEsportaRiuscita) != Answer::No)
        openOnDesktop(this, QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"'));
}

void ExportScreen::cmdGuidaClick()
{
    emit apriGuida();
}

void ExportScreen::cmdEsciClick()
{
    reject();
}

QString ExportScreen::filePath() const
{
    return QDir(platform().programFolder()).filePath(fileName_);
}

bool ExportScreen::scriviFile(const QString& path) const
{
    // The spreadsheet goes into the program folder: a link left there in its name would put it
    // somewhere else.
    if (passesThroughLink(platform().programFolder(), path))
        return false;
    // header and exported stay in step: the i-th file column takes its text from grid column
    // exported[i].
    QList<SpreadsheetColumn> header;
    QList<int> exported;
    for (int c = 0; c < columns_.size(); ++c) {
        if (!columns_[c].fileTitle.isEmpty()) {
            header.append({columns_[c].fileTitle, columns_[c].fileWidth, columns_[c].kind});
            exported.append(c);
        }
    }
    return replaceFileContents(path, [&](QIODevice& out) {
        SpreadsheetWriter writer(out, worksheet_, header);
        // Both lists are reused from row to row: archives of many thousands of rows.
        QList<QStringView> grid;
        QList<QStringView> cells(exported.size());
        for (qsizetype r = 0; r < model_->rows().size(); ++r) {
            ExportGridModel::split(model_->rows().at(r), grid);
            for (qsizetype i = 0; i < exported.size(); ++i) {
                // Exported grid column 3, for example, reads grid[2], the third stored field; an
                // index outside the split row writes an empty cell.
                const int c = exported[i] - 1; // column 0, the record number, is never exported
                cells[i] = c >= 0 && c < grid.size() ? grid[c] : QStringView();
            }
            writer.writeRow(cells);
        }
        // The lambda's result, and so the whole write's, is whatever finish reports.
        return writer.finish();
    });
}

QString ExportScreen::cella(int row, int column) const
{
    return model_->cell(row, column);
}

int ExportScreen::righe() const
{
    return model_->rowCount();
}

void ExportScreen::impostaRighe(qint64 count)
{
    model_->resize(count);
}

void ExportScreen::leggiRecord(RecordFile& file, const QList<StoredField>& campi)
{
    // The grid is sized before the scan so that setRow(k - 1) finds a row for every record number
    // k counted from 1.
    impostaRighe(file.count());
    // Each row is put together in one working text and kept as an exact copy of it: a hundred
    // thousand rows take what they hold, no more.
    QString row;
    file.forEachStored([&](qint64 k, QByteArrayView record) {
        // A record shorter than the layout makes the callback return false, and the rows after it
        // keep the empty text they were sized with.
        if (record.size() < file.recordSize())
            return false;
        // resize(0) empties the working text but keeps its buffer for the next record.
        row.resize(0);
        for (qsizetype i = 0; i < campi.size(); ++i) {
            if (i > 0)
                row += ExportGridModel::kSeparator;
            const qsizetype from = row.size();
            appendDecodedField(row, record.data() + campi[i].offset, campi[i].capacity);
            // A damaged record may hold a zero byte inside a field.
            for (qsizetype j = from; j < row.size(); ++j) {
                // A separator decoded inside a field would split the field in two and shift every
                // later column, so it is turned into a space.
                if (row[j] == ExportGridModel::kSeparator)
                    row[j] = QLatin1Char(' ');
            }
        }
        model_->setRow(k - 1, QString(row.constData(), row.size()));
        return true;
    });
}

} // namespace tavorel
