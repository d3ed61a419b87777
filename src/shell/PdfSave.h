#pragma once

#include <QDateTime>

class QWidget;

namespace tavorel {

class Report;

// "Salva PDF", the one way every printout is saved as a PDF (the preview window and the list
// screens): the save dialog opens on the user's documents folder with the name the report proposes
// (pdfFileName), ".pdf" is added to a name typed without an extension, and the PDF is written
// through the whole-file replace, so that a failed write leaves a file of that name as it was.
// A failure, a destination that is not a plain file, or one inside the program folder reached
// through a link, is told with kMsgPdfNonSalvato. Returns true when the PDF was written, false when
// the user cancelled or the write failed. The pages are laid out at `now` (the preview's time, so
// that the PDF reads as the pages shown), or at the platform's now when it is not given.
bool salvaPdf(QWidget* parent, const Report& report, const QDateTime& now = QDateTime());

} // namespace tavorel
