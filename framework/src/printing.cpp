#include "framework/printing.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "framework/dialogs.h"
#include "framework/runtime.h"
#include "framework/window.h"
#include "printing_internal.h"
#include "seams.h"

namespace fw {

using internal::Drawing;
using internal::LineSpan;

namespace {

internal::PrintDialogHook& DialogHook() {
  static internal::PrintDialogHook hook;
  return hook;
}

QString WriteFailure(const QFile& file) {
  return QStringLiteral("The file \"%1\" could not be written: %2.")
      .arg(file.fileName(), file.errorString());
}

// Qt hands a job for a print queue to CUPS and drops CUPS's answer, which stays behind as the
// thread's last CUPS error. CUPS is asked only when Qt's print support has loaded it.
QString PrintSystemRefusal() {
  void* cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (!cups) return {};
  using LastError = int (*)();
  using LastErrorString = const char* (*)();
  const auto lastError = reinterpret_cast<LastError>(dlsym(cups, "cupsLastError"));
  const auto lastErrorString =
      reinterpret_cast<LastErrorString>(dlsym(cups, "cupsLastErrorString"));
  // IPP status codes from 0x0400 on are errors, the client's and then the server's.
  constexpr int kFirstError = 0x0400;
  QString refusal;
  if (lastError && lastError() >= kFirstError) {
    const char* why = lastErrorString ? lastErrorString() : nullptr;
    refusal =
        QStringLiteral("The print system did not take the job: %1.")
            .arg(why && *why ? QString::fromLocal8Bit(why) : QStringLiteral("no reason given"));
  }
  dlclose(cups);
  return refusal;
}

// The framework's word to the user on a job that failed: which printout, and why.
void ReportFailedJob(const QString& name, const QString& why) {
  if (!QCoreApplication::instance()) return;
  const QString what =
      name.isEmpty() ? QStringLiteral("The document") : QStringLiteral("\"%1\"").arg(name);
  const std::string text = (what + QStringLiteral(" could not be printed.\r") + why).toStdString();
  RunGuarded([&] { MsgBox(text); });
}

}  // namespace

QString Graphics::Impl::Begin() {
  if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty()) {
    file = std::make_unique<QFile>(printer->outputFileName());
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) return WriteFailure(*file);
    pdf = std::make_unique<QPdfWriter>(file.get());
    pdf->setPdfVersion(printer->pdfVersion());
    pdf->setTitle(printer->docName());
    pdf->setCreator(printer->creator());
    pdf->setResolution(printer->resolution());
    pdf->setPageLayout(printer->pageLayout());
    device = pdf.get();
  } else {
    device = printer.get();
  }
  if (painter.begin(device)) return {};
  const QString failure = DeviceFailure();
  return failure.isEmpty() ? QStringLiteral("The printer did not start the job.") : failure;
}

QString Graphics::Impl::DeviceFailure() const {
  if (file && file->error() != QFileDevice::NoError) return WriteFailure(*file);
  if (!pdf && printer) {
    switch (printer->printerState()) {
      case QPrinter::Error:
        return QStringLiteral("The printer reported an error.");
      case QPrinter::Aborted:
        return QStringLiteral("The job was cancelled at the printer.");
      default:
        break;
    }
  }
  return {};
}

QString Graphics::Impl::End() {
  if (!painter.isActive()) return {};
  const bool pagesOut = PutOutPages();
  const bool ended = painter.end();
  if (file) file->close();  // its last bytes go to the disk here
  if (QString failure = DeviceFailure(); !failure.isEmpty()) return failure;
  if (!pagesOut) return QStringLiteral("The printer could not start a new page.");
  if (!ended) return QStringLiteral("The printer did not finish the job.");
  return pdf ? QString() : PrintSystemRefusal();
}

bool Graphics::Impl::PutOutPages() {
  std::vector<std::size_t> order(pages.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (lastPageFirst) std::reverse(order.begin(), order.end());
  std::vector<std::size_t> sheets;  // collated: the whole run again; else each page again
  for (int copy = 0; copy < (collate ? copies : 1); ++copy)
    for (std::size_t page : order)
      for (int again = 0; again < (collate ? 1 : copies); ++again) sheets.push_back(page);
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    // The job's first page is open from the start.
    if (i > 0 && (!device->newPage() || !DeviceFailure().isEmpty())) return false;
    for (const Drawing& drawing : pages[sheets[i]]) Draw(drawing);
  }
  return true;
}

// Lines are drawn one by one, never a paragraph under a clip: clipped text would still stand in a
// PDF's text layer, and a paragraph cut at the foot of one page would be there twice.
void Graphics::Impl::Draw(const Drawing& drawing) {
  painter.save();
  painter.setClipRect(QRectF(0, 0, kPageWidth * pixelsPerPointX, kPageHeight * pixelsPerPointY));
  painter.setPen(Qt::black);
  for (std::size_t i = drawing.first; i < drawing.end; ++i) {
    const LineSpan& span = drawing.text->lines[i];
    const QTextLayout* layout = drawing.text->doc->findBlockByNumber(span.block).layout();
    layout->lineAt(span.line).draw(&painter, drawing.origin + layout->position());
  }
  painter.restore();
}

Graphics::Graphics() : impl_(std::make_unique<Impl>()) {
  impl_->counts->pagesStarted = 1;
}
// The job ends as the page goes; a job that failed is the framework's to report.
Graphics::~Graphics() {
  const QString failure = impl_->End();
  const QString name = impl_->name;
  impl_.reset();
  if (!failure.isEmpty()) ReportFailedJob(name, failure);
}

double Graphics::Width() const {
  return kPageWidth;
}
double Graphics::Height() const {
  return kPageHeight;
}

void Graphics::NextPage() {
  ++impl_->counts->pagesStarted;
  if (impl_->device && impl_->Chosen(impl_->counts->pagesStarted)) impl_->pages.emplace_back();
}

std::int64_t Graphics::PagesStarted() const {
  return impl_->counts->pagesStarted;
}

namespace internal {

Ref<Graphics> MakeGraphics(QPrinter* device) {
  std::unique_ptr<QPrinter> printer(device);
  if (!printer) throw NilObjectException("print job without a printer");
  // The paper, orientation and margins are the user's, as the dialog left them.
  const QPageLayout paper = printer->pageLayout();
  const QRectF sheet = paper.fullRect(QPageLayout::Point);
  const QRectF printable = sheet.marginsRemoved(paper.margins(QPageLayout::Point));
  // A printout is named after the window it comes from (the PDF's title, the printer's job).
  printer->setDocName(QString::fromStdString(FrontWindow() ? FrontWindow()->Title() : ""));

  Ref<Graphics> page = RuntimeNewObject<Graphics>();
  Graphics::Impl& g = page->impl();
  if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
    g.firstPage = printer->fromPage();
    g.lastPage = std::max(printer->fromPage(), printer->toPage());
  }
  g.lastPageFirst = printer->pageOrder() == QPrinter::LastPageFirst;
  // A print system that makes copies itself (a print server) is told the number and the
  // collation by the dialog; to a file, the copies are the program's to make.
  if (!printer->supportsMultipleCopies()) {
    g.copies = std::max(1, printer->copyCount());
    g.collate = printer->collateCopies();
  }
  if (g.Chosen(1)) g.pages.emplace_back();

  g.name = printer->docName();
  g.printer = std::move(printer);
  // A job that cannot start has nothing to draw on: the user is told, and the caller gets no page,
  // as if the dialog had been cancelled.
  if (const QString failure = g.Begin(); !failure.isEmpty()) {
    const QString name = g.name;
    page = nullptr;
    ReportFailedJob(name, failure);
    return nullptr;
  }
  // Everything the system places is in points, whatever the printer's resolution.
  g.pixelsPerPointX = g.device->logicalDpiX() / 72.0;
  g.pixelsPerPointY = g.device->logicalDpiY() / 72.0;
  // In full-page mode the painter starts at the sheet's corner; the page still goes where the
  // printer can print.
  QPointF shift;
  if (paper.mode() == QPageLayout::FullPageMode) shift = printable.topLeft() - sheet.topLeft();
  g.painter.translate(shift.x() * g.pixelsPerPointX, shift.y() * g.pixelsPerPointY);
  g.sheetOrigin = printable.topLeft() - sheet.topLeft();
  // On a printable area smaller than the page, the whole page is scaled down to fit, in
  // proportion; it is never enlarged, so text prints at its real size wherever it can.
  g.scale = std::min({1.0, printable.width() / kPageWidth, printable.height() / kPageHeight});
  g.painter.scale(g.scale, g.scale);
  g.counts->sheet = {sheet.width(), sheet.height()};
  g.counts->scale = g.scale;
  return page;
}

std::shared_ptr<const PrintJobCounts> JobCountsOf(const Graphics& page) {
  return page.impl().counts;
}

PrintDialogHook SetPrintDialogHook(PrintDialogHook hook) {
  return std::exchange(DialogHook(), std::move(hook));
}

}  // namespace internal

Ref<Graphics> OpenPrinterDialog(std::int64_t pageCount) {
  if (DialogHook()) return DialogHook()(pageCount);
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dialog(printer.get());
  // Only what the printout honours is offered: a page range, copies and their collation (and,
  // always there, the order of the pages). Printing a selection or the current page is not.
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                    QAbstractPrintDialog::PrintCollateCopies |
                    QAbstractPrintDialog::PrintShowPageSize);
  // A range with no page of the printout cannot be chosen: it would give a blank sheet.
  if (pageCount > 0)
    dialog.setMinMax(
        1, static_cast<int>(std::min<std::int64_t>(pageCount, std::numeric_limits<int>::max())));
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  return internal::MakeGraphics(printer.release());
}

}  // namespace fw
